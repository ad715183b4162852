/*
 * Checks WriteTimingLog, which writes a time-stamped line to a log file only when the global
 * OrvikSettings is set and this till's LogTimes setting is on, and checks where TimingLogFile puts
 * the log. The fixture registers till 7, loads its settings, puts them into the global
 * OrvikSettings and fixes the clock so that each line's stamp is known. TearDown restores the
 * clock and the previous global, so later tests see what they had before.
 */
#include "records/modTimingLog.h"
#include "records/clsOrvikSettings.h"
#include "support/EngineFixture.h"

#include <QFile>
#include <QTemporaryDir>

class TimingLogTest : public TDatabaseTest {
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        con.Exec(QStringLiteral("INSERT INTO Tills (TillID) VALUES (7)"));
        settings.SetAdoConnection(&con);
        settings.Load(7);
        m_previous = OrvikSettings;
        OrvikSettings = &settings;
        // The fixed clock adds 250 milliseconds, so every entry carries the same stamp ending in
        // .250.
        DateTimes::SetClock([] { return DateTimes::EncodeDateTime(2024, 3, 5, 18, 30, 7) + DateTimes::EncodeTime(0, 0, 0, 250); });
    }
    void TearDown() override
    {
        DateTimes::SetClock({});
        OrvikSettings = m_previous;
        TDatabaseTest::TearDown();
    }
    void SetLogTimes(bool on) { settings.ThisTill().LogTimes->SetAsBoolean(on); }
    QString LogFile() const { return m_dir.filePath(QStringLiteral("logs/OrvikLogging.txt")); }
    QByteArray Logged() const
    {
        QFile file(LogFile());
        // A missing file reads as "(no file)", so a failed comparison shows a readable reason
        // instead of empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }

    TOrvikSettings settings;
    QTemporaryDir m_dir;

private:
    TOrvikSettings *m_previous = nullptr;
};
TRELVO_ENGINE_TEST_SUITE(TimingLogTest);

TEST_P(TimingLogTest, WithLogTimesOffNoFileIsMade)
{
    SetLogTimes(false);
    WriteTimingLog(QStringLiteral("Printed invoice 12"), LogFile());
    EXPECT_FALSE(QFile::exists(LogFile()));
}

TEST_P(TimingLogTest, WithLogTimesOnEachEntryIsALineWithItsTime)
{
    SetLogTimes(true);
    WriteTimingLog(QStringLiteral("Printed invoice 12"), LogFile());
    WriteTimingLog(QStringLiteral("Printed invoice 13"), LogFile());
    // Each line is the stamp with milliseconds, a space, the text and a newline. The second call
    // appends to the file instead of replacing it.
    EXPECT_EQ(Logged(), QByteArray("2024-03-05 18:30:07.250 Printed invoice 12\n"
                                   "2024-03-05 18:30:07.250 Printed invoice 13\n"));
}

TEST_P(TimingLogTest, WithoutSettingsNothingIsLogged)
{
    SetLogTimes(true);
    // The till's setting is on, but with no global settings object the call writes nothing.
    OrvikSettings = nullptr;
    WriteTimingLog(QStringLiteral("Printed invoice 12"), LogFile());
    EXPECT_FALSE(QFile::exists(LogFile()));
}

TEST_P(TimingLogTest, AFileThatCannotBeWrittenRaisesAnInputOutputError)
{
    SetLogTimes(true);
    // The temporary folder itself is given as the file, so it cannot be opened for writing and
    // EInOutError is raised.
    EXPECT_THROW(WriteTimingLog(QStringLiteral("Printed invoice 12"), m_dir.path()), EInOutError);
}

TEST(TimingLog, TheLogLivesWhereTheSuiteKeepsItsData)
{
#ifdef Q_OS_WIN
    // On Windows the log is a fixed file at the root of drive C. Elsewhere it sits in the suite's
    // data folder.
    EXPECT_EQ(TimingLogFile(), QStringLiteral("C:\\OrvikLogging.txt"));
#else
    EXPECT_EQ(TimingLogFile(), OrvikDataFolder() + QStringLiteral("/OrvikLogging.txt"));
    EXPECT_TRUE(OrvikDataFolder().endsWith(QStringLiteral("/Tessaron/Orvik")));
#endif
}
