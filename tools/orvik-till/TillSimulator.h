#pragma once

#include "data/AdoObjects.h"

class TDemoShop;

#include <QTextStream>
#include <functional>

class TFingerprintEnroller;

// The till simulator's commands on one database. Errors are thrown for main to report.
class TTillSimulator {
public:
    explicit TTillSimulator(QTextStream &out) : m_out(out) {}

    // A new embedded database file is created with the suite's tables and the demo shop.
    void Connect(const QString &connectionString);
    // The demo shop, with the tables first when the database has none.
    void Seed();
    // An order every few seconds, count times (0: until stopped), one line printed per order.
    // A write that fails (the file locked by other writers, the server away) is tried again
    // every second, on a connection opened again when it was lost, for up to giveUpSeconds;
    // then the error is thrown.
    void Orders(double everySeconds, int count, int giveUpSeconds = 60);
    // Closed deliveries over that many past trading days, perDay a day, with the rate written.
    void History(int days, int perDay);
    // Takes the employee's finger on the reader and stores its template.
    void Enrol(const QString &empNum, TFingerprintEnroller &reader);

private:
    void RequireTables();
    void PrintOrder(int invoiceNum);
    // Runs step until it gets through without a database error, for up to giveUpSeconds.
    static void Persist(const std::function<void()> &step, int giveUpSeconds);

    TAdoConnection m_con;
    QTextStream &m_out;
    bool m_created = false;
};
