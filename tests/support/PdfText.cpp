/*
 * Reads a PDF back through poppler's command-line tools. The TPdf constructor runs pdftotext -bbox
 * and parses its markup into pages of positioned words. It groups each page's words into lines
 * once, in m_lines, for Find. It then parses the tables of pdfimages -list and pdffonts by column.
 * WaitForPdf polls a folder until a matching file reads as a whole PDF, and RenderPages turns
 * pages into PNG files.
 */
#include "PdfText.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>

namespace {

// Waits up to 30 s; ok is true only for a normal exit with code 0, but standard output is returned
// either way.
QString Run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Unescape(QString text)
{
    // "&amp;" is replaced last so that "&amp;lt;" yields "&lt;" and not "<".
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

QList<TPdfLine> TPdfPage::Lines() const
{
    QList<TPdfWord> sorted = words;
    // Sorting by the bottom edge puts the words of one line next to each other; the stable sort
    // keeps their order on ties.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TPdfWord &a, const TPdfWord &b) { return a.yMax < b.yMax; });
    QList<QList<TPdfWord>> rows;
    // Rows form greedily against the first word of the current row, so drift does not chain: yMax
    // 100.0 and 101.2 share a row, 101.6 starts a new one.
    for (const TPdfWord &w : sorted) {
        // Words of one line share their baseline, give or take a point.
        if (!rows.isEmpty() && std::abs(rows.last().first().yMax - w.yMax) < 1.5)
            rows.last().append(w);
        else
            rows.append({w});
    }
    QList<TPdfLine> lines;
    for (QList<TPdfWord> &row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const TPdfWord &a, const TPdfWord &b) { return a.xMin < b.xMin; });
        // The line's left and right come from the first and last word after the x sort; y and
        // bottom widen over every word below.
        TPdfLine line{row.first().xMin, row.first().yMin, row.last().xMax, row.first().yMax, {}};
        QStringList texts;
        for (const TPdfWord &w : row) {
            texts << w.text;
            line.y = std::min(line.y, w.yMin);
            line.bottom = std::max(line.bottom, w.yMax);
        }
        // Words are joined by single spaces, whatever gap lies between them.
        line.text = texts.join(u' ');
        lines.append(line);
    }
    return lines;
}

QString TPdfPage::Text() const
{
    QStringList texts;
    for (const TPdfLine &line : Lines())
        texts << line.text;
    return texts.join(u'\n');
}

TPdf::TPdf(const QString &file)
{
    bool ok = false;
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}, &ok);
    // On failure the constructor returns here, so Pages, Images and Fonts all stay empty.
    if (!ok)
        return;
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    // The chunk after the last "</page>" has no page header and is skipped by the match below.
    for (const QString &chunk : html.split(QStringLiteral("</page>"))) {
        const QRegularExpressionMatch p = page.match(chunk);
        if (!p.hasMatch())
            continue;
        TPdfPage pdfPage{p.captured(1).toDouble(), p.captured(2).toDouble(), {}};
        for (auto it = word.globalMatch(chunk); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            pdfPage.words.append({w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(), w.captured(4).toDouble(),
                                  Unescape(w.captured(5))});
        }
        Pages.append(pdfPage);
        // m_lines stays parallel to Pages, so its index is the page index Find reports.
        m_lines.append(pdfPage.Lines());
    }
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList images = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(u'\n');
    // The first two rows are the column header and its rule. Only rows of type "image" are kept.
    // Page is turned to 0-based, and columns 3, 4, 12 and 13 give the width, the height, the x-ppi
    // and the y-ppi of the listed layout.
    for (const QString &row : images.mid(2)) {
        const QStringList f = row.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (f.size() >= 14 && f[2] == QLatin1String("image"))
            Images.append({f[0].toInt() - 1, f[3].toInt(), f[4].toInt(), f[12].toDouble(), f[13].toDouble()});
    }
    const QStringList fonts = Run(QStringLiteral("pdffonts"), {file}).split(u'\n');
    // After the two header rows, the first space-separated field of each non-blank row is taken as
    // the font name.
    for (const QString &row : fonts.mid(2))
        if (!row.trimmed().isEmpty())
            Fonts << row.section(u' ', 0, 0);
}

QString TPdf::Text() const
{
    QStringList texts;
    for (qsizetype i = 0; i < Pages.size(); ++i)
        texts << QStringLiteral("--- page %1").arg(i + 1) << Pages[i].Text();
    return texts.join(u'\n');
}

const TPdfLine *TPdf::Find(const QString &text, int *page) const
{
    for (qsizetype p = 0; p < m_lines.size(); ++p)
        for (const TPdfLine &line : m_lines[p])
            if (line.text.contains(text)) {
                if (page)
                    *page = static_cast<int>(p);
                // The pointer points into m_lines and is valid only while this TPdf lives.
                return &line;
            }
    return nullptr;
}

// Matches a whole word exactly, page by page in order.
const TPdfWord *TPdf::Word(const QString &text) const
{
    for (const TPdfPage &page : Pages)
        for (const TPdfWord &word : page.words)
            if (word.text == text)
                return &word;
    return nullptr;
}

QString WaitForPdf(const QString &folder, const QString &fragment, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        // Candidates match "*fragment*.pdf" and are tried in modification-time order, newest
        // first.
        for (const QFileInfo &file : QDir(folder).entryInfoList({u'*' + fragment + QStringLiteral("*.pdf")}, QDir::Files, QDir::Time)) {
            bool ok = false;
            Run(QStringLiteral("pdfinfo"), {file.absoluteFilePath()}, &ok);
            // A file counts only when pdfinfo accepts it and pdftotext yields at least one page,
            // so a file still being written is passed over.
            if (ok && !TPdf(file.absoluteFilePath()).Pages.isEmpty())
                return file.absoluteFilePath();
        }
        // The do-while scans at least once, even with a zero time-out, and waits 200 ms between
        // scans.
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return {};
}

bool RenderPages(const QString &pdf, const QString &base, int dpi)
{
    bool ok = false;
    // The folder of base is made first; pdftoppm names its output from base.
    QDir().mkpath(QFileInfo(base).absolutePath());
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdf, base}, &ok);
    return ok;
}
