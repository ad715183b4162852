/*
 * Keeps an owned, ordered list of items made by a factory, each with modified, new and tagged
 * flags. Each item points back to its collection, and each flag setter updates that collection's
 * counts of modified and new items and its list of tagged items. The item's destructor takes back
 * whatever its flags still count. Collection-wide resets write the flags directly and zero the
 * counters in one step.
 */
#include "clsRootCollection.h"

#include "base/clsEVxException.h"

#include <algorithm>

// ---- TRootCollectionItem

TRootCollectionItem::TRootCollectionItem(TRootCollection *collection) : m_collection(collection)
{
    // m_collection is already set here, so the new item counts in its collection's new count at
    // once.
    SetIsNew(true);
}

TRootCollectionItem::~TRootCollectionItem()
{
    if (!m_collection)
        return;
    if (m_modified)
        --m_collection->m_modifiedCount;
    if (m_isNew)
        --m_collection->m_newCount;
    m_collection->m_taggedItems.removeAll(this);
}

QString TRootCollectionItem::GetDisplayString() const
{
    return ClassName() + QStringLiteral(".GetDisplayString not overridden");
}

void TRootCollectionItem::Clear()
{
    SetModified(false);
    SetTagged(false);
}

void TRootCollectionItem::SetModified(bool value)
{
    if (value == m_modified)
        return;
    m_modified = value;
    if (m_collection)
        m_collection->m_modifiedCount += value ? 1 : -1;
}

void TRootCollectionItem::SetIsNew(bool value)
{
    if (value == m_isNew)
        return;
    m_isNew = value;
    if (m_collection)
        m_collection->m_newCount += value ? 1 : -1;
}

void TRootCollectionItem::SetTagged(bool value)
{
    if (value == m_tagged)
        return;
    m_tagged = value;
    if (!m_collection)
        return;
    if (value)
        m_collection->m_taggedItems.append(this);
    else
        m_collection->m_taggedItems.removeAll(this);
}

void TRootCollectionItem::Clone(const TRootCollectionItem &source)
{
    SetModified(source.m_modified);
    SetIsNew(source.m_isNew);
    SetTagged(source.m_tagged);
    Tag = source.Tag;
}

void TRootCollectionItem::ResetFlags()
{
    SetTagged(false);
    SetModified(false);
    SetIsNew(false);
}

int TRootCollectionItem::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

// ---- TRootCollection

TRootCollection::TRootCollection(ItemFactory itemClass) : m_itemClass(std::move(itemClass)) {}

TRootCollection::~TRootCollection()
{
    TRootCollection::Clear();
}

int TRootCollection::IndexOf(const TRootCollectionItem *item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

TRootCollectionItem *TRootCollection::CreateAt(int index)
{
    if (!m_itemClass)
        throw EVxException(QStringLiteral("An instance of TCollection has been instantiated without it's ItemClass set"),
                           QStringLiteral("TRootCollection.Add"));
    // An out-of-range index is clamped: with three items, 10 appends at 3 and -1 inserts at 0.
    index = std::clamp(index, 0, Count());
    auto item = m_itemClass(this);
    TRootCollectionItem *raw = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    return raw;
}

TRootCollectionItem *TRootCollection::Add()
{
    return InsertAt(Count());
}

TRootCollectionItem *TRootCollection::InsertAt(int index)
{
    TRootCollectionItem *item = CreateAt(index);
    item->SetIsNew(true);
    item->SetModified(false);
    return item;
}

void TRootCollection::RemoveAt(int index)
{
    // Flags are cleared through the setters first, so the counters and tagged list drop this item
    // before its destructor runs.
    Item(index)->ResetFlags();
    m_items.erase(m_items.begin() + index);
}

void TRootCollection::Move(int from, int to)
{
    // With items a b c d, Move(1, 3) gives a c d b, and Move(3, 1) gives a d b c.
    const auto item = m_items.begin() + from, target = m_items.begin() + to;
    if (from > to)
        std::rotate(target, item, item + 1);
    else
        std::rotate(item, item + 1, target + 1);
}

void TRootCollection::InsertCopy(const TRootCollectionItem &source)
{
    if (m_taggedItems.isEmpty()) {
        Add()->Clone(source);
        return;
    }
    const QList<TRootCollectionItem *> tagged = m_taggedItems;  // copies change the list
    // Each copy goes in front of its tagged item, which is looked up again by IndexOf because
    // earlier inserts shift positions.
    for (TRootCollectionItem *target : tagged)
        InsertAt(IndexOf(target))->Clone(source);
}

void TRootCollection::AppendCopies(const TRootCollection &other)
{
    // Appending to the same collection would raise Count on each pass, and the loop would not end.
    if (&other == this)
        return;
    for (int i = 0; i < other.Count(); ++i)
        Add()->Clone(*other.Item(i));
}

void TRootCollection::ResetFlags()
{
    for (auto &item : m_items) {
        // Fields are written directly, bypassing the setters; the counters and the tagged list are
        // then reset together.
        item->m_modified = false;
        item->m_isNew = false;
        item->m_tagged = false;
    }
    m_modifiedCount = 0;
    m_newCount = 0;
    m_taggedItems.clear();
}

void TRootCollection::Clear()
{
    // Flags are reset before the items go, so their destructors find nothing set and do not push
    // the zeroed counters negative.
    ResetFlags();
    m_items.clear();
}

void TRootCollection::ClearItems()
{
    for (auto &item : m_items)
        item->Clear();
}

void TRootCollection::MarkModifiedFrom(int index)
{
    // A negative start counts from the first item.
    for (int i = std::max(index, 0); i < Count(); ++i)
        Item(i)->SetModified(true);
}
