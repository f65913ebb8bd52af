// The program's texts. Each entry is one text in every language, in the columns of
// Languages(): French, English, Portuguese. Written here in UTF-8; held in Windows-1252, as
// every caption and engine file is.
//
//   C({controls}, {fr, en, pt})  the caption of these controls ("TfAddChar.Label1" is a
//                                dialog's control, "TfAddChar" its title)
//   I({fr, en, pt})              an item of a word list (a Setup list, the templates)
//   P("id", {fr, en, pt})        a phrase shown with Tr(v, "id", {args}): "%1".. are the args
//
// Left out on purpose: the engine's own key names used as labels ("WavChannels",
// "p1.cursor.active.spr"), file names, and the page names that are the engine's files
// ("Setup", "Select", "System", "Fight", "Addons"): they read the same in every language.
#include "i18n/catalogue.h"

#include <map>
#include <stdexcept>

#include "text/encoding.h"

namespace quarlen::i18n {

const std::vector<Language>& Languages() {
    // Filled at the first call and kept until the program ends, so a reference to it stays good.
    // Make asks for this list while the catalogue is still being built, so the rows must not be
    // taken from Catalogue(), FindPhrase or FindItem: that would enter the catalogue's own
    // initialiser a second time, which the language leaves undefined. The first field is a key of
    // its own and not a guide to the language: the French row has "PORT" and the Portuguese row
    // has "PTBR".
    static const std::vector<Language> kLanguages = {
        {"PORT", W("Français"), "fr"},
        {"ING", "English", "en"},
        {"PTBR", W("Português"), "pt"},
    };
    // Handed out by reference because Make asks for the size once per entry; a copy of the whole
    // list each time would be wasted work. Being const, it cannot gain a row after the entries
    // were checked against its size.
    return kLanguages;
}

namespace {

using Texts = std::initializer_list<std::string_view>;

Entry Make(EntryKind kind, std::string id, std::vector<std::string> controls, Texts texts,
           std::string_view also = {}) {
    Entry e;
    // The kind decides which finder can reach the entry: FindPhrase looks only at Phrase entries
    // and goes by their id, FindItem looks only at Item entries and goes by their texts. Both pass
    // over Caption entries, so a caption's id may be the same as a phrase's without either hiding
    // the other.
    e.kind = kind;
    // The parameter is moved from here on and its content can no longer be relied on. That is why
    // the error message further down reads e.id and not id; moving this line below the check would
    // mean changing that message too.
    e.id = std::move(id);
    // Only C passes names here. For an item or a phrase the list stays empty, since neither
    // belongs to a control by name. One caption entry can serve several controls: the one for
    // "DelChar" also names "DelStage" and "Button2", and all three share one set of texts.
    e.controls = std::move(controls);
    // Appending in the order of the braces is what ties a text to its language: for {"Jouer",
    // "Play", "Jogar"} text[0] is "Jouer", text[1] is "Play" and text[2] is "Jogar". The texts go
    // in as they are written, so blanks at the end, as in "Nom ", are not cut here. What is stored
    // is the result of W, and FindItem later compares with that stored form, not with the literal
    // in this source.
    for (std::string_view t : texts) e.text.push_back(W(t));
    // A further text that belongs to no language: it is kept out of the text list, so it does not
    // count as a column in the check below, Entry::in cannot return it, and neither finder looks
    // at it. Only P can pass one, as the entry "add.stage" does with "Adicionar Stage" beside its
    // Portuguese text "Adicionar cenário".
    e.also = W(also);
    // Too many texts are refused just as too few are. An entry with two texts against three
    // languages throws, and the id in the message tells which entry to look for. The check runs
    // while Catalogue() builds its list for the first time, not when compiling, so a wrong entry
    // shows as soon as anything asks for the catalogue. A text that reads the same everywhere must
    // still be written once per language, as with {"Debug", "Debug", "Debug"}, or it fails here.
    if (e.text.size() != Languages().size())
        throw std::logic_error("catalogue entry " + e.id + " lacks a language");
    // An entry that gets this far has exactly one text per language, so it has at least one text
    // as long as Languages() is not empty. Entry::in relies on that when it falls back to the
    // first text without looking whether there is one.
    return e;
}

// Makes the caption entry for one or more controls that show the same words. The list must name at
// least one control, because the first name also becomes the id. The order of the other names does
// not matter to this code. Nothing checks whether a control stands in two entries, so before
// adding a name, search the list for it: two entries with different texts for one control would
// both be kept.
Entry C(std::initializer_list<const char*> controls, Texts texts) {
    // The literals become strings the entry can own. Each pointer must be a real text, never null,
    // since std::string is built straight from it.
    std::vector<std::string> names(controls.begin(), controls.end());
    // Copied out before the names are moved in the next line. Written inside that call instead,
    // names.front() could be evaluated after the vector had already been moved into its parameter,
    // as the order in which arguments are set up is not fixed, and would then read from an empty
    // list. For the entry that starts with "SelCharLabel5" and "SelStageLabel3" the id is
    // "SelCharLabel5".
    std::string id = names.front();
    // The id of a caption is used in this file only for Make's error message, so for a wrong entry
    // the message names its first control. Both objects are given away here and must not be used
    // after this call.
    return Make(EntryKind::Caption, std::move(id), std::move(names), texts);
}

// Makes the entry for one item of a word list. It has no name to look it up by: the texts
// themselves are the keys, in all the languages, so an item that is shown in one language can be
// found again and given in another. A text should therefore stand in one item entry only. If two
// entries shared a word, FindItem would give the earlier one for it, and the translation could
// come out as that of the other item.
Entry I(Texts texts) {
    // The French text, as it is written in this source, serves as the id, which here only names
    // the entry in Make's error message. It is not the key FindItem uses: that is the stored text,
    // after W. The list must not be empty, as its first text is read here before Make gets to
    // count them.
    return Make(EntryKind::Item, std::string(*texts.begin()), {}, texts);
}

// Makes the entry for a phrase that is asked for by its id. The numbers after "%" name the
// arguments, so each language may put them in the order its grammar needs and may use one more
// than once. All the languages of an entry must give a number the same meaning, since the
// arguments are passed once, whatever the language. Nothing compares the columns: a "%2" forgotten
// in one of them just leaves that argument out of the text there.
Entry P(const char* id, Texts texts, std::string_view also = {}) {
    // The id must be unique among the phrases. Make does not look at the other entries, and
    // FindPhrase keeps the first entry with a given id, so a second one would be built without
    // complaint and never be found by it. The empty braces are the control names, which a phrase
    // has none of.
    return Make(EntryKind::Phrase, id, {}, texts, also);
}

// Puts the whole catalogue together, in the order written here. The order matters in one case only
// in this file: where two phrases have the same id, or two items share a text, the finders keep
// the earlier entry. Nothing called from here may use Catalogue(), FindPhrase or FindItem, because
// this function is what fills the list they read, and asking for it in the middle would start its
// initialiser again. Languages() may be used, as it has a list of its own.
std::vector<Entry> Build() {
    // The entries are made from top to bottom, and the first one with a wrong number of texts
    // stops the whole build: nothing of the list survives the exception. With a fourth row in
    // Languages() and no fourth column, the message would name "btPlay", the first entry, and
    // after that one was mended the next, "Button3". The vector copies the entries out of the
    // braces, a cost that is paid once because Catalogue() keeps the result.
    std::vector<Entry> entries = {
        C({"btPlay"}, {"Jouer", "Play", "Jogar"}),
        C({"Button3"}, {"Jouer l'addon", "Play Addon", "Jogar o addon"}),
        C({"btSave"}, {"Sauver", "Save", "Salvar"}),
        C({"LabelCompat1", "LabelCompat2"},
          {"Pour MUGEN 31.07.2000", "For MUGEN 2000.07.31", "Para MUGEN 2000.07.31"}),
        C({"Characters"}, {"Personnages", "Characters", "Personagens"}),
        C({"SelCharLabel1", "TfAddChar.Label1", "TfAltChar.Label1", "SelStageLabel1"},
          {"Nom ", "Name", "Nome"}),
        C({"SelCharLabel2", "TfAddChar.Label2", "TfAltChar.Label2"},
          {"Scène  ", "Stage", "Cenário"}),
        C({"SelCharLabel3", "TfAddChar.Label3", "TfAltChar.Label3", "Order"},
          {"Type ", "Order", "Ordem"}),
        C({"SelCharLabel4", "TfAddChar.Label4", "TfAltChar.Label4", "SelStageLabel2"},
          {"Lieu   ", "Path", "Caminho"}),
        C({"SelCharLabelMusic", "TfAddChar.Label5", "TfAltChar.Label5"},
          {"Musique", "Music", "Música"}),
        C({"SelCharIncludeStage"}, {"Inclure\rla scène", "Include\rStage", "Incluir\rCenário"}),
        C({"SelCharLabel5", "SelStageLabel3"}, {"Bouge", "Move", "Mover"}),
        C({"InstallArchive", "InstallStageArchive"}, {"Installer...", "Install...", "Instalar..."}),
        C({"SelCharGroupBox", "AddStage", "Button1", "TfAutoSearch.BitBtn1"},
          {"Ajouter  ", "Add", "Adicionar"}),
        C({"AddChar"}, {"Personnage", "Character", "Personagem"}),
        C({"BitBtn31"}, {"Automatique", "Automatic", "Automático"}),
        C({"AddEspaco", "Label38"}, {"Espace", "Space", "Espaço"}),
        C({"AltChar"}, {"Modifier", "Modify", "Alterar"}),
        C({"DelChar", "DelStage", "Button2"}, {"Supprimer", "Delete", "Excluir"}),
        C({"SortChar", "SortStage"}, {"Organiser", "Sort", "Organizar"}),
        C({"TfAddChar"}, {"Ajouter un perso    ", "Add Character", "Adicionar personagem"}),
        C({"TfAltChar"}, {"Modifier le perso ", "Modify Character", "Alterar personagem"}),
        C({"TfDlgErroChar", "TfDlgErroStage"},
          {"Erreur de compatibilité", "Compatibility Error", "Erro de compatibilidade"}),
        C({"TfDlgErroChar.Label1", "TfDlgErroPasta.Label1", "TfDlgErroStage.Label1"},
          {"INCOMPATIBILITÉ !", "WARNING!", "ATENÇÃO!"}),
        C({"TfDlgErroChar.Label2"}, {"Ce personnage est incompatible avec cette version   ",
                                     "This character is not compatible with Mugen 2000.07.31",
                                     "Este personagem não é compatível com Mugen 2000.07.31"}),
        C({"TfDlgErroPasta"}, {"Erreur de dossier", "Folder Error", "Erro de pasta"}),
        C({"TfDlgErroPasta.Label2"},
          {"Les personnages doivent être dans le dossier Chars",
           "Characters must be in the Chars folder", "Os personagens devem estar na pasta Chars"}),
        C({"Stages"}, {"Décors  ", "Stages", "Cenários"}),
        C({"TfDlgErroStage.Label2"}, {"Cette scène est incompatible avec Mugen 2000.07.31",
                                      "This Stage is not compatible with Mugen 2000.07.31",
                                      "Este cenário não é compatível com Mugen 2000.07.31"}),
        C({"TfDlgErroStage.BitBtn1"}, {"Corriger", "Fix", "Corrigir"}),
        C({"VidLabel1"}, {"Format   ", "Resolution", "Resolução"}),
        C({"CheckImpP1Key", "CheckImpP2Key"}, {"Clavier", "Keyboard", "Teclado"}),
        C({"InpLabel1", "InpLabel2"}, {"Type de Joystick", "Joystick Type", "Tipo de Joystick"}),
        C({"Button4", "btGetPrev"}, {"Charger", "Load", "Carregar"}),
        C({"Label14"}, {"Important", "Important", "Importante"}),
        C({"Label11"}, {"Les addons doivent être dans le dossier DATA, par exemple :",
                        "Addons must be in the DATA folder, for example:",
                        "Os addons devem estar na pasta DATA, por exemplo:"}),
        C({"Label13"}, {"DATA\\KOF\\", "DATA\\KOF\\", "DATA\\KOF\\"}),
        C({"Label20"}, {"Pour revenir à la configuration d'origine, chargez",
                        "To go back to the original configuration, load",
                        "Para voltar à configuração original, carregue o"}),
        C({"Label12"}, {"DATA\\SYSTEM.DEF", "DATA\\SYSTEM.DEF", "DATA\\SYSTEM.DEF"}),
        C({"Panel6"}, {"La configuration des touches n'est pas encore disponible",
                       "Keyboard configuration is not available yet",
                       "Configuração do teclado ainda não disponível"}),
        C({"Label55", "Label92"}, {"Touche X  ", "punch weak", "soco fraco"}),
        C({"Label56", "Label93"}, {"Touche Y  ", "punch normal", "soco médio"}),
        C({"Label57", "Label94"}, {"Touche Z  ", "punch strong", "soco forte"}),
        C({"Label58", "Label97"}, {"Touche A   ", "kick weak", "chute fraco"}),
        C({"Label87", "Label99"}, {"Touche B   ", "kick normal", "chute médio"}),
        C({"Label88", "Label104"}, {"Touche C   ", "kick strong", "chute forte"}),
        C({"TfAutoSearch.BitBtn2"}, {"Annuler ", "Cancel", "Cancelar"}),
        C({"TfAutoSearch.BitBtn3"}, {"Chercher Tout ", "Search All", "Procurar Todos"}),
        C({"TfAutoSearch.BitBtn4"}, {"Actualiser    ", "Search New", "Procurar Novos"}),
        C({"TfAutoSearch.Button2"}, {"Tout cocher ", "Mark All", "Marcar Todos"}),
        C({"TfAutoSearch.Button1"}, {"Tout décocher  ", "Unmark All", "Desmarcar Todos"}),
        C({"Button29"}, {"Appliquer", "Apply", "Aplicar"}),
        C({"btPrevModels"}, {"Modèles", "Templates", "Modelos"}),
        C({"GroupBox5", "Label43"}, {"Icônes", "Icons", "Ícones"}),
        C({"Label35", "Label16", "Label17"}, {"Position", "Position", "Posição"}),
        C({"Label39"}, {"Taille", "Size", "Tamanho"}),
        C({"Label42", "Label41", "Label18"}, {"Échelle %", "Scale %", "Escala %"}),
        C({"Label36"}, {"Colonnes", "Columns", "Colunas"}),
        C({"Label37"}, {"Lignes", "Rows", "Linhas"}),
        C({"Label44"}, {"Photo du joueur 1", "Player 1 photo", "Foto do jogador 1"}),
        C({"Label45"}, {"Photo du joueur 2", "Player 2 photo", "Foto do jogador 2"}),
        C({"Label46"}, {"Utilisez la souris pour déplacer un élément sur l'écran ci-dessus",
                        "Use the mouse to move an item on the screen above",
                        "Para posicionar um item basta clicar na tela acima e mover"}),
        C({"btBackupSetup"}, {"Restaurer Mugen.cfg", "Restore Mugen.cfg", "Restaurar Mugen.cfg"}),
        C({"btBackupSelect"},
          {"Restaurer Select.def", "Restore Select.def", "Restaurar Select.def"}),
        C({"btBackupSystem"},
          {"Restaurer System.def", "Restore System.def", "Restaurar System.def"}),
        C({"btBackupFight"}, {"Restaurer Fight.def", "Restore Fight.def", "Restaurar Fight.def"}),
        C({"Label51"}, {"Attention ! Un clic et les fichiers sont restaurés !",
                        "To recreate the backup delete the files above",
                        "Para refazer o backup basta deletar os arquivos acima"}),

        // ---- Pages, groups and labels
        C({"Geral", "SysSelInfo"}, {"Général", "General", "Geral"}),
        C({"Opcoes"}, {"Autres", "Options", "Opções"}),
        C({"GroupBox9"}, {"Pages", "Pages", "Páginas"}),
        C({"LabelLingua"}, {"Langue", "Language", "Idioma"}),
        C({"GroupBox8"}, {"Sauvegarde", "Backup", "Backup"}),
        C({"btCheck"}, {"Vérifier", "Check", "Verificar"}),
        C({"LabelRosterFilter", "LabelStageFilter"}, {"Filtrer", "Filter", "Filtrar"}),
        C({"CheckRosterPortraits"}, {"Portraits", "Portraits", "Retratos"}),
        C({"CheckRosterMarked", "CheckStageMarked"},
          {"Seulement les marqués", "Only marked", "Só os marcados"}),
        C({"btUndo"}, {"Annuler", "Undo", "Desfazer"}),
        C({"btRedo"}, {"Rétablir", "Redo", "Refazer"}),
        C({"TfCheck"}, {"Vérification", "Roster check", "Verificação"}),
        C({"TfCheck.BitBtn1"}, {"Fermer", "Close", "Fechar"}),
        C({"TfCheck.None"},
          {"Aucun problème trouvé", "No problems found", "Nenhum problema encontrado"}),
        C({"TfCheck.Running"}, {"Vérification en cours...", "Checking...", "Verificando..."}),
        C({"Options"}, {"Options", "Options", "Opções"}),
        C({"Rules"}, {"Règles", "Rules", "Regras"}),
        C({"Config"}, {"Configuration", "Config", "Configuração"}),
        C({"Debug"}, {"Débogage", "Debug", "Depuração"}),
        C({"Video"}, {"Vidéo", "Video", "Vídeo"}),
        C({"Sound", "SndLabel1"}, {"Son", "Sound", "Som"}),
        C({"Misc"}, {"Divers", "Misc", "Diversos"}),
        C({"Arcade"}, {"Arcade", "Arcade", "Arcade"}),
        C({"Input"}, {"Entrées", "Input", "Entrada"}),
        C({"Keys"}, {"Touches / Joystick", "Keys / Joystick", "Teclas / Joystick"}),
        C({"OptLabel1"}, {"Vie", "Life", "Vida"}),
        C({"OptLabel2", "LabelSysEditVsTime", "FgtTime"}, {"Temps", "Time", "Tempo"}),
        C({"OptLabel3", "CfgLabel1"}, {"Vitesse du jeu", "Game Speed", "Velocidade do jogo"}),
        C({"OptLabel4"}, {"Équipe : vie 1vs2", "Team: life 1vs2", "Equipe: vida 1vs2"}),
        C({"OptLabel5"}, {"Équipe battue au KO", "Team loses on KO", "Equipe perde no KO"}),
        C({"OptLabel6"}, {"Volume Wav", "Wav Volume", "Volume Wav"}),
        C({"OptLabel7"}, {"Volume Midi", "Midi Volume", "Volume Midi"}),
        C({"OptLabel9"}, {"Volume MP3", "MP3 Volume", "Volume MP3"}),
        C({"RlsLabel1"}, {"Type de jeu", "Game Type", "Tipo de jogo"}),
        C({"CfgLabel2"}, {"Ombres", "Draw Shadows", "Sombras"}),
        C({"VidLabel2"}, {"Largeur", "Width", "Largura"}),
        C({"VidLabel3"}, {"Hauteur", "Height", "Altura"}),
        C({"InpGroupBox1"}, {"Contrôle du joueur 1", "Player 1 Controls", "Controle do jogador 1"}),
        C({"InpGroupBox2"}, {"Contrôle du joueur 2", "Player 2 Controls", "Controle do jogador 2"}),
        C({"GroupBox1"}, {"Clavier du joueur 1", "Player 1 Keyboard", "Teclado do jogador 1"}),
        C({"GroupBox2"}, {"Clavier du joueur 2", "Player 2 Keyboard", "Teclado do jogador 2"}),
        C({"GroupBox3"}, {"Joystick du joueur 1", "Player 1 Joystick", "Joystick do jogador 1"}),
        C({"GroupBox4"}, {"Joystick du joueur 2", "Player 2 Joystick", "Joystick do jogador 2"}),
        C({"TfJoystick.Button1"}, {"Bouton 1", "Button 1", "Botão 1"}),
        C({"TfJoystick.Button2"}, {"Bouton 2", "Button 2", "Botão 2"}),
        C({"TfJoystick.Button3"}, {"Bouton 3", "Button 3", "Botão 3"}),
        C({"TfJoystick.Button4"}, {"Bouton 4", "Button 4", "Botão 4"}),
        C({"TfJoystick.Button5"}, {"Gauche", "Left", "Esquerda"}),
        C({"TfJoystick.Button6"}, {"Droite", "Right", "Direita"}),
        C({"TfJoystick.NoJoystick"},
          {"Aucun joystick trouvé", "No joystick found", "Nenhum joystick encontrado"}),
        C({"AddRandom"}, {"Aléatoire", "Random", "Aleatório"}),
        C({"Label89"}, {"Modifier le nombre de combats pour chaque type de combattant (1,2...)",
                        "Change the number of fights for each order of fighter (1,2...)",
                        "Altere o número de lutas para cada tipo de lutador (1,2...)"}),
        C({"GroupBox10"}, {"Mode arcade", "Arcade Mode", "Modo Arcade"}),
        C({"GroupBox11"}, {"Mode équipe", "Team Mode", "Modo Equipe"}),
        C({"Files", "FgtFiles"}, {"Fichiers", "Files", "Arquivos"}),
        C({"Music"}, {"Musiques", "Music", "Músicas"}),
        C({"Title"}, {"Écran titre", "Title Screen", "Tela de título"}),
        C({"SysSelect"}, {"Écran de sélection", "Select Screen", "Tela de seleção"}),
        C({"Versus"}, {"Écran versus", "Versus Screen", "Tela versus"}),
        C({"Win"}, {"Écran de victoire", "Win Screen", "Tela de vitória"}),
        C({"TabSheet1"}, {"Écran des options", "Options Screen", "Tela de opções"}),
        C({"SysPlayer"}, {"Joueur", "Player", "Jogador"}),
        C({"SysSelBG", "LabelMemoOptionBG", "LabelMemoTitleBG", "LabelMemoVersusBG"},
          {"Fond", "Background", "Fundo"}),
        C({"LabelMemoSelectBG"}, {"Fond de la sélection", "Select Background", "Fundo da seleção"}),
        C({"Preview"}, {"Aperçu de l'écran", "Screen Preview", "Prévia da tela"}),
        C({"LabelSysEditSnd", "LabelFgtEditSnd"}, {"Sons", "Sounds", "Sons"}),
        C({"LabelSysEditMoveSnd", "LabelSysEditTitleMove"},
          {"Son du curseur", "Cursor Move Sound", "Som do cursor"}),
        C({"LabelSysEditDoneSnd", "LabelSysEditTitleDone"},
          {"Son de validation", "Cursor Done Sound", "Som de confirmação"}),
        C({"LabelSysEditTitleCancel", "LabelSysOptEditCancelSnd"},
          {"Son d'annulation", "Cancel Sound", "Som de cancelar"}),
        C({"LabelSysEditTitleMusic"},
          {"Musique de l'écran titre", "Title Screen Music", "Música da tela de título"}),
        C({"LabelSysEditSelectMusic"},
          {"Musique de l'écran de sélection", "Select Screen Music", "Música da tela de seleção"}),
        C({"LabelSysEditVsMusic"},
          {"Musique de l'écran versus", "Versus Screen Music", "Música da tela versus"}),
        C({"LabelSysSelEditColumns"}, {"Colonnes", "Columns", "Colunas"}),
        C({"LabelSysSelEditRows"}, {"Lignes", "Rows", "Linhas"}),
        C({"LabelSysSelEditPos"}, {"Position", "Position", "Posição"}),
        C({"LabelSysComboMoveEmpty"},
          {"Passer sur les cases vides", "Move Over Empty Boxes", "Passar por caixas vazias"}),
        C({"LabelSysComboShowEmpty"},
          {"Afficher les cases vides", "Show Empty Boxes", "Mostrar caixas vazias"}),
        C({"LabelSysComboWrapping"}, {"Boucler", "Wrapping", "Dar a volta"}),
        C({"FgtLifeBar"}, {"Barre de vie", "Life Bar", "Barra de vida"}),
        C({"TeamLifeBar"}, {"Barre de vie d'équipe", "Team Life Bar", "Barra de vida da equipe"}),
        C({"FgtPowerBar"}, {"Barre de puissance", "Power Bar", "Barra de energia"}),
        C({"FgtFace"}, {"Visage", "Face", "Rosto"}),
        C({"TabSheet4"}, {"Visage d'équipe", "Team Face", "Rosto da equipe"}),
        C({"FgtName"}, {"Nom", "Name", "Nome"}),
        C({"TabSheet2"}, {"Nom d'équipe", "Team Name", "Nome da equipe"}),
        C({"FgtWinIcon"}, {"Icône de victoire", "Win Icon", "Ícone de vitória"}),
        C({"LabelFgtEditCommonSnd"}, {"Sons communs", "Common Sounds", "Sons comuns"}),
        C({"AutoScale"}, {"Echelle auto", "Auto Scale", "Auto escala"}),
        C({"PrevRealPictures"}, {"Vraies images", "Real pictures", "Imagens reais"}),
        C({"GroupBox6"}, {"Joueur 1", "Player 1", "Jogador 1"}),
        C({"GroupBox7"}, {"Joueur 2", "Player 2", "Jogador 2"}),
        C({"TfAddChar.BitBtn2", "TfAltChar.BitBtn2", "TfDlgErroChar.BitBtn1",
           "TfDlgErroPasta.BitBtn1", "TfDlgErroStage.BitBtn2"},
          {"Annuler", "Cancel", "Cancelar"}),
        C({"TfAddChar.CheckBox1", "TfAltChar.CheckBox1"},
          {"Inclure la scène", "Include stage", "Incluir cenário"}),
        C({"TfAutoSearch"}, {"Recherche automatique", "Auto Search", "Busca automática"}),
        C({"Label172", "Label182"}, {"Type 1 ", "Order 1", "Tipo 1"}),
        C({"Label173", "Label183"}, {"Type 2 ", "Order 2", "Tipo 2"}),
        C({"Label174", "Label184"}, {"Type 3 ", "Order 3", "Tipo 3"}),
        C({"Label175", "Label185"}, {"Type 4 ", "Order 4", "Tipo 4"}),
        C({"Label176", "Label186"}, {"Type 5 ", "Order 5", "Tipo 5"}),
        C({"Label177", "Label187"}, {"Type 6 ", "Order 6", "Tipo 6"}),
        C({"Label178", "Label188"}, {"Type 7 ", "Order 7", "Tipo 7"}),
        C({"Label179", "Label189"}, {"Type 8 ", "Order 8", "Tipo 8"}),
        C({"Label180", "Label190"}, {"Type 9 ", "Order 9", "Tipo 9"}),
        C({"Label181", "Label191"}, {"Type 10 ", "Order 10", "Tipo 10"}),
        C({"LabelSysEditFont1", "LabelFgtEditFont1"}, {"Police 1", "Font 1", "Fonte 1"}),
        C({"LabelSysEditFont2", "LabelFgtEditFont2"}, {"Police 2", "Font 2", "Fonte 2"}),
        C({"LabelSysEditFont3", "LabelFgtEditFont3"}, {"Police 3", "Font 3", "Fonte 3"}),
        C({"LabelSysEditFont4", "LabelFgtEditFont4"}, {"Police 4", "Font 4", "Fonte 4"}),
        C({"LabelSysEditFont5", "LabelFgtEditFont5"}, {"Police 5", "Font 5", "Fonte 5"}),
        C({"LabelSysEditFont6", "LabelFgtEditFont6"}, {"Police 6", "Font 6", "Fonte 6"}),
        C({"LabelSysEditFont7", "LabelFgtEditFont7"}, {"Police 7", "Font 7", "Fonte 7"}),
        C({"LabelSysEditFont8", "LabelFgtEditFont8"}, {"Police 8", "Font 8", "Fonte 8"}),
        C({"LabelSysEditFont9", "LabelFgtEditFont9"}, {"Police 9", "Font 9", "Fonte 9"}),

        C({"P1KeyLabelSTART", "P2KeyLabelSTART", "P1JoyLabelSTART", "P2JoyLabelSTART",
           "TfJoystick.Button7"},
          {"Départ", "Start", "Iniciar"}),
        // The engine's own names, the same in every set.
        C({"LabelSysEditSpr", "LabelFgtEditSff"}, {"Sprites", "Sprites", "Sprites"}),
        C({"LabelFgtEditSffFx"}, {"Sprites Fight FX", "Sprites Fight FX", "Sprites Fight FX"}),
        C({"DbgLabel1"}, {"Debug", "Debug", "Debug"}),

        // ---- Items of word lists
        I({"Activé", "ON", "Ligado"}),
        I({"Désactivé", "OFF", "Desligado"}),
        I({"Oui", "YES", "Sim"}),
        I({"Non", "NO", "Não"}),
        I({"0 - désactivé", "0 - off", "0 - desligado"}),
        I({"1 - détection des bords en diagonale", "1 - diagonal edge detection",
           "1 - detecção de bordas diagonais"}),
        I({"2 - filtrage bilinéaire", "2 - bilinear filtering", "2 - filtragem bilinear"}),
        I({"3 - lignes de balayage horizontales", "3 - horizontal scanlines",
           "3 - linhas de varredura horizontais"}),
        I({"Linéaire", "Linear", "Linear"}),
        I({"Par banques", "Banked", "Por bancos"}),
        I({"Aucun périphérique wave", "No wave device", "Nenhum dispositivo wave"}),
        I({"Détection automatique", "Autodetect", "Detecção automática"}),
        I({"Aucun périphérique MIDI", "No midi device", "Nenhum dispositivo MIDI"}),
        I({"Deux OPL2", "dual OPL2", "OPL2 duplo"}),
        I({"Pilote Digimid d'Allegro", "Allegro's Digimid driver", "Driver Digimid do Allegro"}),
        I({"4 boutons", "4 button", "4 botões"}),
        I({"6 boutons", "6 button", "6 botões"}),
        I({"8 boutons", "8 button", "8 botões"}),
        I({"Manette PSX", "PSX pad", "Controle PSX"}),
        I({"Manette N64", "N64 pad", "Controle N64"}),
        I({"10 persos (standard)", "10 chars (default)", "10 chars (padrão)"}),
        I({"22 persos (horizontal, bas)", "22 chars (horizontal, bottom)",
           "22 chars (horizontal, base)"}),
        I({"24 persos (vertical, centre)", "24 chars (vertical, centre)",
           "24 chars (vertical, centro)"}),
        I({"60 persos (centre)", "60 chars (centre)", "60 chars (centro)"}),
        I({"90 persos (icônes moyennes)", "90 chars (medium icons)", "90 chars (icones médios)"}),
        I({"180 persos (petites icônes)", "180 chars (small icons)",
           "180 chars (icones pequenos)"}),
        I({"(autre)", "(custom)", "(outra)"}),

        // ---- Phrases: dialog titles, messages, accessible names, tool tips
        P("program.name", {"Quarlen MUGEN Configuration", "Quarlen MUGEN Configuration",
                           "Quarlen MUGEN Configuration"}),
        P("locate.engine", {"Localiser Mugen", "Locate Mugen", "Localizar Mugen"}),
        P("locate.engine.first", {"Localiser Mugen : choisissez le mugen.exe de votre installation",
                                  "Locate Mugen: choose the mugen.exe of your installation",
                                  "Localizar Mugen: escolha o mugen.exe da sua instalação"}),
        P("locate.engine.missing",
          {"Localiser Mugen : pas de mugen.exe dans le dossier %1, choisissez celui de votre "
           "installation",
           "Locate Mugen: there is no mugen.exe in the folder %1, choose the one of your "
           "installation",
           "Localizar Mugen: não há mugen.exe na pasta %1, escolha o da sua instalação"}),
        P("pick.motif", {"Choisir le motif (system.def)", "Choose the motif (system.def)",
                         "Escolher o motif (system.def)"}),
        P("pick.stage", {"Choisir la scène du personnage", "Choose the character's stage",
                         "Escolher o cenário do personagem"}),
        P("pick.music", {"Choisir la musique du personnage", "Choose the character's music",
                         "Escolher a música do personagem"}),
        P("pick.stage.debug",
          {"Choisir la scène de départ", "Choose the start stage", "Escolher o cenário inicial"}),
        P("pick.file.for",
          {"Choisir le fichier : %1", "Choose the file: %1", "Escolher o arquivo: %1"}),
        P("pick.file", {"Choisir un fichier", "Choose a file", "Escolher um arquivo"}),
        P("locate.character",
          {"Localiser un personnage", "Locate Character", "Localizar personagem"},
          "Localizar Character"),
        P("add.addon", {"Ajouter un addon", "Add Addon", "Adicionar Addon"}),
        P("add.stage", {"Ajouter une scène", "Add Stage", "Adicionar cenário"}, "Adicionar Stage"),
        P("error.title", {"Quarlen MUGEN Configuration", "Quarlen MUGEN Configuration",
                          "Quarlen MUGEN Configuration"}),
        P("error.not.number",
          {"'%1' n'est pas un nombre entier", "'%1' is not a valid integer value",
           "'%1' não é um número inteiro"}),
        P("error.not.number.at",
          {"%1, %2 %3 = %4 : pas un nombre entier", "%1, %2 %3 = %4: not a whole number",
           "%1, %2 %3 = %4: não é um número inteiro"}),
        P("error.not.number.key",
          {"%1 %2 = %3 : pas un nombre entier", "%1 %2 = %3: not a whole number",
           "%1 %2 = %3: não é um número inteiro"}),
        P("error.not.number.in",
          {"%1 : '%2' n'est pas un nombre entier", "%1: '%2' is not a whole number",
           "%1: '%2' não é um número inteiro"}),
        P("error.open",
          {"Impossible d'ouvrir \"%1\"", "Cannot open \"%1\"", "Não foi possível abrir \"%1\""}),
        P("error.read",
          {"Impossible de lire \"%1\"", "Cannot read \"%1\"", "Não foi possível ler \"%1\""}),
        P("error.write",
          {"Impossible d'écrire \"%1\"", "Cannot write \"%1\"", "Não foi possível gravar \"%1\""}),
        P("error.create",
          {"Impossible de créer \"%1\"", "Cannot create \"%1\"", "Não foi possível criar \"%1\""}),
        P("error.close",
          {"Impossible de fermer \"%1\"", "Cannot close \"%1\"", "Não foi possível fechar \"%1\""}),
        P("error.because", {"%1 (%2)", "%1 (%2)", "%1 (%2)"}),
        P("reason.read-only", {"le fichier est en lecture seule", "the file is read-only",
                               "o arquivo é somente leitura"}),
        P("reason.folder", {"le dossier n'est pas accessible en écriture",
                            "the folder is not writable", "a pasta não permite gravar"}),
        P("reason.read", {"échec de la lecture", "read failed", "falha de leitura"}),
        P("reason.link-out", {"on y arrive par un lien qui sort de son dossier",
                              "it is reached through a link that leads out of its folder",
                              "chega-se a ele por um link que sai da sua pasta"}),
        P("reason.leaves", {"il est hors du dossier où il peut être écrit",
                            "it lies outside the folder it may be written in",
                            "ele fica fora da pasta em que pode ser gravado"}),
        P("reason.loops", {"c'est un lien qui boucle : il ramène à lui-même",
                           "it is a link that loops: it leads back to itself",
                           "é um link em laço: ele leva de volta a si mesmo"}),
        P("reason.hard-links",
          {"le fichier a d'autres noms (liens physiques), qu'une réécriture sur place changerait "
           "aussi, et son dossier n'accepte pas de nouveau fichier : rendez le dossier accessible "
           "en écriture, ou donnez au fichier un nom à lui seul",
           "the file has other names (hard links), which a rewrite in place would change too, and "
           "its folder takes no new file: make the folder writable, or give the file a name of "
           "its own",
           "o arquivo tem outros nomes (links físicos), que uma regravação no lugar também "
           "mudaria, e a sua pasta não aceita arquivo novo: permita gravar na pasta, ou dê ao "
           "arquivo um nome só dele"}),
        P("reason.no-journal",
          {"son dossier n'accepte pas de nouveau fichier, et son ancien contenu n'a pas pu être "
           "mis à l'abri d'abord : %1",
           "its folder takes no new file, and its old contents could not be kept safe first: %1",
           "a sua pasta não aceita arquivo novo, e o seu conteúdo antigo não pôde ser guardado "
           "antes: %1"}),
        P("reason.stands", {"autre chose (un lien, un dossier) se trouve à sa place",
                            "something else (a link, a folder) stands in its place",
                            "outra coisa (um link, uma pasta) está no lugar dele"}),
        P("reason.unlisted",
          {"son dossier peut être traversé mais pas listé, donc la casse de son nom ne peut pas "
           "être retrouvée : rendez le dossier lisible, ou écrivez le nom tel qu'il est sur le "
           "disque",
           "its folder may be passed through but not listed, so the letter case of its name "
           "cannot be matched: let the folder be read, or write the name as it is spelt on disk",
           "a sua pasta pode ser atravessada mas não listada, então as maiúsculas e minúsculas "
           "do nome não podem ser encontradas: permita a leitura da pasta, ou escreva o nome como "
           "está no disco"}),
        P("error.remove", {"Impossible de supprimer \"%1\"", "Cannot remove \"%1\"",
                           "Não foi possível apagar \"%1\""}),
        P("error.folder",
          {"Impossible de créer le dossier \"%1\"", "Cannot create the folder \"%1\"",
           "Não foi possível criar a pasta \"%1\""}),
        P("error.move", {"Impossible de mettre \"%1\" en place", "Cannot move \"%1\" into place",
                         "Não foi possível pôr \"%1\" no lugar"}),
        P("reason.write", {"échec de l'écriture", "write failed", "falha de gravação"}),
        P("error.engine", {"Impossible de lancer Mugen dans le dossier %1 : %2",
                           "The engine could not be started in the folder %1: %2",
                           "Não foi possível iniciar o Mugen na pasta %1: %2"}),
        P("reason.no-engine",
          {"mugen.exe est introuvable", "mugen.exe was not found", "mugen.exe não foi encontrado"}),
        P("reason.no-wine", {"installez wine pour lancer mugen.exe sur ce système",
                             "install wine to run mugen.exe on this system",
                             "instale o wine para rodar o mugen.exe neste sistema"}),
        P("error.no.engine.folder", {"mugen.exe est introuvable dans le dossier \"%1\".",
                                     "No mugen.exe was found in the folder \"%1\".",
                                     "mugen.exe não foi encontrado na pasta \"%1\"."}),
        P("error.no.backup", {"Aucune sauvegarde n'a été faite à la place de %1 : quelque chose "
                              "qui n'est pas un fichier, comme un lien, s'y trouve.",
                              "No backup was made in the place of %1: something that is not a "
                              "file, such as a link, stands there.",
                              "Nenhum backup foi feito no lugar de %1: algo que não é um arquivo, "
                              "como um link, está lá."}),
        P("error.backup.failed",
          {"Ces sauvegardes n'ont pas pu être faites :\n%1\nVos fichiers de Mugen n'ont pas "
           "changé. Rendez le dossier accessible en écriture (ou libérez de la place), puis "
           "rouvrez le programme ; d'ici là, « Sauver » demande avant d'écrire un fichier sans "
           "sa sauvegarde.",
           "These backups could not be made:\n%1\nYour engine files have not changed. Make the "
           "folder writable (or free some space), then open the program again; until then, "
           "Save asks before it writes a file without its backup.",
           "Estes backups não puderam ser feitos:\n%1\nOs seus arquivos do Mugen não mudaram. "
           "Torne a pasta gravável (ou libere espaço) e abra o programa de novo; até lá, "
           "\"Salvar\" pergunta antes de gravar um arquivo sem o seu backup."}),
        P("error.outside", {"\"%1\" n'est ni lu ni écrit : %2, hors du dossier de Mugen.",
                            "\"%1\" is not read or written: %2, outside the engine folder.",
                            "\"%1\" não é lido nem gravado: %2, fora da pasta do Mugen."}),
        P("journal.restored",
          {"\"%1\" a été remis tel qu'il était avant une sauvegarde interrompue (le programme a "
           "été "
           "arrêté pendant qu'il l'écrivait).",
           "\"%1\" was put back as it was before a save that was cut short (the program was "
           "stopped "
           "while writing it).",
           "\"%1\" foi restaurado como estava antes de uma gravação interrompida (o programa foi "
           "parado enquanto o gravava)."}),
        P("journal.kept",
          {"\"%1\" est peut-être incomplet : sa sauvegarde a été interrompue et son ancien contenu "
           "n'a pas pu être remis (%2). Il est gardé dans \"%3\".",
           "\"%1\" may be incomplete: a save of it was cut short and its old contents could not be "
           "put back (%2). They are kept in \"%3\".",
           "\"%1\" pode estar incompleto: a gravação dele foi interrompida e o conteúdo antigo não "
           "pôde ser restaurado (%2). Ele está guardado em \"%3\"."}),
        P("error.link.loops",
          {"\"%1\" n'est ni lu ni écrit : le lien \"%2\" boucle, il ramène à lui-même.",
           "\"%1\" is not read or written: the link \"%2\" loops, it leads back to itself.",
           "\"%1\" não é lido nem gravado: o link \"%2\" está em laço, leva de volta a si mesmo."}),
        P("why.link.loops", {"le lien \"%1\" boucle, il ramène à lui-même",
                             "the link \"%1\" loops, it leads back to itself",
                             "o link \"%1\" está em laço, leva de volta a si mesmo"}),
        P("error.picked.outside",
          {"\"%1\" n'est pas pris : il n'est pas dans %2, où Mugen le cherche. Copiez-le "
           "dans %2, puis choisissez-le là.",
           "\"%1\" was not taken: it is not inside %2, where Mugen looks for it. Copy it into "
           "%2, then pick it there.",
           "\"%1\" não foi aceito: não está em %2, onde o Mugen o procura. Copie-o para %2 "
           "e escolha-o lá."}),
        P("error.motif.outside",
          {"Le motif \"%1\" est hors du dossier de Mugen : il n'est pas écrit dans %2, qui "
           "garde le sien. Choisissez un motif dans le dossier de Mugen.",
           "The motif \"%1\" is outside the Mugen folder: it is not written into %2, which "
           "keeps its own. Pick a motif inside the Mugen folder.",
           "O motif \"%1\" está fora da pasta do Mugen: não é gravado em %2, que mantém o "
           "seu. Escolha um motif dentro da pasta do Mugen."}),
        P("why.link.file",
          {"c'est un lien vers \"%1\"", "it is a link to \"%1\"", "é um link para \"%1\""}),
        P("why.link.folder",
          {"le dossier \"%1\" est un lien vers \"%2\"", "the folder \"%1\" is a link to \"%2\"",
           "a pasta \"%1\" é um link para \"%2\""}),
        P("error.page.owned", {"La page %1 n'a pas été sauvée : son fichier \"%2\" est %3, que "
                               "seule la page %4 sauve. Donnez à la page %1 un fichier à elle.",
                               "The %1 page was not saved: its file \"%2\" is %3, which only the "
                               "%4 page saves. Give the %1 page a file of its own.",
                               "A página %1 não foi gravada: seu arquivo \"%2\" é %3, que só a "
                               "página %4 grava. Dê à página %1 um arquivo próprio."}),
        P("error.page.saved", {"La page %1 n'a pas été sauvée : son fichier \"%2\" est %3, qui a "
                               "déjà été sauvé. Donnez à la page %1 un fichier à elle.",
                               "The %1 page was not saved: its file \"%2\" is %3, which was saved "
                               "already. Give the %1 page a file of its own.",
                               "A página %1 não foi gravada: seu arquivo \"%2\" é %3, que já foi "
                               "gravado. Dê à página %1 um arquivo próprio."}),
        P("error.page.incomplete",
          {"La page %1 n'a pas été sauvée : son fichier \"%2\" n'a pas été lu en entier (%3). "
           "Ses modifications restent non sauvées. Corrigez la valeur dans le fichier, puis "
           "rechargez la page (décochez-la et cochez-la de nouveau) avant de sauver.",
           "The %1 page was not saved: its file \"%2\" was not read completely (%3). Its edits "
           "stay unsaved. Fix the value in the file, then reload the page (switch it off and "
           "on again) before saving.",
           "A página %1 não foi gravada: seu arquivo \"%2\" não foi lido por completo (%3). "
           "Suas alterações continuam não gravadas. Corrija o valor no arquivo e recarregue a "
           "página (desligue-a e ligue-a de novo) antes de gravar."}),
        P("file.setup", {"le fichier de configuration de Mugen, mugen.cfg",
                         "the engine's settings file mugen.cfg",
                         "o arquivo de configuração do Mugen, mugen.cfg"}),
        P("file.motif", {"le fichier du motif", "the motif file", "o arquivo do motif"}),
        P("file.page",
          {"le fichier de la page %1", "the file of the %1 page", "o arquivo da página %1"}),
        P("check.EngineFileMissing", {"Fichier de Mugen introuvable", "Engine file not found",
                                      "Arquivo do Mugen não encontrado"}),
        P("check.CharMissing", {"Fichier du personnage introuvable", "Character file not found",
                                "Arquivo do personagem não encontrado"}),
        P("check.CharUnreadable",
          {"Fichier du personnage illisible", "Character file cannot be read",
           "Arquivo do personagem ilegível"}),
        P("check.CharIncompatible", {"Ce personnage est incompatible avec Mugen 2000.07.31",
                                     "This character is not compatible with Mugen 2000.07.31",
                                     "Este personagem não é compatível com Mugen 2000.07.31"}),
        P("check.StageMissing", {"Scène du personnage introuvable", "Character's stage not found",
                                 "Cenário do personagem não encontrado"}),
        P("check.MusicMissing", {"Musique du personnage introuvable", "Character's music not found",
                                 "Música do personagem não encontrada"}),
        P("check.ExtraStageMissing", {"Fichier de la scène introuvable", "Stage file not found",
                                      "Arquivo do cenário não encontrado"}),
        P("check.ExtraStageUnreadable",
          {"Fichier de la scène illisible", "Stage file cannot be read",
           "Arquivo do cenário ilegível"}),
        P("check.ExtraStageIncompatible", {"Cette scène est incompatible avec Mugen 2000.07.31",
                                           "This Stage is not compatible with Mugen 2000.07.31",
                                           "Este cenário não é compatível com Mugen 2000.07.31"}),
        P("check.ResourceMissing", {"Fichier de ressource introuvable", "Resource file not found",
                                    "Arquivo de recurso não encontrado"}),
        P("check.CharTwice", {"Personnage listé deux fois", "Character listed twice",
                              "Personagem listado duas vezes"}),
        P("check.row", {"ligne %1", "row %1", "linha %1"}),
        P("card.title", {"Personnage", "Character", "Personagem"}),
        P("card.name", {"Nom", "Name", "Nome"}),
        P("card.displayname", {"Nom affiché", "Display name", "Nome exibido"}),
        P("card.author", {"Auteur", "Author", "Autor"}),
        P("card.versiondate", {"Date de version", "Version date", "Data da versão"}),
        P("card.release", {"Version de Mugen", "Engine release", "Versão do Mugen"}),
        P("card.folder", {"Dossier", "Folder", "Pasta"}),
        P("card.def", {"Définition", "Definition", "Definição"}),
        P("card.files", {"Fichiers", "Files", "Arquivos"}),
        P("card.findings", {"Vérification", "Check", "Verificação"}),
        P("card.none", {"—", "—", "—"}),
        P("card.present", {"présent", "present", "presente"}),
        P("card.missing", {"absent", "missing", "ausente"}),
        P("card.pending", {"Lecture...", "Reading...", "Lendo..."}),
        P("card.no.portrait", {"Pas de portrait", "No portrait", "Sem retrato"}),
        P("filter.count.all", {"%1 lignes", "%1 rows", "%1 linhas"}),
        P("filter.count.some", {"%1 sur %2 lignes", "%1 of %2 rows", "%1 de %2 linhas"}),
        P("check.note", {"note", "note", "nota"}),
        P("check.summary", {"%1 problème(s), %2 note(s)", "%1 problem(s), %2 note(s)",
                            "%1 problema(s), %2 nota(s)"}),
        P("answer.save", {"Sauver", "Save", "Salvar"}),
        P("answer.discard", {"Abandonner", "Discard", "Descartar"}),
        P("answer.cancel", {"Annuler", "Cancel", "Cancelar"}),
        P("answer.overwrite", {"Écraser", "Overwrite", "Sobrescrever"}),
        P("answer.reload", {"Recharger", "Reload", "Recarregar"}),
        P("answer.restore", {"Restaurer", "Restore", "Restaurar"}),
        P("ask.close", {"Des modifications ne sont pas sauvées. Les sauver avant de fermer ?",
                        "There are unsaved changes. Save them before closing?",
                        "Há alterações não salvas. Salvar antes de fechar?"}),
        P("ask.relocate",
          {"Des modifications ne sont pas sauvées. Les sauver avant d'ouvrir un autre dossier de "
           "Mugen ?",
           "There are unsaved changes. Save them before opening another Mugen folder?",
           "Há alterações não salvas. Salvar antes de abrir outra pasta do Mugen?"}),
        P("ask.restore",
          {"%1 sera remplacé par sa sauvegarde %2.", "%1 will be replaced by its backup %2.",
           "%1 será substituído pelo backup %2."}),
        P("ask.restore.unsaved", {" Des modifications ne sont pas sauvées : les sauver d'abord ?",
                                  " There are unsaved changes: save them first?",
                                  " Há alterações não salvas: salvá-las antes?"}),
        P("ask.changed",
          {"%1 a été modifié sur le disque depuis sa lecture. L'écraser avec les valeurs de la "
           "page, le recharger (les modifications de cette page sont perdues) ou annuler la "
           "sauvegarde ?",
           "%1 was changed on disk since it was read. Overwrite it with the page's values, reload "
           "it (this page's unsaved changes are lost) or cancel the save?",
           "%1 foi alterado no disco depois de lido. Sobrescrever com os valores da página, "
           "recarregá-lo (as alterações desta página se perdem) ou cancelar a gravação?"}),
        P("ask.settings.changed",
          {"%1 a été modifié par un autre programme depuis sa lecture, sur les valeurs que "
           "vous avez changées (dossier de Mugen, langue ou pages). Écrire les vôtres ou garder "
           "celles du fichier ? Ses autres modifications restent.",
           "%1 was changed by another program since it was read, in the values you changed "
           "(Mugen folder, language or pages). Write yours or keep the file's? Its other "
           "changes stay.",
           "%1 foi alterado por outro programa depois de lido, nos mesmos valores que você "
           "mudou (pasta do Mugen, idioma ou páginas). Gravar os seus ou manter os do arquivo? "
           "As outras alterações do arquivo ficam."}),
        P("answer.settings.mine", {"Écrire les miens", "Write mine", "Gravar os meus"}),
        P("answer.settings.theirs",
          {"Garder ceux du fichier", "Keep the file's", "Manter os do arquivo"}),
        P("ask.no.backup",
          {"La première sauvegarde de %1 ne peut pas être faite : %2. Sauver %1 sans "
           "sauvegarde (son contenu d'origine sera perdu) ou annuler ?",
           "The first backup of %1 cannot be made: %2. Save %1 without a backup (its original "
           "content is then lost) or cancel?",
           "O primeiro backup de %1 não pode ser feito: %2. Salvar %1 sem backup (o conteúdo "
           "original se perde) ou cancelar?"}),
        P("answer.without.backup",
          {"Sauver sans sauvegarde", "Save without a backup", "Salvar sem backup"}),
        P("why.backup.blocked",
          {"quelque chose qui n'est pas un fichier, comme un lien, se trouve à la place de %1",
           "something that is not a file, such as a link, stands in the place of %1",
           "algo que não é um arquivo, como um link, está no lugar de %1"}),
        P("why.backup.outside",
          {"%1 mène hors du dossier de Mugen", "%1 leads out of the Mugen folder",
           "%1 leva para fora da pasta do Mugen"}),
        P("status.saved", {"Sauvé : %1.", "Saved: %1.", "Gravado: %1."}),
        P("error.value.refused", {"%1 : « %2 » %3 ; cette valeur n'a pas été écrite dans %4.",
                                  "%1: \"%2\" %3; this value was not written to %4.",
                                  "%1: \"%2\" %3; este valor não foi gravado em %4."}),
        P("reason.text.encoding", {"%1 : « %2 » %3", "%1: \"%2\" %3", "%1: \"%2\" %3"}),
        P("why.value.whole",
          {"n'est pas un nombre entier", "is not a whole number", "não é um número inteiro"}),
        P("why.value.number", {"n'est pas un nombre", "is not a number", "não é um número"}),
        P("why.value.flag", {"n'est ni 0 ni 1", "is neither 0 nor 1", "não é 0 nem 1"}),
        P("why.value.choice", {"n'est pas un des choix connus", "is not one of the known choices",
                               "não é uma das opções conhecidas"}),
        P("why.value.range", {"est hors des limites", "is out of range", "está fora do limite"}),
        P("why.value.fields", {"a trop de champs", "has too many fields", "tem campos demais"}),
        P("why.value.encoding",
          {"contient un caractère que l'encodage du fichier ne peut pas contenir",
           "holds a character the file's encoding cannot hold",
           "contém um caractere que a codificação do arquivo não comporta"}),
        P("status.bad.values",
          {"Gardé tel quel, pas du bon type : %1.", "Kept as it is, not of its type: %1.",
           "Mantido como está, fora do tipo: %1."}),
        P("status.missing.at.start",
          {"Introuvable : %1. Sa page reste vide : restaurez le fichier (page Autres) ou "
           "choisissez un autre dossier de Mugen (bouton du dossier).",
           "Not found: %1. Its page stays empty: restore the file (Options page) or choose "
           "another Mugen folder (the folder button).",
           "Não encontrado: %1. Sua página fica vazia: restaure o arquivo (página Opções) ou "
           "escolha outra pasta do Mugen (botão da pasta)."}),
        P("status.nothing.saved", {"Rien n'a été sauvé.", "Nothing saved.", "Nada gravado."}),
        P("status.not.saved", {"Non sauvé : %1.", "Not saved: %1.", "Não gravado: %1."}),
        P("status.save.cancelled",
          {"Sauvegarde annulée : rien n'a été écrit.", "Save cancelled: nothing was written.",
           "Gravação cancelada: nada foi gravado."}),
        P("why.off", {"page désactivée", "page switched off", "página desligada"}),
        P("why.incomplete", {"fichier pas lu en entier", "file never loaded completely",
                             "arquivo não lido por completo"}),
        P("why.missing", {"fichier absent", "file does not exist", "arquivo não existe"}),
        P("why.twice",
          {"fichier d'une autre page", "file named by two pages", "arquivo de outra página"}),
        P("why.reloaded",
          {"rechargé depuis le disque", "reloaded from disk", "recarregado do disco"}),
        P("status.restored",
          {"%1 restauré depuis %2.", "%1 restored from %2.", "%1 restaurado a partir de %2."}),
        P("status.no.backup",
          {"Pas de sauvegarde %2 : %1 n'a pas changé.", "No backup %2: %1 was not changed.",
           "Sem backup %2: %1 não foi alterado."}),
        P("status.stage.repaired", {"Fichier du décor corrigé : %1", "Stage file repaired: %1",
                                    "Arquivo do cenário corrigido: %1"}),
        // Installing from an archive.
        P("install.refused", {"Impossible d'installer %1 : %2 (%3). Rien n'a été écrit.",
                              "Cannot install %1: %2 (%3). Nothing was written.",
                              "Não foi possível instalar %1: %2 (%3). Nada foi gravado."}),
        P("install.refused.whole", {"Impossible d'installer %1 : %2. Rien n'a été écrit.",
                                    "Cannot install %1: %2. Nothing was written.",
                                    "Não foi possível instalar %1: %2. Nada foi gravado."}),
        P("install.entry", {"l'entrée « %1 »", "entry \"%1\"", "a entrada \"%1\""}),
        P("install.why.absolute", {"nom absolu", "absolute name", "nome absoluto"}),
        P("install.why.drive", {"nom avec une lettre de lecteur", "name with a drive letter",
                                "nome com letra de unidade"}),
        P("install.why.climbs",
          {"le nom sort de son dossier par « .. »", "the name leaves its folder through \"..\"",
           "o nome sai da sua pasta com \"..\""}),
        P("install.why.noname", {"entrée sans nom", "entry without a name", "entrada sem nome"}),
        P("install.why.link", {"c'est un lien", "it is a link", "é um link"}),
        P("install.why.device", {"c'est un périphérique", "it is a device", "é um dispositivo"}),
        P("install.why.kind",
          {"ni fichier ni dossier", "neither a file nor a folder", "não é arquivo nem pasta"}),
        P("install.why.samename", {"même nom que « %1 » pour Mugen, qui ignore la casse",
                                   "same name as \"%1\" to the engine, which ignores letter case",
                                   "mesmo nome que \"%1\" para o Mugen, que ignora maiúsculas"}),
        P("install.why.longer",
          {"plus grande que les %1 octets qu'elle annonce", "larger than the %1 bytes it states",
           "maior do que os %1 bytes que declara"}),
        P("install.why.toolarge",
          {"trop grande (%1 octets)", "too large (%1 bytes)", "grande demais (%1 bytes)"}),
        P("install.why.space", {"pas assez de place sur le disque (%1)",
                                "not enough free disk space (%1)", "falta espaço no disco (%1)"}),
        P("install.why.unreadable",
          {"archive abîmée ou inconnue : %1", "damaged or unknown archive: %1",
           "arquivo danificado ou desconhecido: %1"}),
        P("install.why.nothing", {"aucun personnage, décor, police ou motif trouvé",
                                  "no character, stage, font or motif in it",
                                  "nenhum personagem, cenário, fonte ou motif encontrado"}),
        P("install.why.replaces",
          {"remplacerait un fichier existant", "would replace an existing file",
           "substituiria um arquivo existente"}),
        P("install.why.changed",
          {"l'archive a changé pendant la lecture", "the archive changed while it was read",
           "o arquivo mudou durante a leitura"}),
        P("install.kind.character", {"Personnage", "Character", "Personagem"}),
        P("install.kind.stage", {"Décor", "Stage", "Cenário"}),
        P("install.kind.font", {"Police", "Font", "Fonte"}),
        P("install.kind.motif", {"Motif", "Motif", "Motif"}),
        P("install.plan.item", {"%1 « %2 » dans %3", "%1 \"%2\" into %3", "%1 \"%2\" em %3"}),
        P("install.plan.compatible",
          {"  compatible avec Mugen 2000.07.31", "  written for Mugen 2000.07.31",
           "  compatível com Mugen 2000.07.31"}),
        P("install.plan.incompatible",
          {"  pas compatible avec Mugen 2000.07.31 : pas ajouté à la liste",
           "  not written for Mugen 2000.07.31: no roster row",
           "  não é compatível com Mugen 2000.07.31: não entra na lista"}),
        P("install.plan.replaces", {"  remplace %1", "  replaces %1", "  substitui %1"}),
        P("install.plan.renamed", {"  (le dossier %1 existe déjà)", "  (the folder %1 is taken)",
                                   "  (a pasta %1 já existe)"}),
        P("install.plan.ignored",
          {"%1 autres fichiers ne sont pas installés", "%1 other files are not installed",
           "%1 outros arquivos não são instalados"}),
        P("install.confirm.title", {"Installer %1", "Install %1", "Instalar %1"}),
        P("install.confirm", {"Installer le contenu de %1 ?\n\n%2", "Install what %1 holds?\n\n%2",
                              "Instalar o conteúdo de %1?\n\n%2"}),
        P("install.confirm.replace",
          {"Des fichiers existants seront remplacés.", "Existing files will be replaced.",
           "Arquivos existentes serão substituídos."}),
        P("install.install", {"Installer", "Install", "Instalar"}),
        P("install.cancel", {"Annuler", "Cancel", "Cancelar"}),
        P("install.progress", {"Installation de %1...", "Installing %1...", "Instalando %1..."}),
        P("install.cancelled", {"Installation de %1 annulée : rien n'a été écrit.",
                                "Installing %1 cancelled: nothing was written.",
                                "Instalação de %1 cancelada: nada foi gravado."}),
        P("install.done",
          {"Installé depuis %1 : %2. Annuler retire les lignes de la liste ; les fichiers restent "
           "dans %3.",
           "Installed from %1: %2. Undo removes the roster rows; the files stay in %3.",
           "Instalado de %1: %2. Desfazer remove as linhas da lista; os arquivos ficam em %3."}),
        P("install.done.command",
          {"Installé depuis %1 : %2.", "Installed from %1: %2.", "Instalado de %1: %2."}),
        P("install.roster.not.written",
          {"La liste %1 n'a pas été écrite : %2. Aucune ligne n'y a été ajoutée. Les fichiers "
           "décompressés restent en place : %3. Rendez la liste inscriptible, puis ajoutez-les "
           "depuis la page Select (Ajouter, Automatique).",
           "The roster %1 was not written: %2. No row was added to it. The unpacked files stay "
           "where they are: %3. Make the roster writable, then add them on the Select page (Add, "
           "Automatic).",
           "A lista %1 não foi gravada: %2. Nenhuma linha foi adicionada. Os arquivos "
           "descompactados ficam onde estão: %3. Torne a lista gravável e adicione-os na página "
           "Select (Adicionar, Automático)."}),
        P("install.roster.unread",
          {"elle n'a pas pu être lue entièrement", "it could not be read completely",
           "ela não pôde ser lida por completo"}),
        P("install.dialog.title", {"Installer depuis une archive", "Install from an archive",
                                   "Instalar de um arquivo compactado"}),
        P("about.title", {"À propos de %1", "About %1", "Sobre o %1"}),
        P("about.text", {"Configure une installation de Mugen, version %1 : les réglages, la liste "
                         "des personnages, les écrans et l'écran de combat.\n\nLicence : %2.",
                         "Configures an installation of the MUGEN engine, release %1: its "
                         "settings, roster, screens and fight screen.\n\nLicence: %2.",
                         "Configura uma instalação do Mugen, versão %1: as opções, a lista de "
                         "personagens, as telas e a tela de luta.\n\nLicença: %2."}),
        P("name.browse", {"%1, parcourir", "%1, browse", "%1, procurar"}),
        P("name.clear", {"%1, effacer", "%1, clear", "%1, limpar"}),
        P("name.move.up", {"%1, vers le haut", "%1, up", "%1, para cima"}),
        P("name.move.down", {"%1, vers le bas", "%1, down", "%1, para baixo"}),
        P("name.joy.button", {"Joueur %1, bouton du joystick %2", "Player %1 joystick button %2",
                              "Jogador %1, botão do joystick %2"}),
        P("name.key", {"Joueur %1, touche %2", "Player %1 key %2", "Jogador %1, tecla %2"}),
        P("name.up", {"haut", "up", "cima"}),
        P("name.down", {"bas", "down", "baixo"}),
        P("name.left", {"gauche", "left", "esquerda"}),
        P("name.right", {"droite", "right", "direita"}),
        P("name.group.field", {"%1, %2", "%1, %2", "%1, %2"}),
        P("name.axis", {"%1, %2 %3", "%1, %2 %3", "%1, %2 %3"}),
        P("name.language", {"Langue", "Language", "Idioma"}),
        P("name.roster", {"Liste des personnages", "Character list", "Lista de personagens"}),
        P("name.stages", {"Liste des scènes", "Stage list", "Lista de cenários"}),
        P("name.addons", {"Liste des addons", "Addon list", "Lista de addons"}),
        P("name.found", {"Personnages trouvés", "Characters found", "Personagens encontrados"}),
        P("name.picture",
          {"Aperçu de l'écran de sélection", "Select screen preview", "Prévia da tela de seleção"}),
        P("name.pages", {"Pages", "Pages", "Páginas"}),
        P("name.folder", {"Dossier de Mugen : %1", "Mugen folder: %1", "Pasta do Mugen: %1"}),
        P("name.templates", {"Modèles", "Templates", "Modelos"}),
        P("preview.no.file", {"%1 : %2 n'existe pas", "%1: %2 is missing", "%1: %2 não existe"}),
        P("preview.no.sprite", {"%1 : %2 n'a pas le sprite %3", "%1: %2 has no sprite %3",
                                "%1: %2 não tem o sprite %3"}),
        P("preview.unreadable", {"%1 : %2 est illisible (%3)", "%1: %2 cannot be read (%3)",
                                 "%1: %2 não pode ser lido (%3)"}),
        P("preview.no.sprite.named",
          {"%1 : %2 n'indique pas de fichier de sprites", "%1: %2 names no sprite file",
           "%1: %2 não indica um arquivo de sprites"}),
        P("preview.bad.number",
          {"%1 : '%2' n'est pas un numéro de sprite", "%1: '%2' is not a sprite number",
           "%1: '%2' não é um número de sprite"}),
        P("preview.no.player1",
          {"Joueur 1 : la liste n'a pas de personnage", "Player 1: the roster has no character",
           "Jogador 1: a lista não tem personagem"}),
        P("preview.no.player2", {"Joueur 2 : la liste n'a pas de second personnage",
                                 "Player 2: the roster has no second character",
                                 "Jogador 2: a lista não tem um segundo personagem"}),
        P("preview.more", {"... et %1 de plus", "... and %1 more", "... e mais %1"}),
        P("preview.reading",
          {"Lecture des images...", "Reading the pictures...", "Lendo as imagens..."}),
    };
    // The list is complete at this point and is handed to Catalogue(), which keeps it as a
    // constant. No pointer to an entry may be taken before that: the finders point into the kept
    // list, not into this local one.
    return entries;
}

}  // namespace

// Gives the text in one language, by the row number of that language in Languages(). For the entry
// "btPlay", in(1) is "Play" and in(2) is "Jogar". A number past the last column does not fail:
// in(7) gives "Jouer", the text of the first column, so a wrong number shows up as French text and
// not as an error. The reference points into the entry and lives as long as the entry does.
const std::string& Entry::in(size_t language) const {
    // The index has no sign, so a negative number turned into a size_t becomes a huge one and also
    // ends in the first column. The fallback needs at least one text to be there, which Make sees
    // to for each entry it returns; an Entry put together by hand without texts must not be asked.
    return language < text.size() ? text[language] : text.front();
}

// The one list that all lookups rest on. FindPhrase and FindItem build their indexes from it and
// hand out pointers into it, so it must stay where it is and as it is; the const reference keeps
// callers from adding entries, which could move the others in memory. There is no finder for
// captions here: reaching them means walking this list and looking at the kind and the controls of
// the entries.
const std::vector<Entry>& Catalogue() {
    // Built at the first call, and not before main, so a program that never asks for a text does
    // not pay for it. If Build throws because an entry has the wrong number of texts, the list
    // counts as not built: the exception goes to the caller, and the next call tries again and
    // fails the same way. When several threads make the first call together, the language lets one
    // build and has the others wait.
    static const std::vector<Entry> kEntries = Build();
    // The same object at each call, so the address of an entry can be kept and compared for the
    // rest of the run. A caller that copies the vector instead gets entries at other addresses,
    // which are not the ones the finders return.
    return kEntries;
}

// Looks up a phrase by its exact id, letter case included: "check.CharMissing" is found and
// "check.charmissing" is not. The result is null when no phrase has the id, also when the id is
// that of a caption, such as "btPlay", so it must be tested before use. The way to a finished text
// is to find the entry here, take the language with Entry::in and put the arguments in with Fill:
// "filter.count.some", in(1) and the arguments 3 and 10 give "3 of 10 rows".
const Entry* FindPhrase(std::string_view id) {
    // Made at the first lookup, which also builds the catalogue if nobody has asked for it yet; an
    // exception from Build comes out of this call. The index is never refreshed afterwards, and
    // need not be, as the list it was made from cannot change. std::less<> lets the map compare
    // its string keys with a string_view directly; with the plain std::less<std::string> the find
    // below would not accept the view, and each lookup would need a string made for it.
    static const std::map<std::string, const Entry*, std::less<>> kIndex = [] {
        // Filled as a local and then used to start the constant, so that kIndex itself can be
        // const and be read by several threads without a lock.
        std::map<std::string, const Entry*, std::less<>> index;
        // The loop variable must stay a reference. The index stores the address of e, and with a
        // copy per round that would be the address of a local that is gone when the round ends.
        // emplace does nothing when the key is already there, so of two phrases with the same id
        // the first in the catalogue is kept and the second is dropped without a word; assigning
        // through index[e.id] would turn that round and keep the last.
        for (const Entry& e : Catalogue())
            if (e.kind == EntryKind::Phrase) index.emplace(e.id, &e);
        // Handing the map over does not touch the entries it points to: they belong to the list in
        // Catalogue(). That list was finished before this index, so it is also destroyed after it
        // when the program ends.
        return index;
    }();
    // The id is only read during the call; the view need not end in a null character and may point
    // to a piece of a longer string. An empty view is allowed too and is looked up like any other
    // id.
    auto it = kIndex.find(id);
    // The pointer is to an entry of the lasting catalogue, so it may be kept and must not be
    // deleted. Null is the ordinary answer for an unknown id, not an error that is reported here,
    // so a mistyped id is noticed only if the caller does something about the null.
    return it == kIndex.end() ? nullptr : it->second;
}

// Finds the entry of a list item from its text in any of the languages, without being told which
// one it is. This is how an item changes language: "Ligado" leads to the entry that also holds
// "ON", and in(1) of that entry is "ON". The comparison is exact, so "on" or "ON " is not found.
// The argument must be in the encoding the catalogue holds its texts in, not the UTF-8 of this
// source, or a word with an accent will not match.
const Entry* FindItem(std::string_view item) {
    // An index apart from the one in FindPhrase, since the keys are of another sort: shown texts
    // here, ids there. In one common map an item could take the place of a phrase whose id
    // happened to be the same word. It is made at the first lookup of an item and kept, so
    // changing the language of the program needs no new index: all languages are in it from the
    // start.
    static const std::map<std::string, const Entry*, std::less<>> kIndex = [] {
        // Several keys may lead to one entry here, up to one per language, so the map can hold
        // more keys than there are items. The values are bare pointers, so the texts of an entry
        // are not copied once more with each key; only the key itself is.
        std::map<std::string, const Entry*, std::less<>> index;
        // Captions and phrases are left out, so a word that is only a caption, such as "Play", is
        // not taken for an item. Each text of an item becomes a key. The same word in two columns
        // is harmless: for "Linéaire", "Linear", "Linear" the third emplace finds the key there
        // already and changes nothing, and both columns lead to the same entry anyway. Between two
        // entries it would matter, as the earlier one keeps the word.
        for (const Entry& e : Catalogue())
            if (e.kind == EntryKind::Item)
                for (const std::string& t : e.text) index.emplace(t, &e);
        // From here on the index is constant. A new item therefore goes into the list in Build and
        // nowhere else; its texts become keys in every language through the loop above, with no
        // second table to keep in step.
        return index;
    }();
    // Looks for the whole text, not for its beginning: "10 chars (default)" is a key, while "10
    // chars" alone is not. An item with a number in front, such as "0 - off", must likewise be
    // given with its number.
    auto it = kIndex.find(item);
    // Null says that the text is not an item of the catalogue in any language. That is to be
    // expected for a text that has no translation, such as a file name, so a caller has to be
    // ready to go on with the text it has.
    return it == kIndex.end() ? nullptr : it->second;
}

// Puts the arguments into a pattern: "%1" stands for args[0], "%2" for args[1], up to "%9" for
// args[8]. The numbers and not their order in the pattern decide, so "No backup %2: %1 was not
// changed." with the arguments A and B gives "No backup B: A was not changed." A number may come
// twice, as "%1" does in "ask.no.backup", and an argument that no marker names is left out. The
// result is a string of its own, so pattern and arguments are needed only during the call.
std::string Fill(std::string_view pattern, const std::vector<std::string_view>& args) {
    std::string out;
    // Only a first guess at the length, to save some growing on the way. The result may be longer,
    // as a path put in for "%1" usually is, and the string then grows by itself.
    out.reserve(pattern.size());
    // The loop walks the pattern alone, never the result. An argument is copied in whole and not
    // searched again, so a file name that holds "%2" comes out as it is and does not pull in the
    // second argument. Replacing the markers one after the other over the whole text would lose
    // that. The index is needed, in place of a loop over the characters, because a marker takes up
    // two of them.
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Works byte by byte. That suits the one-byte encoding of the held texts, and it looks for
        // plain ASCII characters only, the percent sign and a digit, so letters with accents pass
        // through as they are.
        char c = pattern[i];
        // Turns the character after this one into an argument index: '1' gives 0 and '3' gives 2.
        // For a character below '1', such as '0' or a blank, the difference is negative and
        // becomes a huge number as a size_t, so the size test in the next line turns it down
        // without a test of its own. At the last character there is nothing to look at, and 99
        // stands in, far above the 0 to 8 that a digit can give, so the pattern is not read past
        // its end.
        size_t arg = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '1') : 99;
        // Both must hold: a percent sign here, and an argument for the number after it. The second
        // half keeps args[arg] within the list. With too few arguments the marker stays visible,
        // so "%1: %2 is missing" with only "Player 1" gives "Player 1: %2 is missing", and with no
        // arguments at all the pattern comes back unchanged. Only one digit is read: "%10" is the
        // first argument followed by a 0.
        if (c == '%' && arg < args.size()) {
            // Copied as it is: the argument is not translated, quoted or changed in encoding here.
            // It must already be in the encoding of the pattern, or the result would mix two of
            // them. An empty argument is allowed and just makes the marker vanish.
            out += args[arg];
            // Steps over the digit, as the loop itself only passes the percent sign. Without it
            // "%1 rows" with the argument 3 would come out as "31 rows" and not as "3 rows".
            ++i;
        } else {
            // A percent sign that starts no marker is kept like any other character, and the one
            // after it gets its own turn in the next round. So "50% of" stays as it is, and "%%1"
            // gives a percent sign followed by the first argument: doubling the sign is no way to
            // write a literal "%1" in a pattern.
            out += c;
        }
    }
    // There is no sign of failure: markers left without an argument are simply still in the text.
    // A caller that wants to be sure has to pass as many arguments as the highest number in the
    // pattern.
    return out;
}

}  // namespace quarlen::i18n
