#pragma once
// The program's command line: what to do before any window opens.
#include <QString>
#include <QStringList>
#include <optional>

namespace quarlen {
struct ProgramState;
}

namespace quarlen::gui {

struct CommandLine {
    // Set when the program is to print `output` and end with `exitCode` (help, version, a
    // mistake on the command line) without opening its window.
    bool exitNow = false;
    int exitCode = 0;
    QString output;       // for standard output (help, version)
    QString errorOutput;  // for standard error (a mistake)

    QString settingsFile;  // --settings FILE, as given
    QString engineFolder;  // the engine folder named on the command line, as given
    QString checkFolder;   // --check ENGINE_FOLDER: check it, print the report and end
};

// The program's name and version as --version prints them.
QString VersionText();

// Reads the arguments (the program's name first, as in argv). Options of the toolkit
// itself (-platform, -style, ...) are left to it and not reported as unknown.
CommandLine ParseCommandLine(const QStringList& arguments);

// argv as text, in the host's encoding.
QStringList ArgumentsOf(int argc, char** argv);

// Prints what the command line asks to print; returns the exit code.
int Report(const CommandLine& commandLine);

// Hands the settings file and the engine folder named on the command line to the program
// (in its own path form, made absolute against the working folder).
void ApplyCommandLine(const CommandLine& commandLine, ProgramState& state);

// The arguments without the toolkit's own options.
QStringList WithoutToolkitOptions(const QStringList& arguments);

}  // namespace quarlen::gui
