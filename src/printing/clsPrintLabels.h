#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TAdoConnection;
class TOrvikSettings;
class TSystemPrinters;

// One kitchen label: an item with the extras that go with it.
struct TProductEx {
    QString LabelDesc;
    QStringList Extras;
    QString Size;
};
using TProductsEx = QList<TProductEx>;

// One row of the label query.
struct TLabelRow {
    QString LabelDesc, Size, Category;
};

// The settings the labels read.
struct TLabelSettings {
    QString Device;          // "PLABEL DEV"
    double Margin = 0.6;     // "PRINT LABEL MARGIN": inches from the label's left edge
    bool SideBySide = true;  // "PRINT SIDEBYSIDE": two items to a label
    bool WaiterDetails = false;

    static TLabelSettings From(TOrvikSettings *settings);
};

// Each row that is not an extra ("EXTRA" or "NONE") starts a product; an extra goes with the
// product before it, or starts one when it is the first row.
TProductsEx ProductsOf(const QList<TLabelRow> &rows);
// The extras in one short text: the first cut to 25 characters, then as much of the next
// ones as fits in 25 with their commas, and ",..." when any of them was cut or left out.
QString ExtrasText(const QStringList &extras);

// The kitchen labels of an invoice on the label printer, one item (or two side by side) to
// a label.
class TPrintLabels {
public:
    TPrintLabels(TAdoConnection *connection, TSystemPrinters &printers, TLabelSettings settings);

    // The items of the invoice that have a label text, as products; none prints nothing.
    void PrintKitchenLabels(int invoiceNum, int orderNum, const QString &waiter);
    // Throws when the label printer is not installed, naming the installed ones.
    void PrintLabels(int orderNum, const TProductsEx &products, const QString &waiter);

    // The label rows of the invoice, in line order.
    QList<TLabelRow> LabelRows(int invoiceNum) const;

private:
    TAdoConnection *m_connection;
    TSystemPrinters &m_printers;
    TLabelSettings m_settings;
};
