/*
 * Surrounds a program under test with a scripted platform and a scratch installation. The harness
 * points the configuration variables and the current folder into a temporary folder, copies the
 * demo there and composes a program over the platform, which records requests and answers them
 * from queues or scripts. The current folder, environment, file-size limit and signal handler
 * belong to the whole process, so the scoped types save the old state and put it back when
 * destroyed; nested ones must end in reverse order.
 */
#include "test_support.h"

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "app/app_steps.h"
#include "app/controls/app.h"
#include "platform/engine_start.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace quarlen::test {

std::optional<std::string> FakePlatform::openFile(const OpenDialogState& dialog) {
    dialogsShown.push_back(dialog);
    // The hook runs before the queue is looked at, so it can still queue the answer for this very
    // dialog.
    if (onOpenFile) onOpenFile();
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

// Plays one showing of a dialog in the order Show handler, script, Close handler. Without a script
// or a program it returns Cancel and fires neither event.
ModalResult FakePlatform::showModal(const std::string& dialog) {
    modalsShown.push_back(dialog);
    // Forget a request left from an earlier showing, or it could decide how this one closes.
    closeRequests.erase(dialog);
    auto it = modalScripts.find(dialog);
    if (it == modalScripts.end() || !program) return ModalResult::Cancel;
    if (program->handles(ControlId(dialog), Event::Show))
        program->dispatch(ControlId(dialog), Event::Show);
    ModalResult r = it->second(*program);
    auto asked = closeRequests.find(dialog);
    // A request made through closeModal counts only when the script returns None; any other result
    // from the script wins. The result is settled before the Close handler runs, so a request made
    // there no longer changes it.
    if (r == ModalResult::None && asked != closeRequests.end()) r = asked->second;
    if (program->handles(ControlId(dialog), Event::Close))
        program->dispatch(ControlId(dialog), Event::Close);
    return r;
}

int FakePlatform::ask(const Question& question) {
    questions.push_back(question);
    if (answers.empty()) return 0;
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

void FakePlatform::closeModal(const std::string& dialog, ModalResult result) {
    closeRequests[dialog] = result;
}

void FakePlatform::startEngine(const std::string& folder, const std::vector<std::string>& args) {
    starts.push_back({folder, args});
    // A real start ignores startResult; the scripted failure applies only when nothing is
    // launched. The start is recorded before either, so a failed one is still in the list.
    if (reallyStart)
        StartEngine(folder, args);
    else if (!startResult.empty())
        throw StartError(startResult);
}

TempDir::TempDir() {
    std::random_device rd;
    // The process id and a random number keep test processes running side by side out of each
    // other's folders.
    path_ = fs::temp_directory_path() /
            ("quarlen-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The calls below report through an error code instead of throwing, since an exception leaving
    // a destructor would end the test program.
    std::error_code ec;
    // Give back write access first, so read-only fixtures can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // This comes before the iterator moves on, because moving on is what opens a subfolder: a
        // locked one must be unlocked first for its contents to be reached.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

std::string TempDir::programDir() const {
    return ProgramPath(path_.string()) + "\\";
}

// The old folder is read in the initializer, before the body changes it.
ChangeDir::ChangeDir(const fs::path& dir) : old_(fs::current_path()) {
    fs::current_path(dir);
}
ChangeDir::~ChangeDir() {
    std::error_code ec;
    fs::current_path(old_, ec);
}

ScopedConfigHome::ScopedConfigHome(const fs::path& dir) : path_(dir) {
    // The saved values are optional so that a variable that was not set is removed again at the
    // end, not left behind as an empty string.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    SetEnv("XDG_CONFIG_HOME", path_.string());
    if (const char* old = std::getenv("XDG_STATE_HOME")) oldState_ = old;
    SetEnv("XDG_STATE_HOME", (path_.parent_path() / "state-home").string());
}
ScopedConfigHome::~ScopedConfigHome() {
    if (old_)
        SetEnv("XDG_CONFIG_HOME", *old_);
    else
        UnsetEnv("XDG_CONFIG_HOME");
    if (oldState_)
        SetEnv("XDG_STATE_HOME", *oldState_);
    else
        UnsetEnv("XDG_STATE_HOME");
}

std::string Shown(std::string path) {
#ifdef _WIN32
    for (char& c : path)
        if (c == '/') c = '\\';
#endif
    return path;
}

std::string ShownFolder(const fs::path& folder) {
    return Shown(folder.string()) + kShownSeparator;
}

bool FolderPermissionsHold() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() != 0;
#endif
}

bool CanMakeLinks() {
    // Tried once per process, by making a link in a scratch folder, and remembered. The link's
    // target need not exist.
    static const bool can = [] {
        TempDir dir;
        std::error_code ec;
        fs::create_symlink("target", dir.path() / "link", ec);
        return !ec;
    }();
    return can;
}

bool MakeFolderLink(const fs::path& link, const fs::path& target) {
#ifdef _WIN32
    // A junction: an empty folder whose mount-point reparse data names the target by its NT
    // path ("\\??\\C:\\...") and by its shown path.
    std::error_code ec;
    if (!fs::create_directory(link, ec)) return false;
    const std::wstring shown = fs::absolute(target).wstring();
    const std::wstring nt = L"\\??\\" + shown;
    // Both paths are stored with a terminating zero. For the target C:\a the shown path has 4
    // characters and the NT path 8, so this is (8 + 1 + 4 + 1) * 2 = 28 bytes.
    const size_t pathBytes = (nt.size() + 1 + shown.size() + 1) * sizeof(wchar_t);
    struct MountPoint {
        DWORD tag;
        WORD dataLength, reserved;
        WORD substituteOffset, substituteLength, printOffset, printLength;
    };
    std::vector<char> buf(sizeof(MountPoint) + pathBytes, 0);
    MountPoint head{};
    head.tag = IO_REPARSE_TAG_MOUNT_POINT;
    // The length leaves out the first 8 bytes (tag, length, reserved) but counts the four offset
    // and length fields, 8 bytes more: 8 + 28 = 36 in the example.
    head.dataLength = static_cast<WORD>(8 + pathBytes);
    head.substituteLength = static_cast<WORD>(nt.size() * sizeof(wchar_t));
    // Offsets count from the end of the header and lengths leave out the zero: in the example the
    // shown path starts at (8 + 1) * 2 = 18 and is 8 bytes long.
    head.printOffset = static_cast<WORD>((nt.size() + 1) * sizeof(wchar_t));
    head.printLength = static_cast<WORD>(shown.size() * sizeof(wchar_t));
    std::memcpy(buf.data(), &head, sizeof head);
    std::memcpy(buf.data() + sizeof head, nt.c_str(), nt.size() * sizeof(wchar_t));
    std::memcpy(buf.data() + sizeof head + head.printOffset, shown.c_str(),
                shown.size() * sizeof(wchar_t));
    // Backup semantics are needed to open a folder at all, and the reparse flag opens the link
    // itself instead of following it.
    HANDLE h = ::CreateFileW(link.wstring().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        fs::remove(link, ec);
        return false;
    }
    DWORD returned = 0;
    const bool made =
        ::DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, buf.data(), static_cast<DWORD>(buf.size()),
                          nullptr, 0, &returned, nullptr) != 0;
    ::CloseHandle(h);
    // Take the empty folder away again, so that a failure leaves nothing at the link's path.
    if (!made) fs::remove(link, ec);
    return made;
#else
    std::error_code ec;
    fs::create_directory_symlink(target, link, ec);
    return !ec;
#endif
}

void SetEnv(const char* name, const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

void UnsetEnv(const char* name) {
#ifdef _WIN32
    ::_putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

std::optional<std::string> WithReplaced(std::string text, const std::string& from,
                                        const std::string& to) {
    if (from.empty()) return text + to;
    size_t at = text.find(from);
    if (at == std::string::npos) return std::nullopt;
    return text.replace(at, from.size(), to);
}

#ifdef _WIN32
// Windows has no limit of a process's file size: the tests that need one are skipped there.
FileSizeLimit::FileSizeLimit(unsigned long) {}
FileSizeLimit::~FileSizeLimit() {}
#else
FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    rlimit old{};
    if (::getrlimit(RLIMIT_FSIZE, &old) != 0) return;
    oldSoft_ = old.rlim_cur;
    oldHard_ = old.rlim_max;
    // By default this signal ends the process; once it is ignored, the write that crosses the
    // limit returns an error instead.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    taken_ = true;
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, because an ordinary process could not
    // raise it again afterwards.
    small.rlim_cur = bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    // Tests taken_ and not active_: the signal handler has been replaced even when setting the
    // limit failed.
    if (!taken_) return;
    rlimit old{};
    old.rlim_cur = oldSoft_;
    old.rlim_max = oldHard_;
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal_);
}
#endif

// Entry by entry: the standard library's recursive copy into a folder that exists fails on
// some systems (MinGW's says the folder exists).
void CopyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        fs::path target = to / e.path().filename();
        // Links are tested first because is_directory follows them: a link to a folder would
        // otherwise be copied as a full folder. Existing files are overwritten, but a link whose
        // name is already taken in the target makes the copy throw.
        if (e.is_symlink())
            fs::copy_symlink(e.path(), target);
        else if (e.is_directory())
            CopyTree(e.path(), target);
        else
            fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
    }
}

fs::path ExamplesDir() {
    return QUARLEN_EXAMPLES;
}
fs::path TestDataDir() {
    return QUARLEN_TEST_DATA;
}

std::optional<fs::path> CorpusDir() {
    fs::path p = QUARLEN_CORPUS;
    if (fs::is_directory(p)) return p;
    return std::nullopt;
}

Harness::Harness(bool withDemo, bool start) {
    // The folder changes before the program is made, so it finds rzk.cfg in the current folder.
    // The member is declared after the scratch folder and so is destroyed first, which puts the
    // old folder back before the scratch one is removed.
    cwd.emplace(dir.path());
    if (withDemo) {
        CopyTree(ExamplesDir() / "mugen", engine());
        // The demo's mugen.exe is a shell script; the tests start a program built with them,
        // which runs on every system.
        fs::copy_file(QUARLEN_STAND_IN_ENGINE, engine() / "mugen.exe",
                      fs::copy_options::overwrite_existing);
        WriteBytes(dir.path() / "rzk.cfg", Crlf({mugenDir()}));
    }
    program = std::make_unique<Program>(platform);
    ComposeProgram(*program);
    // Set before the window's Show event, since dialogs opened during start-up need it to run
    // their scripts. With start off, a test can queue answers first and fire the event itself.
    platform.program = program.get();
    if (start) program->fire(ctl::MainWindow, Event::Show);
}

std::string Harness::mugenDir() const {
    return ProgramPath(engine().string()) + "\\";
}

namespace {

// The page of a load or write step; nothing for the others.
const char* PageOf(Step step) {
    switch (step) {
        case Step::LoadSetup:
        case Step::WriteSetup:
            return "Setup";
        case Step::LoadSelect:
        case Step::WriteSelect:
            return "Select";
        case Step::LoadSystem:
        case Step::WriteSystem:
            return "System";
        case Step::LoadFight:
        case Step::WriteFight:
            return "Fight";
        case Step::Backup:
        case Step::WriteSettings:
            break;
    }
    return nullptr;
}

bool IsLoad(Step step) {
    return step == Step::LoadSetup || step == Step::LoadSelect || step == Step::LoadSystem ||
           step == Step::LoadFight;
}

}  // namespace

std::string StepName(Step step) {
    // These two steps return early because PageOf gives a null pointer for them, and a std::string
    // must not be built from one.
    if (step == Step::Backup) return "Backup";
    if (step == Step::WriteSettings) return "WriteSettingsFile";
    std::string page = PageOf(step);
    return IsLoad(step) ? "Load" + page : "Write" + page + "File";
}

// Swaps one step for the callback, which is captured by copy and so may outlive the caller's.
// Backup and settings steps are replaced in AppSteps, page reads and writes in the program's
// files; a replaced write ignores the string it is handed.
void StandIn(Program& p, Step step, std::function<void()> standIn) {
    AppSteps& steps = p.ext<AppSteps>();
    if (step == Step::Backup) {
        steps.backup = [standIn](Program&) { standIn(); };
    } else if (step == Step::WriteSettings) {
        steps.writeSettings = [standIn](Program&) { standIn(); };
    } else if (IsLoad(step)) {
        p.files().replaceRead(ControlId(PageOf(step)),
                              [standIn](Program&) -> std::optional<std::string> {
                                  standIn();
                                  return std::nullopt;
                              });
    } else {
        p.files().replaceWrite(ControlId(PageOf(step)),
                               [standIn](Program&, const std::string&) { standIn(); });
    }
}

}  // namespace quarlen::test
