/*
 * Maps a row of Tills (computer name, disk serial, login name, till number and the TillsID key) to
 * a record, passing text through NulIfBlank both when it is loaded and whenever it is set.
 */
#include "clsTills.h"

using namespace RecordColumns;

const TColumn<TTillsItem> TTillsItem::Columns[] = {
    {"Computer Name", &TTillsItem::m_computerName}, {"HD Serial", &TTillsItem::m_hdSerial},       {"Login Name", &TTillsItem::m_loginName},
    {"TillID", &TTillsItem::m_tillID, 0, -1},       {"TillsID", &TTillsItem::m_tillsID, Key, -1},
};

TTillsItem::TTillsItem(TRootCollection *collection) : TColumnRecord(collection, Columns)
{
    ResetFields();
}

void TTillsItem::ResetFields()
{
    TColumnRecord::ResetFields();
    m_computerName = m_hdSerial = m_loginName = NulString();
}

void TTillsItem::SetText(QString &field, const QString &value)
{
    // An equal value leaves the modified flag as it was, so setting the same text does not force a
    // write.
    if (field == value)
        return;
    field = NulIfBlank(value);
    SetModified(true);
}

void TTillsItem::Clone(const TRootCollectionItem &source)
{
    TRecordItem::Clone(source);
    if (auto *s = dynamic_cast<const TTillsItem *>(&source)) {
        SetComputerName(s->m_computerName);
        SetHDSerial(s->m_hdSerial);
        SetLoginName(s->m_loginName);
        SetTillID(s->m_tillID);
        SetTillsID(s->m_tillsID);
    }
    // The copy is marked modified even when the source is not a TTillsItem and only the base part
    // was copied.
    SetModified(true);
}

void TTillsItem::Loaded(TAdoQuery &)
{
    // Values read from the database go through NulIfBlank like set ones, and the item then starts
    // unmodified.
    for (QString *text : {&m_computerName, &m_hdSerial, &m_loginName})
        *text = NulIfBlank(*text);
    SetModified(false);
}

bool TTillsItem::LoadByTillID(int tillNumber)
{
    // Looks the till up by its number (TillID), not by the TillsID key.
    return LoadWhere({QStringLiteral("SELECT * FROM Tills WHERE TillID = :TillID")}, {{"TillID", tillNumber}});
}

int TTillsItem::Update()
{
    return InsertOrUpdate(
        m_tillsID < 1,
        QStringLiteral("INSERT INTO Tills ([Computer Name], [HD Serial], [Login Name], TillID) "
                       "VALUES (:ComputerName, :HDSerial, :LoginName, :TillID) SELECT :IDField = @@Identity"),
        QStringLiteral("UPDATE Tills SET [Computer Name] = :ComputerName, [HD Serial] = :HDSerial, [Login Name] = :LoginName, "
                       "TillID = :TillID WHERE TillsID = :TillsID"),
        m_tillsID, TReadBack::WhenWritten);
}
