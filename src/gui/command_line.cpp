/*
 * Turns argv into a CommandLine record and acts on it: Report prints its texts and gives the exit
 * code, ApplyCommandLine copies its two paths into the ProgramState. ParseCommandLine first takes
 * out the toolkit's options, which the parser would refuse as unknown. It neither prints nor ends
 * the process itself: help, version and mistakes come back as exitNow with a text, a mistake with
 * exit code 2. The folder of --check is only recorded in the result; ApplyCommandLine does not
 * hand it on.
 */
#include "gui/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "app/program.h"
#include "platform/files.h"
#include "platform/own_programs.h"

namespace quarlen::gui {

namespace {

// Options QGuiApplication and QApplication take from the command line themselves.
const QStringList kToolkitWithValue = {"platform",        "platformpluginpath",
                                       "platformtheme",   "plugin",
                                       "qwindowgeometry", "qwindowicon",
                                       "qwindowtitle",    "display",
                                       "geometry",        "name",
                                       "title",           "style",
                                       "stylesheet",      "session",
                                       "qmljsdebugger"};
// These take no value, so the argument after them is kept. Both lists hold bare names without
// dashes, the form optionName returns.
const QStringList kToolkitFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Host paths are UTF-8 text on both systems (the Windows layer widens them itself).
std::string programForm(const QString& hostPath) {
    // A relative path is resolved against the working folder at the moment of the call, and the
    // file need not exist.
    return ProgramPath(QFileInfo(hostPath).absoluteFilePath().toStdString());
}

// "--style=x", "-style=x" and "-style" all give "style". A plain argument gives an empty name,
// which is in neither list, so it is kept. The two-dash test must come first, as such arguments
// also start with one dash.
QString optionName(const QString& arg) {
    if (arg.startsWith("--")) return arg.mid(2).section('=', 0, 0);
    if (arg.startsWith('-')) return arg.mid(1).section('=', 0, 0);
    return {};
}

}  // namespace

// The two literals are joined by the compiler, so QUARLEN_VERSION has to be a quoted string.
QString VersionText() {
    return QStringLiteral("quarlen-mugen-config " QUARLEN_VERSION);
}

// For example prog -style fusion dir -- -sync becomes prog dir -- -sync: "fusion" goes with its
// option, while the -sync behind "--" stays.
QStringList WithoutToolkitOptions(const QStringList& arguments) {
    QStringList kept;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (i == 0 || arg == "--") {
            // The program's name, and everything after "--", are never the toolkit's.
            kept << arguments.mid(i, arg == "--" ? -1 : 1);
            if (arg == "--") break;
            continue;
        }
        QString name = optionName(arg);
        if (kToolkitWithValue.contains(name)) {
            // With "-style=x" the value is in the same argument, and skipping one more would lose
            // a real one. If the option stands last, i passes the end and the loop stops.
            if (!arg.contains('=')) ++i;  // the value is the next argument
            continue;
        }
        if (kToolkitFlags.contains(name)) continue;
        kept << arg;
    }
    return kept;
}

// The order of the tests decides between options given together: a parse error wins over help,
// help over --install, and --install over version.
CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Configures an installation of the MUGEN engine, release 2000.07.31."));
    QCommandLineOption help({"h", "help"}, QStringLiteral("Shows this help and ends."));
    QCommandLineOption version({"v", "version"}, QStringLiteral("Shows the version and ends."));
    QCommandLineOption settings(
        "settings",
        QStringLiteral("Keeps the program's settings in FILE instead of rzk.cfg in the "
                       "working folder or in the user's configuration folder."),
        QStringLiteral("FILE"));
    QCommandLineOption check(
        "check",
        QStringLiteral("Checks the roster, the stages, the motif and the fight file of "
                       "ENGINE_FOLDER without opening a window, prints one line per problem "
                       "and ends: 1 when something is broken, 0 otherwise."),
        QStringLiteral("ENGINE_FOLDER"));
    // Answered without a window before this parser runs; listed so that --help tells of it.
    QCommandLineOption install(
        "install",
        QStringLiteral(
            "Installs the characters, stages, fonts and motifs of each ARCHIVE "
            "(zip, rar, 7z, tar, or a folder) into the engine folder (--engine FOLDER, else the "
            "one of the settings file), adds their roster rows and saves the roster, "
            "without opening a window; prints what went where and ends: 1 when an "
            "archive was refused. Must come first: --install ARCHIVE... "
            "[--engine FOLDER]."),
        QStringLiteral("ARCHIVE"));
    parser.addOption(help);
    parser.addOption(install);
    parser.addOption(version);
    parser.addOption(settings);
    parser.addOption(check);
    parser.addPositionalArgument(
        QStringLiteral("engine-folder"),
        QStringLiteral("Opens this engine folder (the one holding mugen.exe)."),
        QStringLiteral("[engine-folder]"));

    CommandLine out;
    // Returns a copy of `out` as filled so far, so settingsFile may be set in a failed result;
    // callers must look at exitNow first.
    auto fail = [&](const QString& why) {
        out.exitNow = true;
        out.exitCode = 2;
        out.errorOutput = why + QStringLiteral("\nTry --help.\n");
        return out;
    };
    // parse() only reports an error, whereas process() would print it and end the program, leaving
    // nothing for Report to do.
    if (!parser.parse(WithoutToolkitOptions(arguments))) return fail(parser.errorText());
    if (parser.isSet(help)) {
        out.exitNow = true;
        QString text = parser.helpText();
        // The parser names whatever path the program was started by; the command is ours.
        text.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                     QStringLiteral("Usage: quarlen-mugen-config"));
        out.output = text;
        return out;
    }
    // Declared only for the help text, so it is refused here instead of carried out. Standing
    // below the help test, it still lets "--help --install x" show the help.
    if (parser.isSet(install))
        return fail(
            QStringLiteral("--install comes first: --install ARCHIVE... [--engine FOLDER]"));
    if (parser.isSet(version)) {
        out.exitNow = true;
        out.output = VersionText() + '\n';
        return out;
    }
    const QStringList rest = parser.positionalArguments();
    // An unquoted folder with a space, such as My Games, arrives as two arguments and ends here
    // too.
    if (rest.size() > 1)
        return fail(QStringLiteral("Only one engine folder can be opened: ") + rest.join(' '));
    if (parser.isSet(settings)) {
        out.settingsFile = parser.value(settings);
        // A missing value already fails in parse(), but "--settings=" passes it with an empty one.
        // The same holds for --check below.
        if (out.settingsFile.isEmpty())
            return fail(QStringLiteral("--settings needs a file name."));
    }
    if (!rest.isEmpty()) out.engineFolder = rest.front();
    if (parser.isSet(check)) {
        out.checkFolder = parser.value(check);
        if (out.checkFolder.isEmpty()) return fail(QStringLiteral("--check needs a folder."));
        if (!rest.isEmpty())
            return fail(QStringLiteral("--check names its own folder: ") + rest.join(' '));
    }
    return out;
}

// fromStdString reads UTF-8, so CommandLineArguments has to deliver that encoding.
QStringList ArgumentsOf(int argc, char** argv) {
    QStringList args;
    for (const std::string& arg : CommandLineArguments(argc, argv))
        args << QString::fromStdString(arg);
    return args;
}

// Without exitNow both texts are empty, so nothing is printed and the result is 0.
int Report(const CommandLine& cl) {
    if (!cl.output.isEmpty()) std::fputs(cl.output.toLocal8Bit().constData(), stdout);
    if (!cl.errorOutput.isEmpty()) std::fputs(cl.errorOutput.toLocal8Bit().constData(), stderr);
    return cl.exitCode;
}

// An option that was not given leaves its field in the state untouched.
void ApplyCommandLine(const CommandLine& cl, ProgramState& state) {
    if (!cl.settingsFile.isEmpty()) state.SettingsOption = programForm(cl.settingsFile);
    if (!cl.engineFolder.isEmpty()) {
        std::string dir = programForm(cl.engineFolder);
        // The engine folder is kept with one closing backslash, added only when absent. The empty
        // test comes first because back() on an empty string is undefined.
        if (dir.empty() || dir.back() != '\\') dir += '\\';
        state.EngineFolderOption = dir;
    }
}

}  // namespace quarlen::gui
