#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// What the command line asked for.
struct TTillOptions {
    enum class TCommand { Help, Version, Seed, Orders, History, Enrol };
    TCommand command = TCommand::Help;
    QString connectionString;
    double everySeconds = 5;
    int count = 0;           // orders to write; 0 writes until the program is stopped
    int giveUpSeconds = 60;  // how long an order's write is tried again before the program gives up
    int days = 0;
    int perDay = 120;  // history: invoices a trading day
    QString empNum;    // enrol: whose finger
    QString helpText;
};

// Bad input on the command line; the message is one line for the user.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments (the program name first); throws TUsageError.
TTillOptions ParseTillCommandLine(const QStringList &arguments, const QString &defaultConnection);
// The text --help shows: every command with its arguments, and the options.
QString TillUsage(const QString &defaultConnection);
