#pragma once

#include <QString>
#include <QStringList>

// What the program's command line asks for. The station takes its whole configuration from
// the settings store and the database; the command line only answers --help and --version,
// and passes Qt's own options (-platform, -display, -style, ...) on to Qt.
struct TProgramCommandLine {
    enum class TAction {
        Run,      // start the station
        Help,     // print the usage on stdout, end with 0
        Version,  // print the version on stdout, end with 0
        Refused,  // print Problem and the usage on stderr, end with UsageExitCode
    };
    TAction Action = TAction::Run;
    QString Problem;

    // Reads the arguments, the program's name first.
    static TProgramCommandLine Read(const QStringList &arguments);
};

namespace ProgramCommandLine {

// The exit code of a command line that is refused, as for other command-line programs.
constexpr int UsageExitCode = 2;

QString Usage();
// "Trelvo" and the four-part version stamped into the program.
QString VersionText();

}  // namespace ProgramCommandLine
