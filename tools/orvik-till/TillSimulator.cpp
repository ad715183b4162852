/*
 * Runs the till simulator's commands on one connection, which Connect must open before any other
 * call. When Open finds no database, the initialiser builds the tables and seeds the demo shop,
 * and m_created records this so that Seed does nothing later. Orders, History and Enrol first
 * check that the tables exist. Orders writes each order as three steps, each run by Persist, which
 * retries database errors once a second until giveUpSeconds have passed. Output goes to the stream
 * given at construction; errors are thrown to the caller.
 */
#include "TillSimulator.h"

#include "base/clsEVxException.h"
#include "data/DemoShop.h"
#include "data/Schema.h"
#include "fingerprint/FingerprintEnrolment.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <chrono>
#include <thread>

namespace {
// TDateTime counts in days, so one minute is 1/1440 of a day.
constexpr TDateTime Minute = 1.0 / 1440.0;
// Orders taken this long ago leave the kitchen, so the board can hand them out.
constexpr TDateTime CookingTime = 15 * Minute;
}  // namespace

void TTillSimulator::Connect(const QString &connectionString)
{
    m_con.SetConnectionString(connectionString);
    // Set before Open so that it can run during Open; m_created feeds the message below and lets
    // Seed skip a database it has already filled.
    m_con.SetNewDatabaseInitialiser([this](TAdoConnection &c) {
        Schema::Create(c);
        TDemoShop(c).Seed();
        m_created = true;
    });
    try {
        m_con.Open();
    } catch (const EDatabaseError &e) {
        // The type stays EDatabaseError, so callers that catch it still do, and the message is
        // prefixed.
        throw EDatabaseError(QStringLiteral("cannot open the database: ") + e.Message());
    }
    if (m_created)
        m_out << "Created " << TConnectionString::Parse(connectionString).DataSource() << " with the demo shop" << Qt::endl;
}

void TTillSimulator::RequireTables()
{
    if (!Schema::Exists(m_con))
        throw EVxException(QStringLiteral("the database has no Orvik tables: run \"orvik-till seed\" first"),
                           QStringLiteral("TTillSimulator"));
}

void TTillSimulator::Seed()
{
    // A database created by Connect was already seeded by the initialiser.
    if (m_created)
        return;
    m_con.BeginTransaction();
    // Any exception rolls back whatever transaction is open and is thrown again.
    try {
        if (!Schema::Exists(m_con)) {
            Schema::Create(m_con);
        } else if (m_con.Engine() == TEngine::PostgreSQL) {
            // A suite database made elsewhere gets the board's change notices, whether or not
            // the demo shop can go into it.
            Schema::InstallChangeNotices(m_con);
            // The change notices are committed on their own, so they stay even when the seed that
            // follows fails and is rolled back.
            m_con.Commit();
            m_out << "Installed the change notices" << Qt::endl;
            m_con.BeginTransaction();
        }
        TDemoShop(m_con).Seed();
        m_con.Commit();
    } catch (...) {
        m_con.Rollback();
        throw;
    }
    m_out << "Seeded the demo shop" << Qt::endl;
}

void TTillSimulator::Orders(double everySeconds, int count, int giveUpSeconds)
{
    RequireTables();
    TDemoShop shop(m_con);
    // With count 0 the condition is always true, so the loop runs until the process is stopped;
    // count 3 writes orders 0, 1 and 2.
    for (int written = 0; count == 0 || written < count; ++written) {
        // The sleep comes only between orders, so the first is written at once; everySeconds 2.5
        // sleeps 2500 ms.
        if (written > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(qRound64(everySeconds * 1000)));
        int invoiceNum = 0;
        // Each step is one transaction: a failed one left nothing behind to write twice.
        Persist([&] { shop.CookOrders(DateTimes::Now() - CookingTime); }, giveUpSeconds);
        // bounded(20, 51) excludes 51, so the order is due 20 to 50 minutes ahead. invoiceNum is
        // captured by reference, so the printing step below reads the number this step set.
        Persist([&] { invoiceNum = shop.WriteOrder(DateTimes::Now() + QRandomGenerator::global()->bounded(20, 51) * Minute); },
                giveUpSeconds);
        // Reading the order back is retried too, because it can meet the same database errors as
        // writing it.
        Persist([&] { PrintOrder(invoiceNum); }, giveUpSeconds);
    }
}

void TTillSimulator::Persist(const std::function<void()> &step, int giveUpSeconds)
{
    // The clock starts at the first attempt and includes the one-second sleeps. With giveUpSeconds
    // 60, the first failure at or after 60 000 ms is thrown; with 0, the first failure is thrown
    // at once.
    QElapsedTimer failing;
    failing.start();
    for (;;) {
        try {
            step();
            return;
        } catch (const EDatabaseError &e) {
            // The 1000LL makes the multiplication 64-bit, so a large giveUpSeconds cannot overflow
            // int.
            if (failing.elapsed() >= giveUpSeconds * 1000LL)
                throw EDatabaseError(QStringLiteral("gave up after %1 s: ").arg(giveUpSeconds) + e.Message());
            QTextStream(stderr) << "orvik-till: " << e.Message().simplified() << " (trying again)" << Qt::endl;
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
}

void TTillSimulator::PrintOrder(int invoiceNum)
{
    TAdoQuery q(&m_con);
    q.SetSQL(QStringLiteral("SELECT OrderNum, NotifyName, TimeDue, AfterDisc, "
                            "(SELECT COUNT(*) FROM LineItem WHERE LineItem.InvoiceNum = Invoices.InvoiceNum) AS LineCount "
                            "FROM Invoices WHERE InvoiceNum = :InvoiceNum"));
    // The line count comes from a correlated subquery, so one query reads the invoice and how many
    // LineItem rows it has; the fields are read from the first row.
    q.ParamByName(QStringLiteral("InvoiceNum")).SetInteger(invoiceNum);
    q.Open();
    m_out << "Order " << q.FieldByName(QStringLiteral("OrderNum")).AsInteger() << " (invoice " << invoiceNum << ") for "
          << q.FieldByName(QStringLiteral("NotifyName")).AsString() << ", due "
          << DateTimes::ToQDateTime(q.FieldByName(QStringLiteral("TimeDue")).AsDateTime()).toString(QStringLiteral("HH:mm")) << ", "
          << q.FieldByName(QStringLiteral("LineCount")).AsInteger() << " lines, "
          << q.FieldByName(QStringLiteral("AfterDisc")).AsCurrency().ToString(2) << Qt::endl;
}

void TTillSimulator::History(int days, int perDay)
{
    RequireTables();
    QElapsedTimer timer;
    timer.start();
    const long long rows = TDemoShop(m_con).WriteHistory(days, perDay);
    // Elapsed time is clamped to at least 1 ms so the rate never divides by zero: 240 rows in 0 ms
    // prints "0.0 s (240000 rows/s)".
    const double seconds = std::max<qint64>(timer.elapsed(), 1) / 1000.0;
    m_out << "Wrote " << rows << " rows over " << days << " trading days in " << QString::number(seconds, 'f', 1) << " s ("
          << qRound64(rows / seconds) << " rows/s)" << Qt::endl;
}

void TTillSimulator::Enrol(const QString &empNum, TFingerprintEnroller &reader)
{
    // The template is stored in the suite's tables, so they must exist before the reader is used.
    RequireTables();
    EnrolFingerprint(m_con, reader, empNum, m_out);
}
