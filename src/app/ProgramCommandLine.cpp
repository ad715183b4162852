/*
 * Sorts the program's arguments into one action: run, help, version, or a refusal with its reason.
 * Read walks the arguments after the program's name. Help and version flags set the action and the
 * scan goes on. Every other argument must be one of Qt's own options, which is skipped together
 * with its value when it takes one. The first argument that fits none of these ends the scan with
 * Refused. Usage and VersionText supply the texts the caller prints for those actions.
 */
#include "ProgramCommandLine.h"

namespace {

// The options Qt 6 takes out of the command line itself (QGuiApplication, QApplication and
// the X11 platform), with whether a value follows.
struct TQtOption {
    const char *Name;
    bool TakesValue;
};
constexpr TQtOption QtOptions[] = {
    {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},       {"qwindowgeometry", true},
    {"qwindowtitle", true}, {"qwindowicon", true},        {"session", true},       {"style", true},        {"stylesheet", true},
    {"display", true},      {"geometry", true},           {"name", true},          {"title", true},        {"icon", true},
    {"visual", true},       {"reverse", false},           {"widgetcount", false},  {"testability", false}, {"nograb", false},
    {"dograb", false},
};
// Options Qt also reads as "-name=value".
constexpr const char *QtAssignedOptions[] = {"style", "stylesheet", "qmljsdebugger"};

// Linear search of the table by exact name. Null means the name is not one of Qt's, and Read turns
// that into a refusal.
const TQtOption *QtOption(const QString &name)
{
    for (const TQtOption &option : QtOptions)
        if (name == QLatin1String(option.Name))
            return &option;
    return nullptr;
}

// True only for a listed name followed by '=' and at least one more character. "style=Fusion"
// passes; a bare "style=" does not. Plain "style" is left to the table lookup, which expects a
// separate value.
bool IsQtAssignedOption(const QString &name)
{
    for (const char *option : QtAssignedOptions)
        if (name.startsWith(QLatin1String(option) + u'=') && name.size() > qsizetype(qstrlen(option)) + 1)
            return true;
    return false;
}

// Builds a refused line carrying the message that the caller prints ahead of the usage.
TProgramCommandLine Refuse(const QString &problem)
{
    return {TProgramCommandLine::TAction::Refused, problem};
}

}  // namespace

TProgramCommandLine TProgramCommandLine::Read(const QStringList &arguments)
{
    TProgramCommandLine line;
    // Starts at 1 to skip the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            line.Action = TAction::Help;
            continue;
        }
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            // Version never replaces Help, whichever comes first. With "-v -h" the help branch
            // overwrites Version; with "-h -v" this check keeps Help.
            if (line.Action != TAction::Help)
                line.Action = TAction::Version;
            continue;
        }
        // Qt reads its options with one dash or two.
        if (!argument.startsWith(u'-') || argument.size() < 2)
            return Refuse(QStringLiteral("unexpected argument \"%1\"").arg(argument));
        // Drops one or two leading dashes, so "--style" and "-style" both become "style". A lone
        // "-" was refused above for its size; "--" leaves an empty name, which is then refused as
        // unknown.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (IsQtAssignedOption(name))
            continue;
        const TQtOption *option = QtOption(name);
        if (!option)
            return Refuse(QStringLiteral("unknown option \"%1\"").arg(argument));
        // The increment consumes the value, so the next pass skips it. The value itself is not
        // checked: "-display -h" takes "-h" as the display. A value-taking option at the very end
        // has nothing to consume and is refused.
        if (option->TakesValue && ++i >= arguments.size())
            return Refuse(QStringLiteral("%1 needs a value").arg(argument));
    }
    // Reached only when every argument was accepted. Action stays Run unless a help or version
    // flag set it.
    return line;
}

namespace ProgramCommandLine {

QString Usage()
{
    return QStringLiteral("Usage: trelvo [--help | --version] [Qt's options]\n"
                          "\n"
                          "The delivery-dispatch station of the Orvik suite: the board of open delivery orders,\n"
                          "handing them to drivers, and the suite's settings editor. Everything else comes from\n"
                          "its settings store (the connection string, the fingerprint reader) and the database.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help       Show this help and end.\n"
                          "  -v, --version    Show the program's version and end.\n"
                          "\n"
                          "Qt's own options are passed to Qt, among them:\n"
                          "  -platform NAME   the display platform: xcb, wayland, offscreen, ...\n"
                          "  -display DISPLAY the X display to show the station on\n"
                          "  -style STYLE     the widget style: Fusion, Windows, ...\n"
                          "  -reverse         lay the windows out right to left\n"
                          "\n"
                          "Any other argument shows this help on the error output and ends with exit status 2.\n");
}

QString VersionText()
{
    // Joins the name to the build's version macro by literal concatenation, so TRELVO_VERSION must
    // expand to a string literal.
    return QStringLiteral("Trelvo " TRELVO_VERSION);
}

}  // namespace ProgramCommandLine
