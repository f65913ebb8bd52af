#pragma once
// Shared pieces of the core tests: a scripted platform, real temporary folders and
// file helpers.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "compose/compose.h"
#include "platform/platform.h"

namespace quarlen::test {

// Answers the program's questions from queues and records what it shows and starts.
class FakePlatform : public Platform {
  public:
    // Next answers of the open-file dialog: a program-form path, or nothing for Cancel.
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<OpenDialogState> dialogsShown;  // the dialog's state at each showing

    // A script per modal dialog: sets its fields, fires its buttons and returns how it
    // closed. A dialog without a script closes with Cancel.
    std::map<std::string, std::function<ModalResult(Program&)>> modalScripts;
    std::vector<std::string> modalsShown;
    std::map<std::string, ModalResult> closeRequests;  // what closeModal asked for

    std::vector<std::string> errors;
    // Answers to the questions, by index; once none is queued, the first answer (the
    // one that goes ahead).
    std::deque<int> answers;
    std::vector<Question> questions;

    struct Start {
        std::string folder;
        std::vector<std::string> args;
    };
    std::vector<Start> starts;
    bool reallyStart = false;  // also start the engine for real
    std::string startResult;   // why a recorded start fails (StartError); empty: it starts

    unsigned joystick = 0;
    Program* program = nullptr;  // set by Harness
    // Runs each time the window would show the pages as filled so far.
    std::function<void()> onPagesSoFar;
    std::function<void()> onOpenFile;  // called as a file dialog opens, before its answer

    std::optional<std::string> openFile(const OpenDialogState& dialog) override;
    ModalResult showModal(const std::string& dialog) override;
    void closeModal(const std::string& dialog, ModalResult result) override;
    void showError(const std::string& message) override { errors.push_back(message); }
    int ask(const Question& question) override;
    void startEngine(const std::string& folder, const std::vector<std::string>& args) override;
    unsigned joystickButtons() override { return joystick; }
    void showPagesSoFar() override {
        if (onPagesSoFar) onPagesSoFar();
    }
    bool hasJoystick = true;
    bool joystickPresent() override { return hasJoystick; }
};

// A temporary folder, removed at the end of the test.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // The folder in program form, ending in "\".
    std::string programDir() const;

  private:
    std::filesystem::path path_;
};

// Runs the test inside a folder (the settings file lives in the current folder).
class ChangeDir {
  public:
    explicit ChangeDir(const std::filesystem::path& dir);
    ~ChangeDir();

  private:
    std::filesystem::path old_;
};

// Points the user's configuration folder ($XDG_CONFIG_HOME) into a scratch folder for as
// long as it lives, and the state folder ($XDG_STATE_HOME) to "state-home" beside it, so no
// test ever writes into the real home.
class ScopedConfigHome {
  public:
    explicit ScopedConfigHome(const std::filesystem::path& dir);
    ~ScopedConfigHome();
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Where the program keeps its settings file there.
    std::filesystem::path settingsFile() const { return path_ / "quarlen-mugen-config/rzk.cfg"; }
    // Where the program keeps the journals of its rewrites in place.
    std::filesystem::path journalFolder() const {
        return path_.parent_path() / "state-home/quarlen-mugen-config/journal";
    }

  private:
    std::filesystem::path path_;
    std::optional<std::string> old_, oldState_;
};

std::string ReadBytes(const std::filesystem::path& p);
void WriteBytes(const std::filesystem::path& p, const std::string& bytes);
// Lines joined with CR LF after each.
std::string Crlf(const std::vector<std::string>& lines);
// `text` with its first `from` replaced by `to`, or with `to` added at its end when `from` is
// empty; nothing when the text does not hold `from`.
std::optional<std::string> WithReplaced(std::string text, const std::string& from,
                                        const std::string& to);

// Sets or removes an environment variable (the C library names the call differently on
// Windows).
void SetEnv(const char* name, const std::string& value);
void UnsetEnv(const char* name);

// A test of something Windows does not have (FIFOs, file-size limits, mounts, POSIX
// permissions) says so and is skipped there.
#ifdef _WIN32
#define QUARLEN_SKIP_ON_WINDOWS(why) GTEST_SKIP() << "not on Windows: " << why
#else
#define QUARLEN_SKIP_ON_WINDOWS(why) static_cast<void>(0)
#endif

// A folder as the program shows it to the player: as on disk, with the system's own
// separator after it ("/home/me/mugen/", "C:\\Games\\mugen\\").
#ifdef _WIN32
inline constexpr const char* kShownSeparator = "\\";
#else
inline constexpr const char* kShownSeparator = "/";
#endif
std::string ShownFolder(const std::filesystem::path& folder);
// A path written with "/" as the program shows it on this system.
std::string Shown(std::string path);

// Whether a folder's permissions stop this process from making files in it: not for the
// superuser, and not on Windows, where a folder has no such bit.
bool FolderPermissionsHold();

// Whether this system lets a test make symbolic links (Windows refuses them without a
// privilege, and wine makes none); a test of links is skipped where it cannot.
bool CanMakeLinks();
#define QUARLEN_SKIP_WITHOUT_LINKS()    \
    if (!quarlen::test::CanMakeLinks()) \
    GTEST_SKIP() << "this system does not let a test make symbolic links"

// Makes `link` lead to the folder `target`: a symbolic link on Linux, a junction on Windows
// (which any user may make). False where the system makes neither.
bool MakeFolderLink(const std::filesystem::path& link, const std::filesystem::path& target);

// While it lives, a write that would make a file larger than `bytes` fails part way, as on a
// full disk (the signal such a write raises is ignored). `active()` says whether it took.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

  private:
    bool active_ = false;
    bool taken_ = false;  // the old limit and signal handler are kept to be put back
    unsigned long oldSoft_ = 0, oldHard_ = 0;
    void (*oldSignal_)(int) = nullptr;
};
// Copies a folder tree (for example the demo installation) into `to`.
void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to);

std::filesystem::path ExamplesDir();
std::filesystem::path TestDataDir();
// The shared corpus of real installations, or nothing when it is absent.
std::optional<std::filesystem::path> CorpusDir();

// A program over a fake platform, run in a scratch folder holding a copy of the demo
// installation under "mugen/" and a settings file naming it.
struct Harness {
    TempDir dir;
    ScopedConfigHome config{dir.path() / "config-home"};
    std::optional<ChangeDir> cwd;
    FakePlatform platform;
    std::unique_ptr<Program> program;

    // withDemo: copy the demo installation and write rzk.cfg; start: show the main window
    // (StartUp).
    explicit Harness(bool withDemo = true, bool start = true);
    std::filesystem::path engine() const { return dir.path() / "mugen"; }
    std::string mugenDir() const;  // program form, as the settings file writes it
    Program& p() { return *program; }
    FormValues& v() { return program->values(); }
};

// What a test can put a stand-in in the place of: an engine file's read or write, the
// start-up's backups, the save's write of the settings file.
enum class Step {
    Backup,
    LoadSetup,
    LoadSelect,
    LoadSystem,
    LoadFight,
    WriteSetup,
    WriteSelect,
    WriteSystem,
    WriteFight,
    WriteSettings,
};
// The name of the function a step runs ("LoadSelect", "WriteSelectFile", "Backup"), as
// tests record it.
std::string StepName(Step step);
// A stand-in read reads nothing: the page then holds no complete load.
void StandIn(Program& p, Step step, std::function<void()> standIn);

}  // namespace quarlen::test
