/*
 * Scans SQL text by character while leaving literals, quoted or bracketed names and comments
 * alone. CodeMask marks which characters are code, and each other helper builds that mask again
 * for its own call before it looks at the text. ForEachMarker finds ":Name" parameter markers in
 * the code characters; ToPositional rewrites them to driver placeholders and ParameterNames lists
 * them. MatchingParen and FindKeyword track parenthesis depth over code characters only.
 */
#include "SqlText.h"

namespace SqlText {

namespace {
bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
}  // namespace

QList<bool> CodeMask(const QString &sql)
{
    const int n = sql.size();
    QList<bool> mask(n, true);
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        QChar close;
        if (c == u'\'')
            close = u'\'';
        else if (c == u'"')
            close = u'"';
        else if (c == u'[')
            close = u']';
        if (!close.isNull()) {
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    // Inside quotes a doubled quote is an escaped one, so 'it''s' stays a single
                    // literal; brackets have no such escape, and "]" always closes.
                    if (close != u']' && j + 1 < n && sql.at(j + 1) == close) {  // doubled quote
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed literal runs to j == n, so everything from its opening quote to the end
            // of the text is masked.
            for (int k = i; k <= j && k < n; ++k)
                mask[k] = false;
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            int j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            // The newline itself stays code; only the characters up to it are masked.
            for (int k = i; k < j; ++k)
                mask[k] = false;
            i = j;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment masks the rest of the text.
            j = j < 0 ? n : j + 2;
            for (int k = i; k < j; ++k)
                mask[k] = false;
            i = j;
        } else {
            ++i;
        }
    }
    return mask;
}

namespace {
template <typename F>
void ForEachMarker(const QString &sql, F onMarker)
{
    const QList<bool> mask = CodeMask(sql);
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        if (!mask[i] || sql.at(i) != u':')
            continue;
        if (i + 1 < n && sql.at(i + 1) == u':') {  // cast
            ++i;
            continue;
        }
        // A colon following another colon is skipped, so ":::x" or the second half of a cast is
        // never taken as a marker.
        if (i > 0 && sql.at(i - 1) == u':')
            continue;
        int j = i + 1;
        while (j < n && IsNameChar(sql.at(j)))
            ++j;
        // A marker needs at least one name character after ':' and must not start with a digit, so
        // a bare ':' or ":30" passes through untouched.
        if (j == i + 1 || sql.at(i + 1).isDigit())
            continue;
        onMarker(i, j);
        // Resumes the scan at the name's end, so characters of the name are not scanned again.
        i = j - 1;
    }
}
}  // namespace

QString ToPositional(const QString &sql, QStringList *names, TMarkers markers)
{
    QString out;
    out.reserve(sql.size());
    int last = 0, count = 0;
    ForEachMarker(sql, [&](int start, int end) {
        out += QStringView(sql).mid(last, start - last);
        if (markers == TMarkers::Numbered)
            out += u'$' + QString::number(++count);
        else
            out += u'?';
        if (names)
            names->append(sql.mid(start + 1, end - start - 1));
        last = end;
    });
    out += QStringView(sql).mid(last);
    return out;
}

QStringList ParameterNames(const QString &sql)
{
    QStringList names;
    ForEachMarker(sql, [&](int start, int end) {
        const QString name = sql.mid(start + 1, end - start - 1);
        // Duplicates are compared case-insensitively, so ":Id ... :ID" lists "Id" once.
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    });
    return names;
}

int MatchingParen(const QString &sql, int open)
{
    const QList<bool> mask = CodeMask(sql);
    int depth = 0;
    // Depth counts from open itself, so the first ')' that brings it back to zero is the match;
    // parentheses inside literals are not counted.
    for (int i = open; i < sql.size(); ++i) {
        if (!mask[i])
            continue;
        if (sql.at(i) == u'(')
            ++depth;
        else if (sql.at(i) == u')' && --depth == 0)
            return i;
    }
    return -1;
}

int FindKeyword(const QString &sql, const QString &keyword, int from)
{
    const QList<bool> mask = CodeMask(sql);
    int depth = 0;
    const int n = sql.size(), k = keyword.size();
    // The scan starts at 0, not from, so depth already reflects any parentheses opened before
    // from.
    for (int i = 0; i < n; ++i) {
        if (!mask[i])
            continue;
        const QChar c = sql.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        // For "INSERT INTO T (SELECT x FROM U)", the FROM inside the parentheses lies at depth 1
        // and is passed over.
        if (i < from || depth != 0 || i + k > n)
            continue;
        if ((i == 0 || !IsNameChar(sql.at(i - 1))) && (i + k == n || !IsNameChar(sql.at(i + k))) &&
            QStringView(sql).mid(i, k).compare(keyword, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

}  // namespace SqlText
