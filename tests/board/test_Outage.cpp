#include "board/DispatchBoard.h"
#include "data/DemoShop.h"
#include "data/Schema.h"
#include "support/StrictPrompts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A PostgreSQL server of its own on the port the test command gives, stopped and started
// under a running board without disturbing the server the other tests share.
class TOwnCluster {
public:
    explicit TOwnCluster(int port) : m_port(port) {}
    ~TOwnCluster() { Run(QStringLiteral("stop")); }
    QString Start() { return Run(QStringLiteral("start")).trimmed(); }
    void Stop() { Run(QStringLiteral("stop")); }

private:
    QString Run(const QString &command)
    {
        QProcess script;
        script.start(QStringLiteral("bash"),
                     {QStringLiteral(TRELVO_SCRIPTS "/pg-test-cluster.sh"), command, m_dir.path(), QString::number(m_port)});
        script.waitForFinished(120'000);
        if (script.exitCode() != 0)
            ADD_FAILURE() << "pg-test-cluster.sh " << command.toStdString() << ": " << script.readAllStandardError().toStdString();
        return QString::fromUtf8(script.readAllStandardOutput());
    }

    QTemporaryDir m_dir;
    int m_port;
};

qlonglong Count(TAdoConnection &con, const QString &sql)
{
    TParameters none;
    TResultSet rs;
    con.Run(sql, none, &rs);
    return rs.rows.front().value(0).toLongLong();
}

const QString OpenOrders = QStringLiteral(
    "SELECT COUNT(*) FROM Invoices WHERE (TimeToDrvr IS NULL OR TimeToDrvr <= '1899-12-30') AND Status = 0 AND TransType = 3");
const QString AssignedOrders = QStringLiteral("SELECT COUNT(*) FROM Invoices WHERE TimeToDrvr > '1899-12-30'");

// The reason after "Reason: " in a failure text, up to its next line.
QString ReasonIn(const QString &text)
{
    const int at = text.indexOf(QStringLiteral("Reason: "));
    return at < 0 ? QString() : text.mid(at + 8).section(u'\r', 0, 0).trimmed();
}

}  // namespace

TEST(Outage, TheBoardComesBackWithinOneRefreshOfTheServerAndNothingIsAssignedMeanwhile)
{
    const int port = qEnvironmentVariableIntValue("TRELVO_TEST_PG_OUTAGE_PORT");
    if (port <= 0) {
        if (!qEnvironmentVariable("CI").isEmpty())
            FAIL() << "TRELVO_TEST_PG_OUTAGE_PORT is not set: the test command gives this test a port for a server of its own";
        GTEST_SKIP() << "TRELVO_TEST_PG_OUTAGE_PORT not set";
    }
    TOwnCluster cluster(port);
    TAdoConnection con;
    con.SetConnectionString(cluster.Start());
    con.Open();
    Schema::Create(con);
    TDemoShop(con).Seed();
    const qlonglong open = Count(con, OpenOrders), assigned = Count(con, AssignedOrders);
    ASSERT_GT(open, 1);

    TDispatchBoard board(con, TBoardSettings{});
    board.FormShow();
    ASSERT_EQ(qlonglong(board.Model().Rows().size()), open);
    board.MarkRecord();  // the first order is tagged and kept through the outage

    cluster.Stop();
    {
        TStrictPrompts prompts;
        // One box per refresh, each naming the engine's reason: first the connection that
        // died under the statement, then the server refusing a new one.
        for (int refresh = 0; refresh < 2; ++refresh) {
            prompts.ExpectMessage(QStringLiteral("Failed to refresh invoices being prepared\rReason: "));
            board.timerRefreshDataTimer();
            EXPECT_TRUE(board.Model().Rows().empty());
            EXPECT_FALSE(ReasonIn(prompts.Asked().back()).isEmpty()) << prompts.Asked().back().toStdString();
        }
        EXPECT_TRUE(con.Lost());

        // A driver's password during the outage fails with its reason and assigns nothing.
        prompts.ExpectPassword(QStringLiteral("Enter Driver Password"), QStringLiteral("1111"));
        prompts.ExpectMessage(QStringLiteral("Orvik failed to get the employee password\rReason: "));
        board.AssignTaggedInvoices();
        EXPECT_FALSE(ReasonIn(prompts.Asked().back()).isEmpty()) << prompts.Asked().back().toStdString();
    }

    cluster.Start();
    TStrictPrompts none;
    board.timerRefreshDataTimer();
    EXPECT_EQ(qlonglong(board.Model().Rows().size()), open) << "back within one refresh";
    EXPECT_FALSE(con.Lost());
    EXPECT_EQ(Count(con, AssignedOrders), assigned) << "nothing was assigned during the outage";

    // Listening again on the new connection: a till's order arrives by its notice alone.
    board.StartRefreshing();
    board.timerRefreshData.stop();
    TAdoConnection till;
    till.SetConnectionString(con.ConnectionString());
    till.Open();
    TDemoShop(till).WriteOrder(DateTimes::Now() + 0.02);
    QElapsedTimer waited;
    waited.start();
    while (qlonglong(board.Model().Rows().size()) == open && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(qlonglong(board.Model().Rows().size()), open + 1) << "the new order is noticed after the reconnection";
}
