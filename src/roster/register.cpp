// The Select page: the roster and stage grids, the match counts, and the roster's editing
// buttons; the roster file's loader and writer as procedures for the rest of the program.
#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/grid_edit.h"
#include "app/grid_filter.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "roster/add_char.h"
#include "roster/auto_search.h"
#include "roster/check_program.h"
#include "roster/roster_edit.h"
#include "roster/roster_insert.h"
#include "roster/select_file.h"
#include "roster/select_page.h"
#include "roster/stage_list.h"
#include "text/encoding.h"

namespace quarlen::roster {

namespace {

void defineControls(FormValues& v) {
    std::vector<std::string> tabs(SelectTabs().begin(), SelectTabs().end());
    v.defineCombo(ctl::SelectPages, tabs, 0);
    v.defineCaption(ctl::Characters, "Personnages");
    v.defineCaption(ctl::Stages, W("Cenários"));
    v.defineCaption(ctl::Order, "Ordem");

    // Before the first load each grid shows a header row above one empty row.
    v.defineGrid(ctl::RosterGrid, kRosterCols, 2, 1);
    v.defineGrid(ctl::StageGrid, kStageCols, 2, 1);
    const char* rosterHeaders[] = {"Nome", "Estágio", "Ordem", "Caminho", "Musica", "IncludeStage"};
    for (size_t i = 0; i < RosterColumns().size(); ++i)
        v.defineCaption(ControlId(RosterColumns()[i].header), W(rosterHeaders[i]));
    v.defineCaption(ctl::StageNameHeader, "Nome");
    v.defineCaption(ctl::StagePathHeader, "Caminho");

    v.defineCaption(ctl::RosterMoveLabel, "Mover");
    v.defineCaption(ctl::StageMoveLabel, "Mover");
    v.defineCaption(ctl::CharUp, "");
    v.defineCaption(ctl::CharDown, "");
    v.defineCaption(ctl::RosterAddGroup, "Adicionar");
    v.defineCaption(ctl::AddChar, "Personagem");
    v.defineCaption(ctl::AutoSearchButton, "Automatico");
    v.defineCaption(ctl::AddRandom, "Random");
    v.defineCaption(ctl::AddSpace, W("Espaço"));
    v.defineCaption(ctl::ModifyChar, "Alterar");
    v.defineCaption(ctl::DelChar, "Deletar");
    v.defineCaption(ctl::SortChar, "Organizar");
    v.defineLines(ctl::SortedKeys).visible = false;

    v.defineCaption(ctl::MatchCountNote,
                    "Modifier le nombre de combat pour chaque type de combatant (1,2...)");
    v.defineCaption(ctl::ArcadeGroup, "   Mode Arcade   ");
    v.defineCaption(ctl::TeamGroup, "  Mode Equipe  ");
    for (bool arcade : {true, false}) {
        int k = 1;
        for (const MatchCount& m : MatchCounts(arcade)) {
            v.defineText(ControlId(m.edit), "0");
            std::string caption = "Type " + std::to_string(k) + " ";
            if (arcade && k == 3) caption = "Tupe 3 ";
            v.defineCaption(ControlId(m.label), caption);
            ++k;
        }
    }
}

}  // namespace

}  // namespace quarlen::roster

namespace quarlen {

void RegisterRoster(Program& p) {
    using namespace roster;
    FormValues& v = p.values();
    defineControls(v);
    KeepSelectFileWithLoads(p);

    EngineFile select;
    select.page = ctl::Select;
    select.pageSwitch = ctl::CheckSelect;
    select.settingsCode = "SEL|";
    select.loadOrder = 3;  // the motif names it
    select.standardFile = "DATA\\SELECT.DEF";
    select.backup = "DATA\\SELECT.backupRZK";
    select.restoreButton = ctl::RestoreSelectButton;
    select.restoreCaption = "Restaurar Select.def";
    select.backupLabel = ctl::SelectBackupName;
    select.path = SelectFilePath;
    // After each load of the roster file a window checks the roster again.
    select.read = [](Program& p) {
        std::optional<std::string> read = LoadRoster(p);
        RosterLoaded(p);
        return read;
    };
    select.writeTo = WriteSelectFile;
    p.files().add(std::move(select));

    // Both lists can be filtered by name, folder or file, or to the rows the check marked.
    AddGridFilter(p, {ctl::RosterGrid,
                      ctl::EditRosterFilter,
                      ctl::CheckRosterMarked,
                      ctl::LabelRosterCount,
                      {ColName, ColPath},
                      [](Program& p, int row) { return RowMarked(p, ctl::RosterGrid, row); }});
    AddGridFilter(p, {ctl::StageGrid,
                      ctl::EditStageFilter,
                      ctl::CheckStageMarked,
                      ctl::LabelStageCount,
                      {StageColName, StageColPath},
                      [](Program& p, int row) { return RowMarked(p, ctl::StageGrid, row); }});
    v.defineCaption(ctl::LabelRosterFilter, "Filtrar");
    v.defineCaption(ctl::LabelStageFilter, "Filtrar");
    v.setCaption(ctl::CheckRosterMarked, W("Só os marcados"));
    v.setCaption(ctl::CheckStageMarked, W("Só os marcados"));
    // Whether the roster shows each character's small portrait: a view, not an edit.
    v.defineCheck(ctl::CheckRosterPortraits, true).text = "Retratos";
    p.history().ignore(ctl::CheckRosterPortraits);

    p.on(ctl::CharUp, Event::Click, [&p] { MoveShownSelection(p, ctl::RosterGrid, -1); });
    p.on(ctl::CharDown, Event::Click, [&p] { MoveShownSelection(p, ctl::RosterGrid, +1); });
    p.on(ctl::DelChar, Event::Click, [&p] { DeleteShownSelection(p, ctl::RosterGrid); });
    p.on(ctl::AddRandom, Event::Click,
         [&p] { InsertEntry(p.values(), ctl::RosterGrid, RandomSlot()); });
    p.on(ctl::AddSpace, Event::Click,
         [&p] { InsertEntry(p.values(), ctl::RosterGrid, EmptySlot()); });
    p.on(ctl::SortChar, Event::Click, [&p] {
        std::vector<std::string> keys;
        SortRows(p.values(), ctl::RosterGrid, &keys);
        if (!keys.empty()) p.values().setLines(ctl::SortedKeys, std::move(keys));
    });
    // A double click on a roster row modifies it, as the "Alterar" button does.
    p.on(ctl::RosterGrid, Event::DblClick, [&p] { p.dispatch(ctl::ModifyChar, Event::Click); });

    // Adding characters and stages, the stage list and the automatic search.
    RegisterCharDialogs(p);
    RegisterStageList(p);
    RegisterAutoSearch(p);
    RegisterRosterCheck(p);
}

}  // namespace quarlen
