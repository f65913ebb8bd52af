// Applying a caption set, the historical French / English pairs, and the lookups of
// phrases, language lines and locales.
#include "app/captions.h"

#include <map>

#include "app/controls/app.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "text/encoding.h"
#include "text/text.h"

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

const std::string& SetTexts::in(CaptionSet set) const {
    switch (set) {
        case CaptionSet::English:
            return en;
        case CaptionSet::Portuguese:
            return pt;
        default:
            return fr;
    }
}

CaptionSet ChosenSet(const FormValues& v) {
    switch (v.index(ctl::ComboLingua)) {
        case 1:
            return CaptionSet::English;
        case 2:
            return CaptionSet::Portuguese;
        default:
            return CaptionSet::French;
    }
}

std::string Tr(const FormValues& v, std::string_view id,
               std::initializer_list<std::string_view> args) {
    static const std::map<std::string, const SetTexts*, std::less<>> kIndex = [] {
        std::map<std::string, const SetTexts*, std::less<>> index;
        for (const Phrase& ph : PhraseTable()) index.emplace(ph.id, &ph.text);
        return index;
    }();
    auto it = kIndex.find(id);
    if (it == kIndex.end()) return std::string(id);
    const std::string& pattern = it->second->in(ChosenSet(v));
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        size_t arg = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '1') : 99;
        if (c == '%' && arg < args.size()) {
            out += *(args.begin() + arg);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string InChosenSet(const FormValues& v, const std::string& text) {
    CaptionSet set = ChosenSet(v);
    for (const Phrase& ph : PhraseTable())
        if (ph.text.pt == text || ph.text.fr == text || ph.text.en == text ||
            (!ph.also.empty() && ph.also == text))
            return ph.text.in(set);
    return text;
}

std::string LanguageCode(CaptionSet set) {
    switch (set) {
        case CaptionSet::English:
            return "ING";
        case CaptionSet::Portuguese:
            return "PTBR";
        default:
            return "PORT";
    }
}

CaptionSet SetOfLanguageCode(const std::string& line) {
    if (line == "ING") return CaptionSet::English;
    if (line == "PTBR") return CaptionSet::Portuguese;
    return CaptionSet::French;
}

CaptionSet SetOfLocale(const std::string& locale) {
    std::string lower = LowerCase(locale);
    if (StartsWith(lower, "pt")) return CaptionSet::Portuguese;
    if (StartsWith(lower, "fr")) return CaptionSet::French;
    return CaptionSet::English;
}

void ApplyCaptions(Program& p, CaptionSet set) {
    FormValues& v = p.values();
    static const std::map<std::string, std::string> kPortuguese = [] {
        std::map<std::string, std::string> byFirst;
        for (const PortugueseCaption& r : PortugueseCaptions()) byFirst[r.firstControl] = r.pt;
        return byFirst;
    }();
    for (const CaptionRow& row : CaptionTable()) {
        const std::string* text = set == CaptionSet::English ? &row.ing : &row.port;
        if (set == CaptionSet::Portuguese) {
            auto it = kPortuguese.find(row.controls.front());
            if (it != kPortuguese.end()) text = &it->second;
        }
        for (const std::string& control : row.controls) v.setCaption(ControlId(control), *text);
    }
    for (const SetCaptionRow& row : SetCaptionTable())
        for (const std::string& control : row.controls)
            if (v.has(ControlId(control))) v.setCaption(ControlId(control), row.text.in(set));
    for (const SetItemsRow& row : SetItemsTable()) {
        if (!v.has(ControlId(row.control))) continue;
        std::vector<std::string> items;
        for (const SetTexts& item : row.items) items.push_back(item.in(set));
        // Same index, new words: the items stand for the same choices in every set.
        v.setItems(ControlId(row.control), std::move(items));
        v.touch(ControlId(row.control));
    }
    // The engine folder button says "locate" in the set while no engine is known.
    const std::string& dirButton = v.text(ctl::btMugenDir);
    if (InChosenSet(v, dirButton) != dirButton)
        v.setCaption(ctl::btMugenDir, InChosenSet(v, dirButton));
}

void ApplyChosenCaptions(Program& p) {
    ApplyCaptions(p, ChosenSet(p.values()));
}

void RegisterCaptions(Program& p) {
    FormValues& v = p.values();
    // The table's controls exist from the start, dialogs included, so a set applied at
    // start-up reaches a dialog before it is first shown. A control another part already
    // made keeps its kind (a check box stays a check box) and its design caption.
    for (const CaptionRow& row : CaptionTable())
        for (const std::string& control : row.controls)
            if (!v.has(ControlId(control))) v.defineCaption(ControlId(control), row.port);

    p.on(ctl::ComboLingua, Event::Change, [&p] { ApplyChosenCaptions(p); });
}

}  // namespace quarlen
