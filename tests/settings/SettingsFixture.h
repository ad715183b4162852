/*
 * Builds the shop that the settings editor tests run against: two registered tills, a settings
 * object on the shared connection, and editor hooks that the tests answer in place of a user. The
 * ChooseTill hook hands out the answers queued in tillChoices, in order, and fails the test when
 * the queue is empty. TearDown fails the test when answers are left over, so each test must queue
 * exactly the choices it triggers. The helpers write tills, printers, links and single SysData
 * keys by plain SQL and read them back as text, so tests can set up and check the database without
 * going through the editor.
 */
#pragma once

#include "records/clsOrvikSettings.h"
#include "settings/SettingsEditorHooks.h"
#include "support/EngineFixture.h"

#include <QMap>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

// A shop with this program running as till 1 (registered after a till of another number,
// so that Tills row keys and till numbers differ), its settings loaded as at start-up.
class TSettingsFixture : public TDatabaseTest {
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddTill(9, "SPARE");
        AddTill(1, "COUNTER");
        settings.SetAdoConnection(&con);
        // The editor's report list is read from this temporary folder only.
        hooks.ReportFolders = {reportDir.path()};
        hooks.ChooseTill = [this] {
            if (tillChoices.empty()) {
                ADD_FAILURE() << "the till list was not expected";
                // Throwing stops the editor's action, so a test cannot carry on with an invented
                // till choice.
                throw std::runtime_error("unexpected till list");
            }
            const TTillChoice choice = tillChoices.front();
            tillChoices.pop_front();
            return choice;
        };
        hooks.ReportAs = [this](const QString &title, const QString &raisedIn) {
            // Each report is kept as "title at raisedIn", the form the failing-save test compares
            // against.
            reportedAs.append(title + QStringLiteral(" at ") + raisedIn);
        };
    }
    void TearDown() override
    {
        // A queued choice left unused means the editor never asked for it.
        EXPECT_TRUE(tillChoices.empty()) << "a till choice was left unused";
        TDatabaseTest::TearDown();
    }

    // Registers a till and returns its Tills row key.
    int AddTill(int tillNumber, const char *computer)
    {
        TAdoCommand cmd(&con);
        cmd.SetCommandText(QStringLiteral("INSERT INTO Tills (TillID, [Computer Name]) VALUES (:TillID, :Name)"));
        cmd.ParamByName(QStringLiteral("TillID")).SetInteger(tillNumber);
        cmd.ParamByName(QStringLiteral("Name")).SetString(QString::fromLatin1(computer));
        cmd.Execute();
        // The insert does not return the key, so it is read back by till number.
        return TillsID(tillNumber);
    }
    int TillsID(int tillNumber)
    {
        return static_cast<int>(Scalar(QStringLiteral("SELECT TillsID FROM Tills WHERE TillID = %1").arg(tillNumber)));
    }
    void Store(const QString &sysClass, const char *item, const QString &value)
    {
        TSysData rows;
        rows.SetAdoConnection(&con);
        // The row is marked, so UpdateAll writes it whether FindOrAdd found it or added it.
        rows.FindOrAdd(sysClass, QString::fromLatin1(item), value)->SetModified(true);
        rows.UpdateAll();
    }
    // Every stored key of a class with "Value|Value2", the one-NUL empty text shown empty.
    QMap<QString, QString> Stored(const QString &sysClass)
    {
        TSysData rows;
        rows.SetAdoConnection(&con);
        rows.LoadClass(sysClass);
        QMap<QString, QString> values;
        for (int i = 0; i < rows.Count(); ++i)
            if (rows.Items(i)->Class() == sysClass)
                values.insert(rows.Items(i)->Item(), Shown(rows.Items(i)->Value()) + u'|' + Shown(rows.Items(i)->Value2()));
        return values;
    }
    // With the NUL text shown as empty, a key holding only the Value "5" reads as "5|".
    static QString Shown(const QString &stored) { return stored == NulString() ? QString() : stored; }
    int AddPrinter(const char *name, int category)
    {
        TAdoCommand cmd(&con);
        cmd.SetCommandText(QStringLiteral("INSERT INTO Printers (Name, Category, Type, Model, PageLength, PageWidth, FooterHeight, "
                                          "PrintLateVoucher, ExtendedProductionSlip) VALUES (:Name, :Category, 1, 0, 26, 42, 0, 0, 0)"));
        cmd.ParamByName(QStringLiteral("Name")).SetString(QString::fromLatin1(name));
        cmd.ParamByName(QStringLiteral("Category")).SetInteger(category);
        cmd.Execute();
        // The highest key is taken as the printer just inserted.
        return static_cast<int>(Scalar(QStringLiteral("SELECT MAX(PrintersID) FROM Printers")));
    }
    void Link(int tillNumber, int printersID, const QString &reportFile = QString())
    {
        TAdoCommand cmd(&con);
        cmd.SetCommandText(
            QStringLiteral("INSERT INTO TillsLinkPrinters (fkTillsID, fkPrintersID, Copies, Device, DirectToPort, "
                           "ReportFileName, PrintLinePrices, PrintKitchenTotals) VALUES (:Till, :Printer, 1, 'LPT1', 0, :Report, 0, 0)"));
        // Links store the till's row key, so the till number is turned into that key first.
        cmd.ParamByName(QStringLiteral("Till")).SetInteger(TillsID(tillNumber));
        cmd.ParamByName(QStringLiteral("Printer")).SetInteger(printersID);
        // With the default empty report, no template is stored for the link.
        cmd.ParamByName(QStringLiteral("Report")).SetString(reportFile);
        cmd.Execute();
    }
    int Links(int tillNumber)
    {
        return static_cast<int>(
            Scalar(QStringLiteral("SELECT COUNT(*) FROM TillsLinkPrinters WHERE fkTillsID = %1").arg(TillsID(tillNumber))));
    }
    // Stores the shop's keys with their defaults, so that closing asks nothing.
    void StoreShopDefaults()
    {
        TOrvikGlobalSettings global;
        global.SetAdoConnection(&con);
        global.Load();
        global.UpdateAll();
    }

    TOrvikSettings settings;
    TSettingsEditorHooks hooks;
    QTemporaryDir reportDir;
    std::deque<TTillChoice> tillChoices;
    QStringList reportedAs;
};
