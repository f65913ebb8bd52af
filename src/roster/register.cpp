// The Select page: the roster and stage grids, the match counts, and the roster's editing
// buttons; the roster file's loader and writer as procedures for the rest of the program.
#include "app/grid_edit.h"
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
    v.defineCombo(kSelectPages, tabs, 0);
    v.defineCaption("Characters", "Personnages");
    v.defineCaption("Stages", W("Cenários"));
    v.defineCaption("Order", "Ordem");

    // Before the first load each grid shows a header row above one empty row.
    v.defineGrid(kRosterGrid, kRosterCols, 2, 1);
    v.defineGrid(kStageGrid, kStageCols, 2, 1);
    const char* rosterHeaders[] = {"Nome", "Estágio", "Ordem", "Caminho", "Musica", "IncludeStage"};
    for (size_t i = 0; i < RosterColumns().size(); ++i)
        v.defineCaption(RosterColumns()[i].header, W(rosterHeaders[i]));
    v.defineCaption("SelStageLabel1", "Nome");
    v.defineCaption("SelStageLabel2", "Caminho");

    v.defineCaption(kMoveLabel, "Mover");
    v.defineCaption(kStageMoveLabel, "Mover");
    v.defineCaption("CharUp", "");
    v.defineCaption("CharDown", "");
    v.defineCaption("SelCharGroupBox", "Adicionar");
    v.defineCaption("AddChar", "Personagem");
    v.defineCaption("BitBtn31", "Automatico");
    v.defineCaption("AddRandom", "Random");
    v.defineCaption("AddEspaco", W("Espaço"));
    v.defineCaption("AltChar", "Alterar");
    v.defineCaption("DelChar", "Deletar");
    v.defineCaption("SortChar", "Organizar");
    v.defineLines("ListBoxTemp").visible = false;

    v.defineCaption("Label89",
                    "Modifier le nombre de combat pour chaque type de combatant (1,2...)");
    v.defineCaption("GroupBox10", "   Mode Arcade   ");
    v.defineCaption("GroupBox11", "  Mode Equipe  ");
    for (bool arcade : {true, false}) {
        int k = 1;
        for (const MatchCount& m : MatchCounts(arcade)) {
            v.defineText(m.edit, "0");
            std::string caption = "Type " + std::to_string(k) + " ";
            if (arcade && k == 3) caption = "Tupe 3 ";
            v.defineCaption(m.label, caption);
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
    select.page = "Select";
    select.pageSwitch = "CheckSelect";
    select.settingsCode = "SEL|";
    select.loadOrder = 3;  // the motif names it
    select.standardFile = "DATA\\SELECT.DEF";
    select.backup = "DATA\\SELECT.backupRZK";
    select.restoreButton = "btBackupSelect";
    select.restoreCaption = "Restaurar Select.def";
    select.backupLabel = "Label48";
    select.path = SelectFilePath;
    // After each load of the roster file a window checks the roster again.
    select.read = [](Program& p) {
        std::optional<std::string> read = CarregaSelect(p);
        RosterLoaded(p);
        return read;
    };
    select.writeTo = WriteSelectFile;
    p.files().add(std::move(select));

    p.on("CharUp", Event::Click, [&p] { MoveSelectedRow(p.values(), kRosterGrid, -1); });
    p.on("CharDown", Event::Click, [&p] { MoveSelectedRow(p.values(), kRosterGrid, +1); });
    p.on("DelChar", Event::Click, [&p] { DeleteSelectedRow(p.values(), kRosterGrid); });
    p.on("AddRandom", Event::Click, [&p] { InsertEntry(p.values(), kRosterGrid, RandomSlot()); });
    p.on("AddEspaco", Event::Click, [&p] { InsertEntry(p.values(), kRosterGrid, EmptySlot()); });
    p.on("SortChar", Event::Click, [&p] {
        std::vector<std::string> keys;
        SortRows(p.values(), kRosterGrid, &keys);
        if (!keys.empty()) p.values().setLines("ListBoxTemp", std::move(keys));
    });
    // A double click on a roster row modifies it, as the "Alterar" button does.
    p.on(kRosterGrid, Event::DblClick, [&p] { p.dispatch("AltChar", Event::Click); });

    // Adding characters and stages, the stage list and the automatic search.
    RegisterCharDialogs(p);
    RegisterStageList(p);
    RegisterAutoSearch(p);
    RegisterRosterCheck(p);
}

}  // namespace quarlen
