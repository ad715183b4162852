/*
 * Gives collection items and collections a database connection, a query and a command, so that
 * they can load themselves from rows and write themselves back. A collection passes its connection
 * to each item it holds and to each item it inserts later. Populate fills the collection with one
 * item per dataset row, marking each item as stored rather than new. UpdateAll and DeleteAll run
 * each item's command, and MoveItem shifts an item between positions or collections, then saves
 * both sides.
 */
#include "clsCollectionDB.h"

#include "base/clsEVxException.h"

// ---- TCollectionDBItem

TCollectionDBItem::TCollectionDBItem(TRootCollection *collection) : TRootCollectionItem(collection) {}

void TCollectionDBItem::Clear()
{
    TRootCollectionItem::Clear();
    Tag = 0;
    SetModified(false);
    SetIsNew(false);
    // A cleared item counts as empty until it is filled again.
    m_empty = true;
}

void TCollectionDBItem::Clone(const TRootCollectionItem &source)
{
    TRootCollectionItem::Clone(source);
    // Emptiness and connection are copied only from another database item; a plain item supplies
    // just the base fields.
    if (auto *db = dynamic_cast<const TCollectionDBItem *>(&source)) {
        m_empty = db->m_empty;
        SetAdoConnection(db->m_connection);
    }
}

void TCollectionDBItem::SetEmpty(bool value)
{
    m_empty = value;
    // Setting empty also wipes the fields, flags and Tag through Clear.
    if (value)
        Clear();
}

bool TCollectionDBItem::Populate(TAdoQuery *dataset)
{
    // A null or row-less dataset leaves the item cleared and returns false.
    const bool empty = !dataset || dataset->IsEmpty();
    SetEmpty(empty);
    return !empty;
}

bool TCollectionDBItem::PopulateSQL(const QStringList &lines)
{
    // The query is closed before its text is replaced, so that Open runs the new lines.
    AdoQuery.Close();
    AdoQuery.SQL() = lines;
    AdoQuery.Open();
    return Populate(&AdoQuery);
}

void TCollectionDBItem::SetAdoConnection(TAdoConnection *connection)
{
    m_connection = connection;
    AdoQuery.SetConnection(connection);
    AdoCommand.SetConnection(connection);
}

int TCollectionDBItem::Delete()
{
    return AdoCommand.Execute();
}

int TCollectionDBItem::Update()
{
    // An unchanged item that is not new sends nothing and reports 0 rows.
    if (!Modified() && !IsNew())
        return 0;
    const int rows = AdoCommand.Execute();  // a failure keeps the flags: the next Update retries
    ResetFlags();
    return rows;
}

void TCollectionDBItem::RequireConnection() const
{
    if (!m_connection)
        throw EVxException(ClassName() + QStringLiteral(".AdoConnection property not set"), ClassName());
}

bool TCollectionDBItem::LoadFromQuery()
{
    AdoQuery.Open();
    // On no rows this returns false and, unlike Populate, leaves the item's current fields in
    // place.
    if (AdoQuery.IsEmpty())
        return false;
    return Populate(&AdoQuery);
}

// ---- TCollectionDB

TCollectionDB::TCollectionDB(ItemFactory itemClass) : TRootCollection(std::move(itemClass)) {}

TCollectionDB::~TCollectionDB()
{
    m_connection = nullptr;
    Clear();
}

TRootCollectionItem *TCollectionDB::InsertAt(int index)
{
    TRootCollectionItem *item = TRootCollection::InsertAt(index);
    // Each inserted item, including each one added by Populate, is given the collection's current
    // connection.
    static_cast<TCollectionDBItem *>(item)->SetAdoConnection(m_connection);
    return item;
}

void TCollectionDB::SetAdoConnection(TAdoConnection *connection)
{
    m_connection = connection;
    AdoQuery.SetConnection(connection);
    AdoCommand.SetConnection(connection);
    // Items already present are switched to the new connection as well.
    for (int i = 0; i < Count(); ++i)
        Item(i)->SetAdoConnection(connection);
}

int TCollectionDB::Populate(TAdoQuery *dataset)
{
    if (!HasItemClass())
        throw EVxException(QStringLiteral("An instance of TCollection has been instantiated without it's ItemClass set"),
                           QStringLiteral("TCollectionDB.Populate"));
    if (!dataset)
        throw EVxException(QStringLiteral("Cannot call TCollectionDB.Populate with a nil DataSet parameter"),
                           QStringLiteral("TCollectionDB.Populate"));
    Clear();
    // An empty dataset returns 0 with the collection cleared and the dataset left open.
    if (dataset->IsEmpty())
        return 0;
    for (dataset->First(); !dataset->Eof(); dataset->Next()) {
        auto *item = static_cast<TCollectionDBItem *>(Add());
        item->Populate(dataset);
        // Rows read from the database are existing records, so they are not marked new and a later
        // Update writes them only once they are modified.
        item->SetIsNew(false);
    }
    // The dataset is closed only after all of its rows have been read.
    dataset->Close();
    return Count();
}

int TCollectionDB::PopulateSQL(const QStringList &lines)
{
    AdoQuery.Close();
    AdoQuery.SQL() = lines;
    AdoQuery.Open();
    return Populate(&AdoQuery);
}

int TCollectionDB::DeleteAll()
{
    int rows = 0;
    // Items stay in the collection after their delete commands run; the result is the total of the
    // affected rows.
    for (int i = 0; i < Count(); ++i)
        rows += Item(i)->Delete();
    return rows;
}

int TCollectionDB::UpdateAll()
{
    // When nothing is modified or new, no item is visited.
    if (ModifiedCount() == 0 && NewCount() == 0)
        return 0;
    int rows = 0;
    for (int i = 0; i < Count(); ++i)
        rows += Item(i)->Update();
    return rows;
}

int TCollectionDB::ExecuteCommand()
{
    // An empty command returns 0 before the connection is checked, so it needs no connection.
    if (AdoCommand.CommandText().isEmpty())
        return 0;
    if (!m_connection)
        throw EVxException(QStringLiteral("Cannot execute a TCollectionDB.AdoCommand query without setting TCollectionDB.AdoConnection"),
                           QStringLiteral("TCollectionDB.ExecuteCommand"));
    return AdoCommand.Execute();
}

TCollectionDBItem *TCollectionDB::MoveItem(TCollectionDBItem *item, TCollectionDB &target, int position)
{
    // An out-of-range position appends: with 3 items in the target, position 7 or -1 becomes 3.
    if (position < 0 || position > target.Count())
        position = target.Count();
    auto *moved = static_cast<TCollectionDBItem *>(target.InsertAt(position));
    // Items after the inserted one have shifted down by one, so they are marked to be saved again.
    target.MarkModifiedFrom(position + 1);
    moved->Clone(*item);
    moved->SetIsNew(true);
    const int from = IndexOf(item);
    // Items from the removed one onwards shift up, so they are marked modified before the removal.
    MarkModifiedFrom(from);
    RemoveAt(from);
    // Every item whose position changed is saved again, so a stored sequence follows.
    UpdateAll();
    if (&target != this)
        target.UpdateAll();
    return moved;
}
