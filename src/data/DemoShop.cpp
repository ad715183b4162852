/*
 * Fills an empty database with a demo delivery shop and keeps it trading. Seeding covers
 * addresses, menu, staff, a till with its printers, settings and report groups, followed by
 * today's open shifts and orders. Later calls add single orders, mark orders cooked, or write
 * whole past trading days. Fixed tables feed TRowInserter, which runs a prepared INSERT per row
 * or, once held, buffers rows for a PostgreSQL COPY. TShopKeys reads back the keys orders refer
 * to, and TShopWriter bundles the inserters for invoices, line items, shifts, till shifts and
 * daily cash-ups. TDemoShop creates both lazily and reuses them.
 */
#include "DemoShop.h"

#include "AdoObjects.h"
#include "CopyRows.h"
#include "clsSysData.h"
#include "base/clsEVxException.h"
#include "base/FingerPrintText.h"

#include <QScopeGuard>
#include <QSysInfo>
#include <array>
#include <algorithm>
#include <optional>
#include <vector>
#if defined(Q_OS_UNIX)
#include <sys/statvfs.h>
#endif

namespace {

// A TDateTime counts days, so one minute is 1/1440 of a day.
constexpr TDateTime Minute = 1.0 / 1440.0;
// A percentage: a VAT-inclusive price divided by 1.14 gives its VAT-exclusive part.
constexpr double VatRate = 14.0;
// Used as the till's ID in Tills and TILLPOST, and as the section name of the till's own settings.
constexpr int TillNumber = 1;
// clang-format off
constexpr TFieldType Int = TFieldType::Integer, Text = TFieldType::String, Flag = TFieldType::Boolean,
                     Real = TFieldType::Float, Money = TFieldType::Currency, Stamp = TFieldType::DateTime;

// ---- The shop's fixed lists

struct TGridSquare { int id; const char *ref; int chargeCents; };
// Delivery charge per map square in cents, from 0 for A1 to 25.00 for D4. LoadCustomers reaches it
// through each customer's street.
const TGridSquare GridSquares[] = {
    {1, "A1", 0}, {2, "A2", 1000}, {3, "B1", 1000}, {4, "B2", 1500}, {5, "C3", 2000}, {6, "D4", 2500},
};

struct TNamed { int id; const char *name; };
const TNamed Suburbs[] = {{1, "Rondebosch"}, {2, "Claremont"}, {3, "Newlands"}, {4, "Observatory"}, {5, "Kenilworth"}};

// Street rows share their key with their StreetNames row.
struct TStreet { int id; const char *name; int suburb; int gridSquare; };
// suburb and gridSquare refer to the ids of Suburbs and GridSquares.
const TStreet Streets[] = {
    {1, "Main Road", 1, 1},      {2, "Belmont Road", 1, 2},   {3, "Palmyra Road", 2, 3},
    {4, "Kildare Road", 3, 4},   {5, "Station Road", 4, 5},   {6, "Rosmead Avenue", 5, 6},
    {7, "Camp Ground Road", 1, 2}, {8, "Lower Main Road", 4, 5}, {9, "Burg Road", 2, 3},
    {10, "Milner Road", 1, 1},
};

struct TDemoCustomer {
    const char *firstName, *lastName, *telephone;
    int street;
    const char *streetNo, *flat, *address2, *directions;
};
// street refers to a Streets id. Missing flat, second address line and directions are written as
// NULL.
const TDemoCustomer Customers[] = {
    {"Thandi", "Mokoena", "0216851204", 1, "112", "Flat 4", "Belvedere Court", nullptr},
    {"Pieter", "van der Merwe", "0216893377", 2, "7", nullptr, nullptr, "Green gate, ring twice"},
    {"Ayesha", "Patel", "0216710458", 3, "23", nullptr, nullptr, nullptr},
    {"Sipho", "Dlamini", "0216742291", 4, "41", "Unit 12", "Kildare Mews", nullptr},
    {"Lauren", "Jacobs", "0214471836", 5, "88", nullptr, nullptr, "Behind the pharmacy"},
    {"Johan", "Botha", "0217618840", 6, "15", nullptr, nullptr, nullptr},
    {"Nomsa", "Khumalo", "0216862215", 7, "3", "Flat 21", "Camp Ground Court", "Intercom 21"},
    {"Riaan", "Steyn", "0214485590", 8, "140", nullptr, nullptr, nullptr},
    {"Fatima", "Adams", "0216834412", 9, "9", nullptr, nullptr, "Blue door"},
    {"Michael", "Naidoo", "0216857703", 10, "31", nullptr, nullptr, nullptr},
    {"Zanele", "Ndlovu", "0216856619", 1, "204", "Flat 9", "Main Road Mansions", nullptr},
    {"Chris", "Fourie", "0216891142", 2, "19", nullptr, nullptr, nullptr},
    {"Priya", "Govender", "0216713397", 3, "56", nullptr, nullptr, "Corner house"},
    {"Bongani", "Zulu", "0216748830", 4, "2", nullptr, nullptr, nullptr},
    {"Megan", "Hendricks", "0214479961", 5, "101", "Unit 3", "Station Court", nullptr},
    {"Andre", "du Plessis", "0217612278", 6, "77", nullptr, nullptr, "Beware of the dog"},
    {"Lindiwe", "Mthembu", "0216869924", 7, "12", nullptr, nullptr, nullptr},
    {"Graham", "Smith", "0214480175", 8, "66", nullptr, nullptr, nullptr},
    {"Nadia", "Davids", "0216839906", 9, "44", "Flat 2", "Burg Gardens", nullptr},
    {"Tumelo", "Molefe", "0216852287", 10, "5", nullptr, nullptr, "Gate code 1234"},
};

const TNamed MenuCategories[] = {{1, "Pizzas"}, {2, "Grills"}, {3, "Sides"}, {4, "Drinks"}, {5, "Desserts"}};
const TNamed StockLocations[] = {{1, "Kitchen"}, {2, "Bar"}};
// Menu items at this location are linked to the kitchen printer in SeedTill.
constexpr int KitchenLocation = 1;

// recipe is the key written as Prices.Recipe and later as PricesLinkPrinters.fkPricesID.
// priceCents includes VAT, and a missing size is written as the blank.
struct TMenuItem { int recipe; const char *code, *description, *size; int priceCents; int category, location; };
const TMenuItem Menu[] = {
    {1, "P01", "Margherita", "Large", 7990, 1, 1},     {2, "P02", "Regina", "Large", 9490, 1, 1},
    {3, "P03", "Hawaiian", "Large", 9290, 1, 1},       {4, "P04", "Meat Feast", "Large", 11990, 1, 1},
    {5, "P05", "Vegetarian", "Medium", 8490, 1, 1},    {6, "P06", "Peri-Peri Chicken", "Large", 10990, 1, 1},
    {7, "G01", "Rump Steak 300g", nullptr, 16990, 2, 1}, {8, "G02", "Half Chicken", nullptr, 11990, 2, 1},
    {9, "G03", "Beef Burger", nullptr, 8990, 2, 1},    {10, "G04", "Chicken Burger", nullptr, 8490, 2, 1},
    {11, "G05", "Pork Ribs 400g", nullptr, 18990, 2, 1}, {12, "S01", "Chips", "Large", 2990, 3, 1},
    {13, "S02", "Onion Rings", nullptr, 3490, 3, 1},   {14, "S03", "Greek Salad", nullptr, 5990, 3, 1},
    {15, "S04", "Garlic Bread", nullptr, 3990, 3, 1},  {16, "D01", "Cola 330ml", nullptr, 1990, 4, 2},
    {17, "D02", "Lemonade 2l", nullptr, 3490, 4, 2},   {18, "D03", "Still Water 500ml", nullptr, 1790, 4, 2},
    {19, "E01", "Chocolate Brownie", nullptr, 4490, 5, 1},
};

struct TActivityCode { const char *code, *description; };
const TActivityCode ActivityCodes[] = {
    {"GL020", "Change system settings"},   {"TM010", "Continue with an incorrect system time"},
    {"CA150", "Exclude external sales from cash-up"}, {"CA100", "Cash up a till"},
    {"IN020", "Void an invoice"},          {"EM010", "Maintain employees"},
};

struct TCategory { const char *category, *description; };
const TCategory EmployeeCategories[] = {{"MANAGER", "Manager"}, {"CASHIER", "Cashier"}, {"DRIVER", "Driver"}};
// Chooses the one staff member whose shift OpenTodaysShifts opens besides the drivers'. LoadStaff
// also uses it to find the cashier who takes the orders.
const char *const CashierCategory = "CASHIER";

struct TPermission { const char *category, *code; };
// Managers hold every activity code, cashiers only CA100.
const TPermission Permissions[] = {
    {"MANAGER", "GL020"}, {"MANAGER", "TM010"}, {"MANAGER", "CA150"}, {"MANAGER", "CA100"},
    {"MANAGER", "IN020"}, {"MANAGER", "EM010"}, {"CASHIER", "CA100"},
};

struct TStaff {
    const char *empNum, *firstName, *lastName, *category;
    // Filled when the array is initialised, from TDemoShop's password functions.
    QString password;
    const char *invoicePassword;
    bool delivers;
    // Pay rates in cents per hour and per kilometre.
    int hourlyCents, kmCents;
    bool enrolled;  // has a fingerprint on file
};
// Array order matters: OpenTodaysShifts puts the first DriversOnShift delivering entries on shift.
const TStaff Staff[] = {
    {"100", "Rashid", "Ebrahim", "MANAGER", TDemoShop::ManagerPassword(), "9900", false, 9500, 0, true},
    {"110", "Grace", "Mahlangu", "CASHIER", TDemoShop::CashierPassword(), "5500", false, 4800, 0, false},
    {"201", "Themba", "Nkosi", "DRIVER", TDemoShop::DriverPassword(0), "1100", true, 3500, 350, true},
    {"202", "Jaco", "Pretorius", "DRIVER", TDemoShop::DriverPassword(1), "2200", true, 3500, 350, true},
    {"203", "Sizwe", "Mabaso", "DRIVER", TDemoShop::DriverPassword(2), "3300", true, 3500, 350, true},
    {"204", "Kyle", "Williams", "DRIVER", TDemoShop::DriverPassword(3), "4400", true, 3500, 350, true},
};
// Drivers clocked in when the shop is seeded; the others show the clock-in on their first hand-over.
constexpr int DriversOnShift = 2;

// Category 0 invoice printer, 1 production printer; type 1 narrow; model 0 Epson, 2 TSP700.
struct TPrinter { const char *name; int category, type, model; const char *device; };
// category, type and model are written to Printers as they stand; device becomes the till's device
// for the printer.
const TPrinter Printers[] = {{"Counter Slip", 0, 1, 0, "LPT1"}, {"Kitchen", 1, 1, 2, "LPT2"}};
// Index into Printers and into the printer IDs SeedTill collects in the same order.
constexpr int KitchenPrinter = 1;

struct TSetting { const char *item, *value; };
const TSetting GlobalSettings[] = {
    {"DAY START", "05:00"}, {"VAT RATE", "14"}, {"APP_ITEMSCOOKED_ACTIVE", "1"}, {"APP_TRELVO_LOGTIMES", "1"},
};
// Till 1's own: the shop has no label printer (the items have label texts, and the default
// device "LPT1" is no printer of this computer).
const TSetting TillSettings[] = {
    {"PLABEL DEV", nullptr},
};
// clang-format on

// ---- Small helpers

QString Str(const char *text)
{
    return QString::fromUtf8(text);
}

// A missing text is written as NULL.
QVariant Optional(const char *text)
{
    // A null text pointer is written as NULL rather than as an empty string.
    return text ? QVariant(Str(text)) : QVariant();
}

// The suite's blank for line items and configuration rows is the one-NUL text.
QVariant TextOrBlank(const char *text)
{
    // Unlike Optional, a missing text becomes the suite's blank rather than NULL.
    return text ? Str(text) : NulString();
}

Currency Cents(qlonglong cents)
{
    // A currency unit holds Currency::Scale raw units, so one cent is Scale/100 of them; 7990
    // cents becomes 79.90.
    return Currency::FromRaw(cents * (Currency::Scale / 100));
}

QVariant Amount(Currency value)
{
    return QVariant::fromValue(value);
}

// A value left unset is written as NULL.
template <class T>
QVariant Maybe(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The demo shop's trading day starts at 05:00, the suite's default.
TDateTime TradingDayStart(TDateTime now)
{
    // A time before 05:00 belongs to the previous trading day. At 03:00 on day D the day starts at
    // 05:00 on D-1; at 14:00 it starts at 05:00 on D.
    const TDateTime start = DateTimes::EncodeTime(5, 0);
    TDateTime day = DateTimes::DayOf(now);
    if (DateTimes::TimeOf(now) < start)
        day -= 1;
    return day + start;
}

// The root filesystem's id in the form the suite stores a volume serial: upper-case
// hexadecimal without leading zeros, split after four digits ("0012ABCD" -> "12AB-CD").
QString VolumeSerial()
{
    quint32 id = 0;
#if defined(Q_OS_UNIX)
    struct statvfs info {};
    // Only Unix systems read the id, truncated to 32 bits. Elsewhere, or when statvfs fails or
    // gives 0, the serial is "0".
    if (statvfs("/", &info) == 0)
        id = static_cast<quint32>(info.f_fsid);
#endif
    if (id == 0)
        return QStringLiteral("0");
    const QString hex = QString::number(id, 16).toUpper();
    // The split is always after the fourth hexadecimal digit, however many there are.
    return hex.left(4) + u'-' + hex.mid(4);
}

// Scope of one transaction: rolled back unless committed.
class TTransactionScope {
public:
    explicit TTransactionScope(TAdoConnection &con) : m_con(con) { m_con.BeginTransaction(); }
    ~TTransactionScope()
    {
        // An exception thrown before Commit unwinds through here and rolls the transaction back.
        if (!m_done)
            m_con.Rollback();
    }
    TTransactionScope(const TTransactionScope &) = delete;
    TTransactionScope &operator=(const TTransactionScope &) = delete;
    void Commit()
    {
        m_con.Commit();
        // Set only after the connection commits, so a failing Commit still leads to a rollback in
        // the destructor.
        m_done = true;
    }

private:
    TAdoConnection &m_con;
    bool m_done = false;
};

struct TColumn {
    const char *name;
    TFieldType type;
};

// One table's INSERT with a parameter per column, prepared once and bound by position,
// so a writer of many rows sends only the values again. While rows are held, a server that
// takes them in bulk gets them by COPY when Flush is called, before the commit.
class TRowInserter {
public:
    // The statement is built and prepared once per inserter. Parameter names are the column names
    // without brackets and spaces, so "[Computer Name]" becomes :ComputerName and "[DATE]" becomes
    // :DATE.
    TRowInserter(TAdoConnection &con, const char *table, std::vector<TColumn> columns, bool readIdentity = false)
        : m_con(con), m_table(Str(table)), m_columns(std::move(columns)), m_command(&con), m_readIdentity(readIdentity)
    {
        QStringList markers;
        for (const TColumn &column : m_columns) {
            const QString name = Str(column.name);
            m_names << name;
            markers << u':' + QString(name).remove(u'[').remove(u']').remove(u' ');
        }
        QString sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + m_names.join(u',') + QStringLiteral(") VALUES (") +
                      markers.join(u',') + u')';
        // The identity is read back through an output parameter placed after every column marker,
        // so parameters 0 to n-1 stay the columns Insert binds by position.
        if (m_readIdentity)
            sql += QStringLiteral(" SELECT :IDField = @@Identity");
        m_command.SetCommandText(sql);
        m_command.Prepared = true;
        if (m_readIdentity) {
            TParameter &id = m_command.ParamByName(QStringLiteral("IDField"));
            id.Direction = TParamDirection::Output;
            id.SetNull(TFieldType::Integer);
        }
    }

    // Writes one row, values in column order; returns the new identity when it reads one.
    qlonglong Insert(const QVariantList &values)
    {
        Q_ASSERT(values.size() == static_cast<qsizetype>(m_columns.size()));
        // While rows are held, the row goes to the buffer, and the identity comes from the table's
        // sequence instead of the output parameter.
        if (m_copy)
            return m_copy->Add(values);
        TParameters &params = m_command.Parameters();
        for (size_t i = 0; i < m_columns.size(); ++i)
            Bind(params[static_cast<int>(i)], m_columns[i].type, values[static_cast<qsizetype>(i)]);
        m_command.Execute();
        // Without readIdentity every row returns 0.
        return m_readIdentity ? m_command.ParamByName(QStringLiteral("IDField")).Value.toLongLong() : 0;
    }

    // From now on rows wait for Flush where the engine takes them in bulk; written at once
    // again after Release, and those still held are dropped.
    void Hold()
    {
        // Does nothing when already holding or when the connection cannot take a COPY; Insert then
        // keeps executing each row at once.
        if (!m_copy && TCopyRows::Available(m_con)) {
            std::vector<TFieldType> types;
            for (const TColumn &column : m_columns)
                types.push_back(column.type);
            m_copy = std::make_unique<TCopyRows>(m_con, m_table, m_names, std::move(types), m_readIdentity);
        }
    }
    void Flush()
    {
        // Does nothing when rows are not held.
        if (m_copy)
            m_copy->Flush();
    }
    // Rows still held are dropped unsent; Insert goes back to executing the prepared statement.
    void Release() { m_copy.reset(); }

private:
    static void Bind(TParameter &param, TFieldType type, const QVariant &value)
    {
        // A null value gets a typed NULL of the column's type.
        if (value.isNull()) {
            param.SetNull(type);
            return;
        }
        switch (type) {
        case TFieldType::String: param.SetString(value.toString()); break;
        case TFieldType::Integer: param.SetInteger(value.toLongLong()); break;
        case TFieldType::Boolean: param.SetBoolean(value.toBool()); break;
        case TFieldType::Float: param.SetFloat(value.toDouble()); break;
        case TFieldType::Currency: param.SetCurrency(value.value<Currency>()); break;
        // A date-time is bound from its count of days as a double.
        case TFieldType::DateTime: param.SetDateTime(value.toDouble()); break;
        case TFieldType::Binary: param.SetBinary(value.toByteArray()); break;
        }
    }

    TAdoConnection &m_con;
    QString m_table;
    std::vector<TColumn> m_columns;
    QStringList m_names;
    TAdoCommand m_command;
    bool m_readIdentity;
    std::unique_ptr<TCopyRows> m_copy;
};

// ---- Orders

struct TLine {
    const TMenuItem *item;
    int quantity;
    // Quantity times the VAT-inclusive unit price.
    Currency total;    // VAT included
    Currency vatExcl;  // unit price without VAT
};

// What a customer bought, with the sums a till keeps for the invoice.
struct TBasket {
    std::vector<TLine> lines;
    Currency linesTotal;
    Currency linesExcl;  // sum of quantity x VAT-exclusive unit price

    // Picks count distinct menu items, with count from minLines to maxLines inclusive. The loop
    // only ends when count is at most the 19 menu items; the callers ask for at most 4.
    static TBasket Fill(QRandomGenerator &random, int minLines, int maxLines)
    {
        TBasket basket;
        const int menuSize = static_cast<int>(std::size(Menu));
        std::vector<int> picks;
        const int count = random.bounded(minLines, maxLines + 1);
        while (static_cast<int>(picks.size()) < count) {
            const int pick = random.bounded(menuSize);
            if (std::find(picks.begin(), picks.end(), pick) == picks.end())
                picks.push_back(pick);
        }
        for (int pick : picks) {
            const TMenuItem &item = Menu[pick];
            // One line in four gets quantity 2; the rest get 1.
            const int quantity = random.bounded(4) == 0 ? 2 : 1;
            const Currency price = Cents(item.priceCents);
            // 79.90 divided by 1.14 gives about 70.09. The rounding happens per unit, before the
            // quantity multiplies it.
            const Currency vatExcl = price.MulDouble(1.0 / (1.0 + VatRate / 100.0));
            basket.lines.push_back({&item, quantity, price * quantity, vatExcl});
            basket.linesTotal += price * quantity;
            basket.linesExcl += vatExcl * quantity;
        }
        return basket;
    }
};

// ---- The seeded tables

// Map squares, suburbs, streets and the customers living on them.
void SeedAddresses(TAdoConnection &con, TDateTime now)
{
    // GridRef, Suburb, Street and Customer rows are written in the order their references need.
    TRowInserter gridSquares(con, "GridRef", {{"ID", Int}, {"GridRef", Text}, {"DelivChg", Money}});
    for (const TGridSquare &g : GridSquares)
        gridSquares.Insert({g.id, Str(g.ref), Amount(Cents(g.chargeCents))});
    TRowInserter suburbs(con, "Suburb", {{"ID", Int}, {"Suburb", Text}});
    for (const TNamed &s : Suburbs)
        suburbs.Insert({s.id, Str(s.name)});
    TRowInserter streetNames(con, "StreetNames", {{"ID", Int}, {"Street", Text}});
    TRowInserter streets(con, "Street", {{"ID", Int}, {"StreetRef", Int}, {"SuburbRef", Int}, {"GridRefLink", Int}});
    // StreetNames and Street rows share the id, and the Street row points at its name with that
    // same id.
    for (const TStreet &s : Streets) {
        streetNames.Insert({s.id, Str(s.name)});
        streets.Insert({s.id, s.id, s.suburb, s.gridSquare});
    }

    TRowInserter customers(con, "Customer",
                           {{"FirstName", Text},
                            {"LastName", Text},
                            {"Telephone", Text},
                            {"StreetNo", Text},
                            {"StreetLink", Int},
                            {"Flat", Text},
                            {"Address2", Text},
                            {"Descriptn", Text},
                            {"Active", Flag},
                            {"DateFirst", Stamp}});
    // Customers carry no InvLink value, so the database assigns it. Every customer is active and
    // first seen 400 days before today.
    for (const TDemoCustomer &c : Customers)
        customers.Insert({Str(c.firstName), Str(c.lastName), Str(c.telephone), Str(c.streetNo), c.street, Optional(c.flat),
                          Optional(c.address2), Optional(c.directions), true, DateTimes::DayOf(now) - 400});
}

void SeedMenu(TAdoConnection &con)
{
    TRowInserter categories(con, "CatMenu",
                            {{"CatMenuCode", Int}, {"Description", Text}, {"TransactionFontClr", Int}, {"TransactionIndent", Int}});
    for (const TNamed &c : MenuCategories)
        categories.Insert({c.id, Str(c.name), 0, 0});
    TRowInserter locations(con, "StockLocation", {{"ID", Int}, {"Description", Text}});
    for (const TNamed &l : StockLocations)
        locations.Insert({l.id, Str(l.name)});
    TRowInserter prices(con, "Prices",
                        {{"Recipe", Int},
                         {"Code", Text},
                         {"CatMenuCode", Int},
                         {"fkStockLocationID", Int},
                         {"NoInvPrint", Flag},
                         {"LabelDesc", Text},
                         {"Size", Text}});
    // The menu description doubles as the label text, and every item prints on invoices.
    for (const TMenuItem &m : Menu)
        prices.Insert({m.recipe, Str(m.code), m.category, m.location, false, Str(m.description), TextOrBlank(m.size)});
}

// An enrolled finger as the FingerPrint column stores it: 48 bytes that follow from the
// employee number alone, so the same finger can be presented again.
QString DemoFingerPrint(const char *empNum)
{
    quint32 state = 2166136261u;  // FNV-1a of the number seeds a xorshift
    for (const char *c = empNum; *c; ++c)
        state = (state ^ static_cast<quint8>(*c)) * 16777619u;
    QByteArray bytes(48, '\0');
    // Each byte is the top eight bits of a 13/17/5 xorshift step. The same employee number always
    // yields the same 48 bytes.
    for (char &b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<char>(state >> 24);
    }
    return FingerPrintText::Encode(bytes);
}

// Activity codes, the categories that hold them, and the staff.
void SeedStaff(TAdoConnection &con, TDateTime now)
{
    TRowInserter actCodes(con, "ActCodes",
                          {{"ActCode", Text},
                           {"Descriptn", Text},
                           {"ForceLog", Flag},
                           {"TempFlag", Flag},
                           {"LogThis", Flag},
                           {"ReqPermiss", Flag},
                           {"LockedOut", Flag}});
    for (const TActivityCode &a : ActivityCodes)
        actCodes.Insert({Str(a.code), Str(a.description), false, false, true, true, false});
    TRowInserter empCats(con, "EmpCat", {{"Category", Text}, {"Descriptn", Text}});
    for (const TCategory &c : EmployeeCategories)
        empCats.Insert({Str(c.category), Str(c.description)});
    TRowInserter permissions(con, "Permiss", {{"EmpCat", Text}, {"AccessCode", Text}});
    for (const TPermission &p : Permissions)
        permissions.Insert({Str(p.category), Str(p.code)});
    TRowInserter employees(con, "Employee",
                           {{"EmpNum", Text},
                            {"FirstName", Text},
                            {"LastName", Text},
                            {"Category", Text},
                            {"Active", Flag},
                            {"Waiter", Flag},
                            {"DoesDeliveries", Flag},
                            {"Password", Text},
                            {"InvoicePassword", Text},
                            {"DatePasswordChanged", Stamp},
                            {"DateInvoicePasswordChanged", Stamp},
                            {"Date", Stamp},
                            {"HourlyRate", Money},
                            {"KmRate", Money},
                            {"FingerPrint", Text}});
    // Both passwords were last changed three days ago and every employee started 700 days ago. An
    // employee who is not enrolled gets a NULL FingerPrint.
    for (const TStaff &s : Staff)
        employees.Insert({Str(s.empNum), Str(s.firstName), Str(s.lastName), Str(s.category), true, false, s.delivers, s.password,
                          Str(s.invoicePassword), now - 3, now - 3, DateTimes::DayOf(now) - 700, Amount(Cents(s.hourlyCents)),
                          Amount(Cents(s.kmCents)), s.enrolled ? QVariant(DemoFingerPrint(s.empNum)) : QVariant()});
}

// This computer as till 1, with its slip and kitchen printers.
void SeedTill(TAdoConnection &con)
{
    const QString hostName = QSysInfo::machineHostName().toUpper();
    const QString login = qEnvironmentVariable("USER");
    // The till's identity keys TillsLinkPrinters below. An empty host name or login is written as
    // the blank rather than an empty text.
    const qlonglong tillsID =
        TRowInserter(con, "Tills", {{"TillID", Int}, {"[Computer Name]", Text}, {"[HD Serial]", Text}, {"[Login Name]", Text}}, true)
            .Insert({TillNumber, hostName.isEmpty() ? NulString() : hostName, VolumeSerial(), login.isEmpty() ? NulString() : login});
    TRowInserter printers(con, "Printers",
                          {{"Name", Text},
                           {"Category", Int},
                           {"Type", Int},
                           {"Model", Int},
                           {"PageLength", Int},
                           {"PageWidth", Int},
                           {"FooterHeight", Int},
                           {"PrintLateVoucher", Flag},
                           {"ExtendedProductionSlip", Flag}},
                          true);
    TRowInserter tillPrinters(con, "TillsLinkPrinters",
                              {{"fkTillsID", Int},
                               {"fkPrintersID", Int},
                               {"Copies", Int},
                               {"Device", Text},
                               {"DirectToPort", Flag},
                               {"ReportFileName", Text},
                               {"PrintLinePrices", Flag},
                               {"PrintKitchenTotals", Flag}});
    std::vector<qlonglong> printerIDs;
    for (const TPrinter &p : Printers) {
        // Each printer's new identity is collected so the till link and the kitchen item links can
        // refer to it. Every printer gets page length 26 and width 42.
        printerIDs.push_back(printers.Insert({Str(p.name), p.category, p.type, p.model, 26, 42, 0, false, false}));
        // One copy per printer, printed directly to the device port with line prices.
        tillPrinters.Insert({tillsID, printerIDs.back(), 1, Str(p.device), true, NulString(), true, false});
    }
    TRowInserter itemPrinters(con, "PricesLinkPrinters", {{"fkPricesID", Int}, {"fkPrintersID", Int}});
    // Drinks at the bar location get no kitchen printer.
    for (const TMenuItem &m : Menu)
        if (m.location == KitchenLocation)
            itemPrinters.Insert({m.recipe, printerIDs[KitchenPrinter]});
}

// The head office's report groups; "Default" holds the shop's own percentages.
void SeedReportGroups(TAdoConnection &con)
{
    const struct {
        int id;
        const char *description;
        double royalty, advertising;
    } groups[] = {{1, "Default", 6, 5}, {2, "Franchise", 7.5, 4}, {3, "Corporate", 0, 2}};
    // royalty and advertising are written as Float columns, given as plain numbers.
    TRowInserter rows(con, "ReportGroup", {{"ReportGroupID", Int}, {"Description", Text}, {"Royalty", Real}, {"Advertising", Real}});
    for (const auto &g : groups)
        rows.Insert({g.id, Str(g.description), g.royalty, g.advertising});
}

void SeedSettings(TAdoConnection &con)
{
    TSysData settings;
    settings.SetAdoConnection(&con);
    // Global items go under GLOBAL and the till's under its number. UpdateAll then writes what
    // FindOrAdd collected.
    for (const TSetting &s : GlobalSettings)
        settings.FindOrAdd(QStringLiteral("GLOBAL"), Str(s.item), Str(s.value));
    for (const TSetting &s : TillSettings)
        settings.FindOrAdd(QString::number(TillNumber), Str(s.item), s.value ? Str(s.value) : NulString());
    settings.UpdateAll();
}

// The employee's newest shift, 0 when he has none.
qlonglong LatestShift(TAdoConnection &con, const QString &empNum)
{
    TAdoQuery q(&con);
    // The newest Attend row by clock-in time gives the shift's InvoiceLink.
    q.SetSQL(QStringLiteral("SELECT TOP 1 InvoiceLink FROM Attend WHERE EmpNum = :EmpNum ORDER BY InDateTime DESC"));
    q.ParamByName(QStringLiteral("EmpNum")).SetString(empNum);
    q.Open();
    return q.FieldByName(QStringLiteral("InvoiceLink")).AsInteger();
}

}  // namespace

namespace DemoShopParts {

// Keys of the shop that orders refer to, read from the database once.
struct TShopKeys {
    struct TCustomer {
        qlonglong invLink;
        QString notifyName, telephone;
        Currency delivChg;
    };
    struct TEmployee {
        QString empNum;
        Currency hourlyRate, kmRate;
    };
    std::vector<TCustomer> customers;
    std::vector<TEmployee> drivers;
    TEmployee cashier;
    // Written into every order as its CashierLink.
    qlonglong cashierLink = 0;  // the cashier's newest shift
    // Written into every order as its ShiftNum.
    qlonglong tillShift = 0;    // the open shift of till 1

    static TShopKeys Load(TAdoConnection &con);

private:
    void LoadCustomers(TAdoConnection &con);
    void LoadStaff(TAdoConnection &con);
};

TShopKeys TShopKeys::Load(TAdoConnection &con)
{
    TShopKeys keys;
    keys.LoadCustomers(con);
    keys.LoadStaff(con);
    // Both customers and a cashier are needed to build any order, so an unseeded database is
    // rejected here.
    if (keys.customers.empty() || keys.cashier.empNum.isEmpty())
        throw EVxException(QStringLiteral("The database holds no demo shop: seed it first"), QStringLiteral("TDemoShop.Keys"));
    keys.cashierLink = LatestShift(con, keys.cashier.empNum);
    TAdoQuery q(&con);
    // The highest shift number of till 1 that is still active.
    q.SetSQL(QStringLiteral("SELECT TOP 1 SHIFTNUM FROM TILLPOST WHERE TILLID = :TillID AND TILLISACTIVE <> 0 ORDER BY SHIFTNUM DESC"));
    q.ParamByName(QStringLiteral("TillID")).SetInteger(TillNumber);
    q.Open();
    keys.tillShift = q.FieldByName(QStringLiteral("SHIFTNUM")).AsInteger();
    return keys;
}

void TShopKeys::LoadCustomers(TAdoConnection &con)
{
    TAdoQuery q(&con);
    q.SetSQL(QStringLiteral("SELECT Customer.InvLink, Customer.FirstName, Customer.LastName, Customer.Telephone, GridRef.DelivChg "
                            "FROM Customer LEFT JOIN Street ON Customer.StreetLink = Street.ID "
                            "LEFT JOIN GridRef ON Street.GridRefLink = GridRef.ID ORDER BY Customer.InvLink"));
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString name =
            q.FieldByName(QStringLiteral("FirstName")).AsString() + u' ' + q.FieldByName(QStringLiteral("LastName")).AsString();
        // The notify name is first and last name joined by a space and cut to 20 characters.
        customers.push_back({q.FieldByName(QStringLiteral("InvLink")).AsInteger(), name.left(20),
                             q.FieldByName(QStringLiteral("Telephone")).AsString(),
                             q.FieldByName(QStringLiteral("DelivChg")).AsCurrency()});
    }
}

// The active drivers, and the first active cashier, who takes the orders.
void TShopKeys::LoadStaff(TAdoConnection &con)
{
    TAdoQuery q(&con);
    q.SetSQL(QStringLiteral("SELECT EmpNum, HourlyRate, KmRate, DoesDeliveries FROM Employee "
                            "WHERE Active <> 0 AND (DoesDeliveries <> 0 OR Category = :Category) ORDER BY EmpNum"));
    q.ParamByName(QStringLiteral("Category")).SetString(Str(CashierCategory));
    for (q.Open(); !q.Eof(); q.Next()) {
        TEmployee employee{q.FieldByName(QStringLiteral("EmpNum")).AsString(), q.FieldByName(QStringLiteral("HourlyRate")).AsCurrency(),
                           q.FieldByName(QStringLiteral("KmRate")).AsCurrency()};
        if (q.FieldByName(QStringLiteral("DoesDeliveries")).AsBoolean())
            drivers.push_back(employee);
        else if (cashier.empNum.isEmpty())
            cashier = employee;
    }
}

}  // namespace DemoShopParts

using DemoShopParts::TShopKeys;
using DemoShopParts::TShopWriter;

namespace {

// One invoice as a till writes it. Times left unset are written as NULL; an order not
// handed to a driver carries the zero date-time, as the suite's tills write it.
struct TOrder {
    int orderNum = 0;
    TDateTime taken = 0, due = 0;
    std::optional<TDateTime> cooked, toDriver, departed, returned;
    bool closed = false;
    // Must be set before any of the sums below, which read its delivery charge.
    const TShopKeys::TCustomer *customer = nullptr;
    qlonglong cashierLink = 0, driverLink = 0, tillShift = 0;
    QString cashier, driver;
    TBasket basket;

    Currency DelivChg() const { return customer->delivChg; }
    // What the customer pays: the lines plus delivery. VAT is this minus NetOfVat.
    Currency AfterDisc() const { return basket.linesTotal + DelivChg(); }
    Currency NetOfVat() const { return basket.linesExcl + DelivChg(); }  // the delivery charge carries no VAT
};

// One attendance row: a shift of an employee.
struct TShift {
    QString empNum;
    TDateTime in = 0;
    // Set for a finished shift; WriteShift then writes clock-out, hours worked and cashed up.
    std::optional<TDateTime> out;
    Currency hourlyRate, kmRate, cashFloat;
    // A set odoStart marks a driver's shift; odoEnd must only be set together with it.
    std::optional<int> odoStart, odoEnd;
    int orders = 0;
};

}  // namespace

namespace DemoShopParts {

// The till's writers: invoices with their lines, shifts and till shifts, each statement
// prepared once and re-executed for every row.
class TShopWriter {
public:
    // Invoices, Attend, TILLPOST and CASHPOST read back their identities so that other rows can
    // point at them. Line items need none.
    explicit TShopWriter(TAdoConnection &con)
        : m_invoices(con, "Invoices", {{"OrderNum", Int},          {"Date", Stamp},       {"TimeDue", Stamp},
                                       {"TimeStampCooked", Stamp}, {"TimeToDrvr", Stamp}, {"TimeStampDriver", Stamp},
                                       {"DriverReturn", Stamp},    {"TransType", Int},    {"Status", Int},
                                       {"CustLink", Int},          {"CashierLink", Int},  {"Cashier", Text},
                                       {"DriverLink", Int},        {"Driver", Text},      {"ShiftNum", Real},
                                       {"Telephone", Text},        {"NotifyName", Text},  {"Prepared", Text},
                                       {"Completed", Flag},        {"DelivChg", Money},   {"TotalPrice", Money},
                                       {"AfterDisc", Money},       {"NetOVat", Money},    {"Vat", Money},
                                       {"ROUNDING", Real},         {"Cash", Money},       {"Tendered", Money},
                                       {"Change", Money}},
                     true),
          m_lines(con, "LineItem",
                  {{"InvoiceNum", Int},        {"LineNum", Int},   {"ParentLineNum", Int}, {"fkPicklistsID", Int}, {"Date", Stamp},
                   {"TimeStampCooked", Stamp}, {"Code", Text},     {"ItemDesc", Text},     {"Size", Text},         {"Quantity", Real},
                   {"Price", Money},           {"VatExcl", Money}, {"LineVatRate", Real},  {"LineTotal", Money},   {"LineDisc", Money},
                   {"InvDisc", Money},         {"Tag", Text},      {"Mod", Real},          {"DiscCode", Int},      {"DiscSeq", Int},
                   {"GroupID", Int},           {"Grouping", Int},  {"Status", Text},       {"PreVoid", Real},      {"ADCUpload", Flag}}),
          m_shifts(con, "Attend",
                   {{"EmpNum", Text},
                    {"InDateTime", Stamp},
                    {"OutDateTime", Stamp},
                    {"HourlyRate", Money},
                    {"KmRate", Money},
                    {"OdoStart", Int},
                    {"OdoEnd", Int},
                    {"KmsTravlld", Real},
                    {"HrsWorked", Stamp},
                    {"Float", Money},
                    {"OrderCount", Real},
                    {"CashedUp", Flag},
                    {"ClockedOut", Flag},
                    {"OnDelivery", Flag}},
                   true),
          m_tillShifts(con, "TILLPOST", WithTakings({{"TILLID", Int}, {"[DATE]", Stamp}, {"TILLISACTIVE", Flag}, {"FKCASHPOSTID", Int}}),
                       true),
          m_dailyCashups(con, "CASHPOST", WithTakings({{"[DATE]", Stamp}, {"POSTED", Flag}}), true)
    {
    }

    // Returns the new InvoiceNum; rows counts the header and its lines.
    qlonglong WriteOrder(const TOrder &order, long long *rows = nullptr)
    {
        const Currency afterDisc = order.AfterDisc(), netOfVat = order.NetOfVat();
        // Paid with the next ten up.
        const Currency tendered = order.closed ? Cents((afterDisc.Raw() / Currency::Scale / 10 + 1) * 1000) : Currency();
        const qlonglong invoiceNum = m_invoices.Insert({
            order.orderNum,
            order.taken,
            order.due,
            Maybe(order.cooked),
            order.toDriver.value_or(DateTimes::Zero),
            Maybe(order.departed),
            Maybe(order.returned),
            3,
            order.closed ? 1 : 0,
            order.customer->invLink,
            order.cashierLink,
            order.cashier,
            order.driverLink,
            order.driver.isEmpty() ? QVariant() : order.driver,
            order.tillShift,
            order.customer->telephone,
            order.customer->notifyName,
            QStringLiteral("0"),
            order.closed,
            Amount(order.DelivChg()),
            Amount(order.basket.linesTotal),
            Amount(afterDisc),
            Amount(netOfVat),
            Amount(afterDisc - netOfVat),
            0.0,
            Amount(order.closed ? afterDisc : Currency()),
            Amount(tendered),
            Amount(order.closed ? tendered - afterDisc : Currency()),
        });
        int lineNum = 0;
        for (const TLine &line : order.basket.lines) {
            // Lines are numbered from 0 and keep their basket order. Each points at the invoice
            // through the number just returned, which is already known before a held COPY sends
            // the invoice.
            m_lines.Insert({
                invoiceNum,
                lineNum++,
                -1,
                -1,
                order.taken,
                Maybe(order.cooked),
                Str(line.item->code),
                Str(line.item->description),
                TextOrBlank(line.item->size),
                line.quantity,
                Amount(Cents(line.item->priceCents)),
                Amount(line.vatExcl),
                VatRate,
                Amount(line.total),
                Amount(Currency()),
                Amount(Currency()),
                QStringLiteral("N"),
                0.0,
                0,
                0,
                0,
                0,
                QVariant(),
                0.0,
                false,
            });
        }
        if (rows)
            *rows += 1 + lineNum;
        return invoiceNum;
    }

    qlonglong WriteShift(const TShift &shift)
    {
        const bool drives = shift.odoStart.has_value(), closed = shift.out.has_value();
        return m_shifts.Insert({
            shift.empNum,
            shift.in,
            Maybe(shift.out),
            Amount(shift.hourlyRate),
            Amount(shift.kmRate),
            Maybe(shift.odoStart),
            Maybe(shift.odoEnd),
            shift.odoEnd ? QVariant(*shift.odoEnd - *shift.odoStart) : QVariant(),
            closed ? QVariant(*shift.out - shift.in) : QVariant(),
            Amount(shift.cashFloat),
            drives ? QVariant(shift.orders) : QVariant(),
            closed,
            closed,
            false,
        });
    }

    // A till shift with the day's takings, in that daily cash-up (0: none yet); an active
    // one has no takings yet.
    qlonglong WriteTillShift(TDateTime date, bool active, const std::vector<TOrder> &orders = {}, qlonglong dailyCashup = 0)
    {
        // A cash-up ID of 0 is written as NULL, as for an active till shift.
        return m_tillShifts.Insert(QVariantList{TillNumber, date, active, dailyCashup > 0 ? QVariant(dailyCashup) : QVariant()} +
                                   TTakings::Of(orders).Values(active));
    }

    // The shop's cash-up of one day (its date at 12:00), posted, with the day's takings.
    qlonglong WriteDailyCashup(TDateTime day, const std::vector<TOrder> &orders)
    {
        // The cash-up is dated at 12:00 of its day, as DayOf plus half a day.
        return m_dailyCashups.Insert(QVariantList{DateTimes::DayOf(day) + 0.5, true} + TTakings::Of(orders).Values(false));
    }

    // Rows wait for Flush (before each commit) where the engine takes them in bulk.
    void Hold()
    {
        // Each inserter decides for itself whether it can hold. On an engine without COPY, every
        // Insert still writes at once.
        for (TRowInserter *inserter : Inserters())
            inserter->Hold();
    }
    void Flush()
    {
        // Sends the held rows in Inserters() order: invoices before lines, then shifts, till
        // shifts and daily cash-ups.
        for (TRowInserter *inserter : Inserters())
            inserter->Flush();
    }
    void Release()
    {
        for (TRowInserter *inserter : Inserters())
            inserter->Release();
    }

private:
    // Every till shift and daily cash-up starts with a 500.00 float.
    static constexpr Currency Float = Currency::FromUnits(500);
    struct TTakings {
        Currency sales, charges, net;
        // Sums the sales, delivery charges and VAT-free amounts over the orders. No orders gives
        // zero takings.
        static TTakings Of(const std::vector<TOrder> &orders)
        {
            TTakings t;
            for (const TOrder &order : orders) {
                t.sales += order.AfterDisc();
                t.charges += order.DelivChg();
                t.net += order.NetOfVat();
            }
            return t;
        }
        // In the order WithTakings gives them; an active shift has its float but no takings yet.
        QVariantList Values(bool active) const
        {
            const auto amount = [active](Currency a) { return active ? QVariant() : Amount(a); };
            // Cash, TotSales, NetSales and CashupTotal all equal the sales; Vat is sales minus
            // net. For an active shift every value but the float is NULL.
            return {Amount(Float),   amount(sales),       amount(sales), amount(sales),
                    amount(charges), amount(sales - net), amount(net),   amount(sales)};
        }
    };

    // A till shift and a daily cash-up carry the same takings.
    static std::vector<TColumn> WithTakings(std::vector<TColumn> columns)
    {
        // Appends the eight money columns in the order TTakings::Values gives its values.
        for (const char *name : {"Float", "Cash", "TotSales", "NetSales", "DelivChg", "Vat", "NetoVat", "CashupTotal"})
            columns.push_back({name, Money});
        return columns;
    }

    std::array<TRowInserter *, 5> Inserters() { return {&m_invoices, &m_lines, &m_shifts, &m_tillShifts, &m_dailyCashups}; }

    TRowInserter m_invoices, m_lines, m_shifts, m_tillShifts, m_dailyCashups;
};

}  // namespace DemoShopParts

// ---- TDemoShop

TDemoShop::TDemoShop(TAdoConnection &connection) : m_con(connection), m_random(QRandomGenerator::global()->generate()) {}

// Defined here, where TShopKeys and TShopWriter are complete types, so the unique_ptr members can
// destroy them.
TDemoShop::~TDemoShop() = default;

const TShopKeys &TDemoShop::Keys()
{
    // Loaded once and reused; Seed drops the copy so the keys are read again from the new rows.
    if (!m_keys)
        m_keys = std::make_unique<TShopKeys>(TShopKeys::Load(m_con));
    return *m_keys;
}

TShopWriter &TDemoShop::Writer()
{
    // The statements are prepared on first use only.
    if (!m_writer)
        m_writer = std::make_unique<TShopWriter>(m_con);
    return *m_writer;
}

int TDemoShop::NextOrderNum(TDateTime now)
{
    TAdoQuery q(&m_con);
    // The highest order number since the current trading day started, plus one.
    q.SetSQL(QStringLiteral("SELECT MAX(OrderNum) AS LastOrder FROM Invoices WHERE Date >= :DayStart"));
    q.ParamByName(QStringLiteral("DayStart")).SetDateTime(TradingDayStart(now));
    q.Open();
    return static_cast<int>(q.FieldByName(QStringLiteral("LastOrder")).AsInteger()) + 1;
}

void TDemoShop::Seed()
{
    {
        TAdoQuery q(&m_con);
        q.SetSQL(QStringLiteral("SELECT TOP 1 EmpNum FROM Employee"));
        q.Open();
        // Any Employee row counts as an existing shop.
        if (!q.IsEmpty())
            throw EVxException(QStringLiteral("The database already holds a shop"), QStringLiteral("TDemoShop.Seed"));
    }
    // Keys read before seeding would describe the old contents.
    m_keys.reset();

    const TDateTime now = DateTimes::Now();
    // Addresses and the menu come first because orders need customers and items. Staff and the
    // till come before the shifts and orders that refer to them.
    SeedAddresses(m_con, now);
    SeedMenu(m_con);
    SeedStaff(m_con, now);
    SeedTill(m_con);
    SeedSettings(m_con);
    SeedReportGroups(m_con);
    OpenTodaysShifts(now);
    WriteOpenOrders();
}

// The cashier, some drivers and till 1, at work since the morning.
void TDemoShop::OpenTodaysShifts(TDateTime now)
{
    const TDateTime dayStart = TradingDayStart(now);
    // Opened three hours ago, but not before one minute after the trading day began and never
    // after now. At 14:00 that gives 11:00; at 06:00 it gives 05:01.
    const TDateTime opened = std::min(now, std::max(dayStart + Minute, now - 3.0 / 24));
    TShopWriter &writer = Writer();
    int onShift = 0;
    for (const TStaff &s : Staff) {
        const bool cashier = qstrcmp(s.category, CashierCategory) == 0;
        // onShift only counts staff who deliver, so the cashier and the first two drivers in Staff
        // get a shift, and the manager is skipped.
        if (!cashier && !(s.delivers && onShift++ < DriversOnShift))
            continue;
        // Drivers start with a 200.00 float and the cashier with none.
        TShift shift{Str(s.empNum), opened, {}, Cents(s.hourlyCents), Cents(s.kmCents), Cents(s.delivers ? 20000 : 0), {}, {}, 0};
        if (s.delivers)
            shift.odoStart = m_random.bounded(30000, 120000);
        writer.WriteShift(shift);
    }
    // Till 1 is opened at the same time and stays active, with no takings.
    writer.WriteTillShift(opened, true);
}

// About eight unassigned deliveries due from 20 minutes ago to 40 minutes ahead, most of
// them cooked, and two already handed to the first driver.
void TDemoShop::WriteOpenOrders()
{
    const TShopKeys &keys = Keys();
    const TDateTime now = DateTimes::Now();
    std::vector<TOrder> orders;
    constexpr int Unassigned = 8, Assigned = 2;
    for (int i = 0; i < Unassigned + Assigned; ++i) {
        TOrder order;
        // Every third customer, wrapping around the list. Load has already rejected an empty list.
        order.customer = &keys.customers[static_cast<size_t>(i * 3) % keys.customers.size()];
        order.basket = TBasket::Fill(m_random, 2, 4);
        if (i < Unassigned) {
            // The eight due times step evenly by 60/7 minutes, about 8.6, from 20 minutes ago to
            // 40 minutes ahead.
            order.due = now + (-20 + i * 60.0 / (Unassigned - 1)) * Minute;
            // Taken 35 to 49 minutes before it is due, but no later than two minutes ago.
            order.taken = std::min(now - 2 * Minute, order.due - m_random.bounded(35, 50) * Minute);
            // All but the last two unassigned orders are cooked, 15 to 21 minutes after being
            // taken and no later than a minute ago.
            if (i < Unassigned - 2)
                order.cooked = std::min(now - Minute, order.taken + m_random.bounded(15, 22) * Minute);
        } else {
            // The two assigned orders, i equal to 8 and 9, are due in 13 and 14 minutes and were
            // handed over 2 and 3 minutes ago.
            order.due = now + (5 + i) * Minute;
            order.taken = order.due - 40 * Minute;
            order.cooked = order.taken + 20 * Minute;
            order.toDriver = now - (i - Unassigned + 2) * Minute;
            order.driver = keys.drivers.empty() ? QString() : keys.drivers.front().empNum;
        }
        order.cashier = keys.cashier.empNum;
        order.cashierLink = keys.cashierLink;
        order.tillShift = keys.tillShift;
        orders.push_back(std::move(order));
    }
    // All assigned orders go to the first driver and point at that driver's newest shift.
    const qlonglong driverLink = keys.drivers.empty() ? 0 : LatestShift(m_con, keys.drivers.front().empNum);
    for (TOrder &order : orders)
        if (order.toDriver)
            order.driverLink = driverLink;
    // Sorted by time taken, so order numbers rise in the order the orders came in.
    std::sort(orders.begin(), orders.end(), [](const TOrder &a, const TOrder &b) { return a.taken < b.taken; });
    int orderNum = NextOrderNum(now);
    for (TOrder &order : orders) {
        order.orderNum = orderNum++;
        Writer().WriteOrder(order);
    }
}

int TDemoShop::WriteOrder(TDateTime due)
{
    const TShopKeys &keys = Keys();
    const TDateTime now = DateTimes::Now();
    TOrder order;
    // A random customer and one to four lines, taken now and not yet cooked.
    order.customer = &keys.customers[static_cast<size_t>(m_random.bounded(static_cast<int>(keys.customers.size())))];
    order.basket = TBasket::Fill(m_random, 1, 4);
    order.taken = now;
    order.due = due;
    order.cashier = keys.cashier.empNum;
    order.cashierLink = keys.cashierLink;
    order.tillShift = keys.tillShift;
    TTransactionScope transaction(m_con);
    // Read inside the same transaction as the insert that uses it.
    order.orderNum = NextOrderNum(now);
    const qlonglong invoiceNum = Writer().WriteOrder(order);
    transaction.Commit();
    // The new InvoiceNum, narrowed to int.
    return static_cast<int>(invoiceNum);
}

int TDemoShop::CookOrders(TDateTime takenBefore)
{
    TAdoCommand cook(&m_con);
    // Only open deliveries not yet cooked and taken no later than takenBefore are stamped with the
    // current time. Execute's result is returned as the count.
    cook.SetCommandText(QStringLiteral("UPDATE Invoices SET TimeStampCooked = :Cooked "
                                       "WHERE Status = 0 AND TransType = 3 AND TimeStampCooked IS NULL AND Date <= :TakenBefore"));
    cook.ParamByName(QStringLiteral("Cooked")).SetDateTime(DateTimes::Now());
    cook.ParamByName(QStringLiteral("TakenBefore")).SetDateTime(takenBefore);
    return cook.Execute();
}

long long TDemoShop::WriteHistory(int days, int invoicesPerDay)
{
    // No days or no invoices writes nothing.
    if (days < 1 || invoicesPerDay < 1)
        return 0;
    const TShopKeys &keys = Keys();
    // Orders are shared out among the drivers by modulo, so at least one is needed.
    if (keys.drivers.empty())
        throw EVxException(QStringLiteral("The demo shop has no drivers"), QStringLiteral("TDemoShop.WriteHistory"));
    const TDateTime today = DateTimes::DayOf(TradingDayStart(DateTimes::Now()));
    long long rows = 0;
    // A day's rows go to a server in one COPY a table, in the day's transaction.
    TShopWriter &writer = Writer();
    writer.Hold();
    // Runs on every exit, an exception included, dropping rows held for a day whose transaction
    // rolled back.
    const auto release = qScopeGuard([&writer] { writer.Release(); });
    // Oldest day first, ending with yesterday, each day in its own transaction.
    for (int back = days; back >= 1; --back) {
        TTransactionScope transaction(m_con);
        rows += WriteTradingDay(today - back, invoicesPerDay);
        // Held rows must reach the server before the commit to be part of that day's transaction.
        writer.Flush();
        transaction.Commit();
    }
    return rows;
}

// One past trading day: the staff's shifts, the till's shift with its takings, and the
// day's deliveries, each handed to a driver, taken out and brought back.
long long TDemoShop::WriteTradingDay(TDateTime day, int invoices)
{
    const TShopKeys &keys = Keys();
    const size_t drivers = keys.drivers.size();
    // Orders from 11:00 to 21:30, so the last driver is back before the shifts end.
    const TDateTime opening = day + DateTimes::EncodeTime(11, 0), span = 10.5 / 24;
    // Each order is closed, and its order number counts from 1 within the day.
    std::vector<TOrder> orders(static_cast<size_t>(invoices));
    for (int i = 0; i < invoices; ++i) {
        TOrder &order = orders[static_cast<size_t>(i)];
        order.orderNum = i + 1;
        order.closed = true;
        order.customer = &keys.customers[m_random.bounded(static_cast<quint32>(keys.customers.size()))];
        order.basket = TBasket::Fill(m_random, 1, 4);
        // The 10.5 hours are cut into equal slots, one per order, with a random point in each. At
        // 42 invoices every slot is 15 minutes, and order 0 falls between 11:00 and 11:15.
        order.taken = opening + (i + m_random.generateDouble()) * span / invoices;
        order.due = order.taken + m_random.bounded(35, 50) * Minute;
        order.cooked = order.taken + m_random.bounded(15, 25) * Minute;
        order.toDriver = *order.cooked + m_random.bounded(1, 6) * Minute;
        order.departed = *order.toDriver + m_random.bounded(1, 5) * Minute;
        // The steps after taking add at most 24, 5, 4 and 39 minutes. The last order, taken by
        // 21:30, is therefore back by 22:42, before the 22:45 clock-out.
        order.returned = *order.departed + m_random.bounded(15, 40) * Minute;
        // Drivers take turns by order index.
        order.driver = keys.drivers[static_cast<size_t>(i) % drivers].empNum;
        order.cashier = keys.cashier.empNum;
    }

    long long rows = 0;
    const TDateTime in = day + DateTimes::EncodeTime(10, 30), out = day + DateTimes::EncodeTime(22, 45);
    // The cashier's shift has no km rate and no odometer, so it gets no order count.
    const qlonglong cashierLink = Writer().WriteShift({keys.cashier.empNum, in, out, keys.cashier.hourlyRate, {}, {}, {}, {}, 0});
    std::vector<qlonglong> driverLinks;
    for (size_t d = 0; d < drivers; ++d) {
        const int odoStart = m_random.bounded(30000, 120000);
        // Counts the indexes i with i % drivers == d. With 10 orders and 4 drivers that gives 3,
        // 3, 2 and 2.
        const int carried = static_cast<int>((static_cast<size_t>(invoices) + drivers - 1 - d) / drivers);
        const TShopKeys::TEmployee &driver = keys.drivers[d];
        driverLinks.push_back(Writer().WriteShift(
            {driver.empNum, in, out, driver.hourlyRate, driver.kmRate, Cents(20000), odoStart, odoStart + 40 + 4 * carried, carried}));
    }
    // Written before the till shift so its identity can fill the till shift's cash-up link.
    const qlonglong dailyCashup = Writer().WriteDailyCashup(day, orders);
    // The day's till shift is dated 23:00 and is no longer active.
    const qlonglong tillShift = Writer().WriteTillShift(day + DateTimes::EncodeTime(23, 0), false, orders, dailyCashup);
    // The cashier's shift, one shift per driver, the daily cash-up and the till shift.
    rows += 3 + static_cast<long long>(drivers);
    for (size_t i = 0; i < orders.size(); ++i) {
        TOrder &order = orders[i];
        order.cashierLink = cashierLink;
        // Same round-robin as the driver chosen above, so each order links to its own driver's
        // shift.
        order.driverLink = driverLinks[i % drivers];
        order.tillShift = tillShift;
        Writer().WriteOrder(order, &rows);
    }
    return rows;
}
