#include "compose/check_command.h"

#include <ostream>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/program.h"
#include "compose/compose.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "roster/check_program.h"
#include "text/encoding.h"

namespace quarlen {

namespace {

// Nobody to ask: every dialog is cancelled, errors go to the stream.
class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(std::ostream& err) : err_(err) {}
    std::optional<std::string> openFile(const OpenDialogState&) override { return std::nullopt; }
    ModalResult showModal(const std::string&) override { return ModalResult::Cancel; }
    void closeModal(const std::string&, ModalResult) override {}
    void showError(const std::string& message) override { err_ << message << '\n'; }
    int ask(const Question& q) override { return static_cast<int>(q.answers.size()) - 1; }
    void startEngine(const std::string&, const std::vector<std::string>&) override {
        throw StartError("no engine is started by a check");
    }
    unsigned joystickButtons() override { return 0; }

  private:
    std::ostream& err_;
};

// The folder in program form, ending in "\\".
std::string EngineDir(const std::string& folder) {
    return AbsoluteProgramPath(folder) + "\\";
}

}  // namespace

int RunCheckCommand(const std::string& engineFolder, std::ostream& out, std::ostream& err) {
    HeadlessPlatform platform(err);
    Program p(platform);
    ComposeProgram(p);
    p.state().MugenDir = EngineDir(engineFolder);
    if (engineFolder.empty() || !FolderExists(p.state().MugenDir)) {
        err << "Not a folder: " << engineFolder << '\n';
        return 2;
    }
    p.values().setIndex(ctl::ComboLingua, static_cast<int>(CaptionSet::English));
    ApplyCaptions(p, CaptionSet::English);
    // The four files in the order the window loads them; a file that fails to load is
    // told and the others still load.
    for (const EngineFile* file : p.files().inLoadOrder()) {
        try {
            file->load(p);
        } catch (const std::exception& e) {
            p.showError(e);
        }
    }
    roster::CheckInput input = roster::TakeCheckInput(p);
    roster::CheckReport report = roster::RunCheck(input);
    for (const std::string& line : roster::ReportLines(p.values(), input, report))
        out << Cp1252ToUtf8(line) << '\n';
    out << Cp1252ToUtf8(roster::ReportSummary(p.values(), report)) << '\n';
    return report.errors() > 0 ? 1 : 0;
}

}  // namespace quarlen
