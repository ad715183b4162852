/*
 * Helpers that the RecordColumns templates and TRecordItem use to read, bind and run statements.
 * Text columns move between a blank value and NulString. PrepareQuery installs the SQL and typed
 * parameters, and TRecordItem wraps AdoCommand for deletes and saves. A save must call
 * SetStatement, then bind, then ExpectIdentity, then Execute, as the header's Save does.
 */
#include "RecordColumns.h"

#include "base/modUtils.h"

namespace RecordColumns {

QString ParamName(const char *column)
{
    // "Computer Name" becomes "ComputerName".
    return QString::fromLatin1(column).remove(u' ');
}

QString NulIfBlank(const QString &text)
{
    // Only a text that is blank after trimming becomes NulString; any other text is returned
    // untrimmed.
    return TrimBlanks(text).isEmpty() ? NulString() : text;
}

QString EmptyIfNul(const QString &text)
{
    return text == NulString() ? QString() : text;
}

QString ReadText(const TField &field, int flags)
{
    QString text = field.AsString();
    if (flags & Trim)
        text = TrimBlanks(text);
    if (flags & EmptyWhenNul)
        text = EmptyIfNul(text);
    return text;
}

void BindText(TParameter &param, const QString &text, int flags)
{
    // Trimming happens before both the integer test and the blank test.
    const QString value = (flags & Trim) ? TrimBlanks(text) : text;
    // IntegerText takes precedence, so NulWhenBlank has no effect on such a column.
    if (flags & IntegerText)
        SetIntegerText(param, value);
    else
        param.SetString((flags & NulWhenBlank) ? NulIfBlank(value) : value);
}

void SetIntegerText(TParameter &param, const QString &text)
{
    const QString trimmed = TrimBlanks(text);
    bool ok = false;
    // "42" binds the integer 42, a blank text binds an integer null, and "4a" binds the string
    // "4a".
    const qlonglong number = trimmed.toLongLong(&ok);
    if (ok)
        param.SetInteger(number);
    else if (trimmed.isEmpty())
        param.SetNull(TFieldType::Integer);
    else
        param.SetString(trimmed);  // not a number: the engine decides, as with any text
}

void PrepareQuery(TAdoQuery &query, const QStringList &sql, std::initializer_list<TQueryParam> params)
{
    // The query is closed before its SQL is replaced.
    query.Close();
    query.SQL() = sql;
    for (const TQueryParam &p : params) {
        // Each parameter gets its type first, then its value.
        TParameter &param = query.ParamByName(QLatin1String(p.name));
        param.DataType = p.type;
        param.Value = p.value;
    }
}

int PopulateWhere(TCollectionDB &list, const QStringList &sql, std::initializer_list<TQueryParam> params)
{
    PrepareQuery(list.AdoQuery, sql, params);
    list.AdoQuery.Open();
    return list.Populate(&list.AdoQuery);
}

}  // namespace RecordColumns

bool TRecordItem::LoadWhere(const QStringList &sql, std::initializer_list<RecordColumns::TQueryParam> params)
{
    RequireConnection();
    // Marked empty before the query, so a failed or empty load leaves the record empty.
    SetEmpty(true);
    RecordColumns::PrepareQuery(AdoQuery, sql, params);
    return LoadFromQuery();
}

int TRecordItem::DeleteWhere(const QString &sql, const char *keyParam, const QVariant &key)
{
    AdoCommand.ParamCheck = true;
    AdoCommand.SetCommandText(sql);
    TParameter &param = AdoCommand.ParamByName(QLatin1String(keyParam));
    // Only a QString key binds as a string; any other variant binds as an integer through
    // toLongLong.
    if (key.metaType().id() == QMetaType::QString)
        param.SetString(key.toString());
    else
        param.SetInteger(key.toLongLong());
    param.Direction = TParamDirection::Input;
    return TCollectionDBItem::Delete();
}

void TRecordItem::SetStatement(const QString &sql)
{
    AdoCommand.ParamCheck = true;
    AdoCommand.SetCommandText(sql);
}

void TRecordItem::ExpectIdentity(const char *identityParam)
{
    TParameter &id = AdoCommand.ParamByName(QLatin1String(identityParam));
    // An integer null marked as output, ready to receive the new identity.
    id.SetNull(TFieldType::Integer);
    id.Direction = TParamDirection::Output;
}

int TRecordItem::Execute(const char *identityParam, int &key, TReadBack readBack)
{
    const int rows = TCollectionDBItem::Update();
    // With WhenWritten, the key is left unchanged when no row was written.
    if (identityParam && (readBack == TReadBack::Always || rows > 0))
        key = static_cast<int>(AdoCommand.ParamByName(QLatin1String(identityParam)).Value.toLongLong());
    return rows;
}
