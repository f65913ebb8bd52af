#include "app/startup.h"

#include "app/captions.h"
#include "app/program.h"
#include "app/settings_file.h"
#include "app/subsystems.h"
#include "platform/files.h"
#include "text/errors.h"
#include "text/text.h"

namespace quarlen {

bool LocateEngine(Program& p, const std::string& title) {
    std::optional<std::string> chosen = p.askFile("\\", "mugen.exe|mugen.exe", "", title);
    if (!chosen) return false;
    size_t slash = chosen->rfind('\\');
    if (slash != std::string::npos) p.state().MugenDir = chosen->substr(0, slash + 1);
    return true;
}

void CarregaTudo(Program& p) {
    FormValues& v = p.values();
    p.call("Backup");
    const std::pair<const char*, const char*> loads[] = {
        {"CheckSetup", "CarregaSetup"},
        {"CheckSystem", "CarregaSystem"},
        {"CheckFight", "CarregaFight"},
        {"CheckSelect", "CarregaSelect"},
    };
    for (const auto& [check, loader] : loads) {
        if (!v.checked(check)) continue;
        // A value that is not a number stops that file's load only; the others still load
        // (and the incomplete page is not saved over its file).
        try {
            p.call(loader);
        } catch (const InvalidNumber& e) {
            p.showError(e);
        }
    }
}

void FormShow(Program& p) {
    ProgramState& s = p.state();
    FormValues& v = p.values();
    s.LoadRow = 0;
    s.EngineMissing = false;
    s.AutoAdding = false;
    v.editGrid("StringGrid3", [](Grid& g) { g.reset(1); });

    s.SettingsPath = CurrentFolder() + "\\rzk.cfg";

    if (!FileExists(s.SettingsPath)) {
        // The very first start speaks the system's language from its first question on.
        v.setIndex("ComboLingua", static_cast<int>(SystemCaptionSet()));
        if (LocateEngine(p, "Localiser Mugen")) {
            CreateSettingsFile(p, true);
        } else {
            s.EngineMissing = true;
            v.setCaption("btMugenDir", InChosenSet(v, "Localiser Mugen"));
        }
    }
    if (!s.EngineMissing) {
        ReadSettingsAtStartup(p);
        if (!FileExists(s.MugenDir + "MUGEN.EXE")) {
            if (LocateEngine(p, "Localiser Mugen"))
                RewriteSettingsAfterLocate(p);
            else
                s.EngineMissing = true;
        }
        v.setCaption("btMugenDir", "Local: " + s.MugenDir);
    }

    p.call("ApplyChosenCaptions");

    if (!s.EngineMissing) CarregaTudo(p);

    v.setCaption("Label47", LowerCase(s.MugenDir + "DATA\\MUGEN") + ".backuprzk");
    v.setCaption("Label48", LowerCase(s.MugenDir + "DATA\\select") + ".backuprzk");
    v.setCaption("Label49", LowerCase(s.MugenDir + "DATA\\system") + ".backuprzk");
    v.setCaption("Label50", LowerCase(s.MugenDir + "DATA\\fight") + ".backuprzk");

    s.PreviewHold = true;
}

void RegisterStartup(Program& p) {
    p.on("TfMain", Event::Show, [&p] { FormShow(p); });
}

}  // namespace quarlen
