#pragma once

#include <QString>
#include <QTextStream>

// What a shop's printers that print through their drivers would make of one invoice of a
// database, as PDF files in a folder: the slip on an 80 mm roll (Slip-1.pdf), the kitchen
// labels on 62 mm labels (Labels-2.pdf) and the invoice and kitchen reports on the roll
// (Reports-3.pdf, Reports-4.pdf), with the till's settings, pictures and report files.
struct TDrawnPreviewOptions {
    QString folder;
    QString connectionString;
    int invoiceNum = 0;  // 0: the newest delivery
    int till = 1;
    QString report;  // a report file in place of Invoice.rpt
};

// Writes the files and names them on out; throws with the reason when it cannot.
void PrintDrawnPreview(const TDrawnPreviewOptions &options, QTextStream &out);
