// The French and English caption sets on top of the design captions. Controls outside the
// table keep their design captions in both sets.
#include "app/captions.h"

#include "app/program.h"
#include "app/subsystems.h"
#include "text/encoding.h"

namespace quarlen {

const std::vector<CaptionRow>& CaptionTable() {
    // Trailing blanks are part of the captions; "\r" makes a two-line caption.
    static const std::vector<CaptionRow> kTable = {
        {"Jouer", "Play", {"btPlay", "Button3"}},
        {"Sauver", "Save", {"btSave"}},
        {"Pour MUGEN 31.07.2000", "For MUGEN 2000.07.31", {"LabelCompat1", "LabelCompat2"}},
        {"Personnages", "Characters", {"Characters"}},
        {"Nom ",
         "Name",
         {"SelCharLabel1", "TfAddChar.Label1", "TfAltChar.Label1", "SelStageLabel1"}},
        {W("Scène  "), "Stage", {"SelCharLabel2", "TfAddChar.Label2", "TfAltChar.Label2"}},
        {"Type ", "Order", {"SelCharLabel3", "TfAddChar.Label3", "TfAltChar.Label3", "Order"}},
        {"Lieu   ",
         "Path",
         {"SelCharLabel4", "TfAddChar.Label4", "TfAltChar.Label4", "SelStageLabel2"}},
        {"Music  ", "Music", {"SelCharLabelMusic", "TfAddChar.Label5", "TfAltChar.Label5"}},
        {"", "Include\rStage", {"SelCharIncludeStage"}},
        {"Bouge", "Move", {"SelCharLabel5", "SelStageLabel3"}},
        {"Ajouter  ", "Add", {"SelCharGroupBox", "AddStage", "Button1", "TfAutoSearch.BitBtn1"}},
        {"Personnage", "Character", {"AddChar"}},
        {"Tout chars", "Automatic", {"BitBtn31"}},
        {"Espace", "Space", {"AddEspaco", "Label38"}},
        {"Modifie", "Modify", {"AltChar"}},
        {"Detruit", "Delete", {"DelChar", "DelStage", "Button2"}},
        {"Organiser", "Sort", {"SortChar", "SortStage"}},
        {"Ajouter un perso    ", "Add Character", {"TfAddChar"}},
        {"Modifier le perso ", "Modify Character", {"TfAltChar"}},
        {W("Erreur de compatibilité"), "Compatibility Error", {"TfDlgErroChar", "TfDlgErroStage"}},
        {"INCOMPATIBILITE!",
         "ATTENTION ! ! ! !",
         {"TfDlgErroChar.Label1", "TfDlgErroPasta.Label1", "TfDlgErroStage.Label1"}},
        {"Ce personnage est incompatible avec cette version   ",
         "This Char is not compatible with Mugen 2000.07.31",
         {"TfDlgErroChar.Label2"}},
        {"Erro de Directorio", "Directory Error", {"TfDlgErroPasta"}},
        {"Os personagens devem estar na pasta Chars",
         "The characters must be in Chars folder",
         {"TfDlgErroPasta.Label2"}},
        {W("Décors  "), "Stages", {"Stages"}},
        {W("Este cenário não é compativel com Mugen 2000.07.31"),
         "This Stage is not compatible with Mugen 2000.07.31",
         {"TfDlgErroStage.Label2"}},
        {"Atualizar", "Fix", {"TfDlgErroStage.BitBtn1"}},
        {"Format   ", "Resolution", {"VidLabel1"}},
        {"Clavier", "Keyboard", {"CheckImpP1Key", "CheckImpP2Key"}},
        {"Type de Joystick", "Joystick Type", {"InpLabel1", "InpLabel2"}},
        {"Carregar", "Load", {"Button4", "btGetPrev"}},
        {"Importante", "Important", {"Label14"}},
        {"Addons devem estar na pasta DATA, exemplo:",
         "Addons must be in DATA folder, example:",
         {"Label11"}},
        {"DATA\\KOF\\", "DATA\\KOF\\", {"Label13"}},
        {W("Para voltar a configuração original carregue o"),
         "For change back the original configuration load",
         {"Label20"}},
        {"DATA\\SYSTEM.DEF", "DATA\\SYSTEM.DEF", {"Label12"}},
        {"Configuration des touches indisponnible !!!!!",
         "Keyboard config not available yet",
         {"Panel6"}},
        {"Touche X  ", "punch weak", {"Label55", "Label92"}},
        {"Touche Y  ", "punch normal", {"Label56", "Label93"}},
        {"Touche Z  ", "punch strong", {"Label57", "Label94"}},
        {"Touche A   ", "kick weak", {"Label58", "Label97"}},
        {"Touche B   ", "kick normal", {"Label87", "Label99"}},
        {"Touche C   ", "kick strong", {"Label88", "Label104"}},
        {"Annuler ", "Cancel", {"TfAutoSearch.BitBtn2"}},
        {"Chercher Tout ", "Search All", {"TfAutoSearch.BitBtn3"}},
        {"Actualiser    ", "Search New", {"TfAutoSearch.BitBtn4"}},
        {"Tout cocher ", "Mark All", {"TfAutoSearch.Button2"}},
        {W("Tout décocher  "), "Unmark All", {"TfAutoSearch.Button1"}},
        {"Aplicar", "Apply", {"Button29"}},
        {"Modelos", "Templates", {"btPrevModels"}},
        {"Icones", "Icons", {"GroupBox5", "Label43"}},
        {W("Posição"), "Position", {"Label35", "Label16", "Label17"}},
        {"Tamanho", "Size", {"Label39"}},
        {"Escala %", "Scale %", {"Label42", "Label41", "Label18"}},
        {"Colunas", "Columns", {"Label36"}},
        {"Linhas", "Rows", {"Label37"}},
        {"Player 1 foto", "Player 1 photo", {"Label44"}},
        {"Player 2 foto", "Player 2 photo", {"Label45"}},
        {"Use o mouse para mover um itens na tela acima",
         "Use the mouse to move a item on screen above",
         {"Label46"}},
        {"Restaurer Mugen.cfg", "Restore Mugen.cfg", {"btBackupSetup"}},
        {"Restaurer Select.def", "Restore Select.def", {"btBackupSelect"}},
        {"Restaurer System.def", "Restore System.def", {"btBackupSystem"}},
        {"Restaurer Fight.def", "Restore Fight.def", {"btBackupFight"}},
        {W("Attention! Un clic et les fichiers sont réstaurés!!! "),
         "To recreate the backup delete the files above",
         {"Label51"}},
    };
    return kTable;
}

void ApplyCaptions(Program& p, bool english) {
    FormValues& v = p.values();
    for (const CaptionRow& row : CaptionTable())
        for (const std::string& control : row.controls)
            v.setCaption(control, english ? row.ing : row.port);
}

void RegisterCaptions(Program& p) {
    FormValues& v = p.values();
    // The table's controls exist from the start, dialogs included, so a set applied at
    // start-up reaches a dialog before it is first shown. A control another part already
    // made keeps its kind (a check box stays a check box) and its design caption.
    for (const CaptionRow& row : CaptionTable())
        for (const std::string& control : row.controls)
            if (!v.has(control)) v.defineCaption(control, row.port);

    p.defineProc("Port", [&p] { ApplyCaptions(p, false); });
    p.defineProc("Ing", [&p] { ApplyCaptions(p, true); });
    p.on("ComboLingua", Event::Change,
         [&p] { p.call(p.values().index("ComboLingua") == 0 ? "Port" : "Ing"); });
}

}  // namespace quarlen
