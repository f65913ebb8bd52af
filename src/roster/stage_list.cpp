#include "roster/stage_list.h"

#include <utility>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/editing.h"
#include "app/grid_edit.h"
#include "app/grid_filter.h"
#include "app/picked_file.h"
#include "app/program.h"
#include "platform/files.h"
#include "roster/char_def.h"
#include "roster/roster_insert.h"
#include "text/document.h"
#include "text/encoding.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

std::string before(const std::string& s, char sep) {
    return s.substr(0, s.find(sep));
}
}  // namespace

void AddStage(Program& p) {
    ProgramState& s = p.state();
    std::optional<std::string> chosen =
        p.askFile(Tr(p.values(), "add.stage"), s.MugenDir + "Stages", "*.def|*.def");
    if (!chosen) return;
    // The engine reads its stages from its own folder: one outside it is refused.
    std::optional<std::string> below = TakePickedFile(p, *chosen, "");
    if (!below) return;

    StageRepair& r = p.ext<StageRepair>();
    const std::string cell = *below;
    // Read, and while the name is not quoted offer the repair; the player may always decline.
    for (;;) {
        StageName read = ReadStageName(p.engineFolder(), *chosen);
        if (read.compatible) {
            InsertEntry(p.values(), ctl::StageGrid, {read.name, cell});
            return;
        }
        r.failingName = read.name;
        r.stagePath = cell;
        r.file = *chosen;
        r.repaired = false;  // closing the dialog any other way is no repair
        p.platform().showModal(ctl::StageRepairDialog.str());
        if (!r.repaired) return;
    }
}

std::vector<std::string> RepairedStageLines(const std::vector<std::string>& lines,
                                            const std::string& name) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) {
        // The test looks at the line as it stands, leading blanks included; a longer key
        // that starts with the same letters ("NAMES=1") is not the name.
        if (UpperCase(line.substr(0, 4)) == "NAME" && TrimAll(before(line, '=')).size() == 4)
            out.push_back("NAME = \"" + name + "\"");
        else
            out.push_back(line);
    }
    return out;
}

namespace stage_repair_dialog {

void OnFix(Program& p) {
    StageRepair& r = p.ext<StageRepair>();
    // The picked file itself, read and written only below the engine folder: a stages folder
    // linked out of it, or a file picked elsewhere, is refused by the open, never written.
    const std::string& file = r.file;
    ConfinedFolder engine = p.engineFolder();
    // Only the name lines change; every other byte of the file, line ends included, stays.
    TextDocument doc = ParseDocument(engine.readFile(file));
    std::vector<std::string> lines;
    lines.reserve(doc.lines.size());
    for (const TextLine& l : doc.lines) lines.push_back(l.text);
    lines = RepairedStageLines(lines, r.failingName);
    for (size_t i = 0; i < lines.size(); ++i) doc.lines[i].text = lines[i];
    p.values().setLines(ctl::StageRepairText, lines);
    engine.replaceFile(file, SerializeDocument(doc));
    ShowStatus(p, Tr(p.values(), "status.stage.repaired", {file}));
    r.repaired = true;
    p.platform().closeModal(ctl::StageRepairDialog.str(), ModalResult::Ok);
}

void OnCancel(Program& p) {
    p.ext<StageRepair>().repaired = false;
    p.platform().closeModal(ctl::StageRepairDialog.str(), ModalResult::Cancel);
}

}  // namespace stage_repair_dialog

void DeleteStage(Program& p) {
    DeleteShownSelection(p, ctl::StageGrid);
}

void MoveStageUp(Program& p) {
    MoveShownSelection(p, ctl::StageGrid, -1);
}
void MoveStageDown(Program& p) {
    MoveShownSelection(p, ctl::StageGrid, +1);
}

void SortStages(Program& p) {
    SortRows(p.values(), ctl::StageGrid);
}

void RegisterStageList(Program& p) {
    FormValues& v = p.values();
    v.defineCaption(ctl::StageUp, "");
    v.defineCaption(ctl::StageDown, "");
    v.defineCaption(ctl::AddStage, "Adicionar");
    v.defineCaption(ctl::DelStage, "Deletar");
    v.defineCaption(ctl::SortStage, "Organizar");

    v.defineCaption(ctl::StageRepairDialog, "Erro de Compatibilidade");
    v.defineCaption(ctl::StageRepairWarning, W("ATENÇÃO ! ! ! !"));
    v.defineCaption(ctl::StageRepairMessage,
                    W("Este Estágio não é compativel com Mugen 2000.07.31"));
    v.defineCaption(ctl::StageRepairFix, "Atualizar");
    v.defineCaption(ctl::StageRepairCancel, "Cancel");
    v.defineLines(ctl::StageRepairText).visible = false;

    p.on(ctl::AddStage, Event::Click, [&p] { AddStage(p); });
    p.on(ctl::DelStage, Event::Click, [&p] { DeleteStage(p); });
    p.on(ctl::StageUp, Event::Click, [&p] { MoveStageUp(p); });
    p.on(ctl::StageDown, Event::Click, [&p] { MoveStageDown(p); });
    p.on(ctl::SortStage, Event::Click, [&p] { SortStages(p); });
    p.on(ctl::StageRepairFix, Event::Click, [&p] { stage_repair_dialog::OnFix(p); });
    p.on(ctl::StageRepairCancel, Event::Click, [&p] { stage_repair_dialog::OnCancel(p); });
}

}  // namespace quarlen::roster
