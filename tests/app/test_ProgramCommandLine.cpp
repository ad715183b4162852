/*
 * Checks how the program reads its command line. Each case feeds a list of arguments through Read
 * and compares the chosen action and the problem text. A second test checks the version text
 * against the stamped build version.
 */
#include "app/ProgramCommandLine.h"

#include <gtest/gtest.h>

namespace {

using TAction = TProgramCommandLine::TAction;

// Builds the list Read expects. The first entry stands in the program name's place, as in argv, so
// the given words start at index 1.
QStringList Arguments(std::initializer_list<const char *> given)
{
    QStringList arguments{QStringLiteral("trelvo")};
    for (const char *a : given)
        arguments << QString::fromUtf8(a);
    return arguments;
}

}  // namespace

TEST(ProgramCommandLine, AnswersHelpAndVersionPassesQtsOptionsAndRefusesTheRest)
{
    // The problem text is empty in every case that is not refused. The last case shows that a bad
    // argument refuses the line even after --help.
    const struct {
        const char *name;
        std::initializer_list<const char *> arguments;
        TAction expected;
        const char *problem;
    } cases[] = {
        {"nothing starts the station", {}, TAction::Run, ""},
        {"--help", {"--help"}, TAction::Help, ""},
        {"-h", {"-h"}, TAction::Help, ""},
        {"--version", {"--version"}, TAction::Version, ""},
        {"-v", {"-v"}, TAction::Version, ""},
        {"help wins over version", {"--version", "--help"}, TAction::Help, ""},
        {"Qt's platform with its value", {"-platform", "offscreen"}, TAction::Run, ""},
        {"Qt's options with two dashes", {"--platform", "xcb", "--display", ":1"}, TAction::Run, ""},
        {"Qt's style written with =", {"-style=Fusion", "-reverse"}, TAction::Run, ""},
        {"Qt's option and --version", {"-platform", "offscreen", "--version"}, TAction::Version, ""},
        {"an unknown option", {"--database", "x"}, TAction::Refused, "unknown option \"--database\""},
        {"a word", {"demo"}, TAction::Refused, "unexpected argument \"demo\""},
        {"a lone dash", {"-"}, TAction::Refused, "unexpected argument \"-\""},
        {"Qt's option without its value", {"-platform"}, TAction::Refused, "-platform needs a value"},
        {"a flag of Qt's given a value", {"-reverse", "yes"}, TAction::Refused, "unexpected argument \"yes\""},
        {"an option that only looks like Qt's", {"-platforms", "x"}, TAction::Refused, "unknown option \"-platforms\""},
        {"--help does not hide a wrong argument", {"--help", "--bogus"}, TAction::Refused, "unknown option \"--bogus\""},
    };
    // Each expectation carries the case's name, so a failing row can be identified.
    for (const auto &c : cases) {
        const TProgramCommandLine line = TProgramCommandLine::Read(Arguments(c.arguments));
        EXPECT_EQ(line.Action, c.expected) << c.name;
        EXPECT_EQ(line.Problem, QString::fromUtf8(c.problem)) << c.name;
    }
}

TEST(ProgramCommandLine, TheVersionIsTheStampedFourPartOne)
{
    // The text is the program name, a space and the stamp.
    EXPECT_EQ(ProgramCommandLine::VersionText(), QStringLiteral("Trelvo " TRELVO_VERSION));
    EXPECT_EQ(QStringLiteral(TRELVO_VERSION).split(u'.').size(), 4);
}
