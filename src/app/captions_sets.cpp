// The texts of the three caption sets beyond the historical French / English pairs: every
// control a player can read, the lists of words, and the phrases of dialogs, messages and
// accessible names. Written here in UTF-8 and held in Windows-1252, as every caption is.
//
// Left out on purpose: the engine's own key names used as labels ("WavChannels",
// "p1.cursor.active.spr"), file names, and the page names that are the engine's files
// ("Setup", "Select", "System", "Fight", "Addons"): they read the same in every set.
#include "app/captions.h"
#include "text/encoding.h"

namespace quarlen {

namespace {

// Makes the three texts of a row, each passed through W, so that the table holds Windows-1252
// while the source stays UTF-8: the first é of "Général" is two bytes here and one in the result.
// The order is Portuguese, French, English, whereas CaptionSet counts French 0, English 1,
// Portuguese 2, so a CaptionSet number is no position in this argument list. Two swapped arguments
// still compile and show the wrong language. The views are read during the call only, so a
// temporary such as "Tipo " + n may be passed.
SetTexts T(std::string_view pt, std::string_view fr, std::string_view en) {
    // The braces fill SetTexts by position, so this order has to follow the order of its fields. W
    // expects UTF-8: a text that is in Windows-1252 already must not come through here, since
    // there é is the single byte E9, which before a plain letter is no valid UTF-8.
    return {W(pt), W(fr), W(en)};
}

// Makes the names prefix + number for every number from first to last, both ends included:
// "Label", 172 and 181 give Label172 to Label181, ten names. The numbers get no leading zeros.
// With last below first the loop does not run and the list is empty.
std::vector<std::string> Numbered(const char* prefix, int first, int last) {
    std::vector<std::string> out;
    // std::to_string is what makes the + join two texts; prefix + i would move the pointer along
    // the prefix instead.
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// Collects the rows in three stages: the fixed ones written out here, then ten for the order
// classes, then nine for the fonts, whose texts and control names differ by a number alone. Each
// row holds a SetTexts and the names of the controls that show it. Every call builds and converts
// everything anew, so readers go through SetCaptionTable, which calls this once and keeps the
// result.
std::vector<SetCaptionRow> BuildSetCaptions() {
    // Not const, as the loops further down append to it. One row may serve several controls:
    // "Time" goes to OptLabel2, LabelSysEditVsTime and FgtTime. Rows with equal words are not
    // always one row, because another language may tell them apart: Opcoes and Options both read
    // "Opções" and "Options", but in French "Autres" and "Options". A missing comma between two
    // control names joins them into one without a compile error, and ApplyCaptions passes over a
    // catalogue name that no control has. Spaces at the ends, as in "   Mode Arcade   ", are part
    // of the text.
    std::vector<SetCaptionRow> rows = {
        // Main window and its pages.
        {T("Geral", "Général", "General"), {"Geral", "SysSelInfo"}},
        {T("Opções", "Autres", "Options"), {"Opcoes"}},
        {T("Páginas", "Pages", "Pages"), {"GroupBox9"}},
        {T("Idioma", "Langue", "Language"), {"LabelLingua"}},
        {T("Backup", "Sauvegarde", "Backup"), {"GroupBox8"}},

        // The roster check and its report.
        {T("Verificar", "Vérifier", "Check"), {"btCheck"}},
        {T("Desfazer", "Annuler", "Undo"), {"btUndo"}},
        {T("Refazer", "Rétablir", "Redo"), {"btRedo"}},
        {T("Verificação", "Vérification", "Roster check"), {"TfCheck"}},
        {T("Fechar", "Fermer", "Close"), {"TfCheck.BitBtn1"}},
        {T("Nenhum problema encontrado", "Aucun problème trouvé", "No problems found"),
         {"TfCheck.None"}},
        {T("Verificando...", "Vérification en cours...", "Checking..."), {"TfCheck.Running"}},

        // Setup sub-pages.
        {T("Opções", "Options", "Options"), {"Options"}},
        {T("Regras", "Règles", "Rules"), {"Rules"}},
        {T("Configuração", "Configuration", "Config"), {"Config"}},
        {T("Depuração", "Débogage", "Debug"), {"Debug"}},
        {T("Vídeo", "Vidéo", "Video"), {"Video"}},
        {T("Som", "Son", "Sound"), {"Sound", "SndLabel1"}},
        {T("Diversos", "Divers", "Misc"), {"Misc"}},
        {T("Arcade", "Arcade", "Arcade"), {"Arcade"}},
        {T("Entrada", "Entrées", "Input"), {"Input"}},
        {T("Teclas / Joystick", "Touches / Joystick", "Keys / Joystick"), {"Keys"}},

        // Setup labels that are words rather than key names.
        {T("Vida", "Vie", "Life"), {"OptLabel1"}},
        {T("Tempo", "Temps", "Time"), {"OptLabel2", "LabelSysEditVsTime", "FgtTime"}},
        {T("Velocidade do jogo", "Vitesse du jeu", "Game Speed"), {"OptLabel3", "CfgLabel1"}},
        {T("Equipe: vida 1vs2", "Equipe: vie 1vs2", "Team: life 1vs2"), {"OptLabel4"}},
        {T("Equipe perde no KO", "Perd en * KO ", "Team loses on KO"), {"OptLabel5"}},
        {T("Volume Wav", "Volume Wav", "Wav Volume"), {"OptLabel6"}},
        {T("Volume Midi", "Volume Midi", "Midi Volume"), {"OptLabel7"}},
        {T("Volume MP3", "Volume MP3", "MP3 Volume"), {"OptLabel9"}},
        {T("Tipo de jogo", "Type de jeu", "Game Type"), {"RlsLabel1"}},
        {T("Sombras", "Ombres", "Draw Shadows"), {"CfgLabel2"}},
        {T("Largura", "Largeur", "Width"), {"VidLabel2"}},
        {T("Altura", "Hauteur", "Height"), {"VidLabel3"}},
        {T("Controle do jogador 1", "Contrôle du joueur 1", "Player 1 Controls"), {"InpGroupBox1"}},
        {T("Controle do jogador 2", "Contrôle du joueur 2", "Player 2 Controls"), {"InpGroupBox2"}},
        {T("Teclado do jogador 1", "Clavier du joueur 1", "Player 1 Keyboard"), {"GroupBox1"}},
        {T("Teclado do jogador 2", "Clavier du joueur 2", "Player 2 Keyboard"), {"GroupBox2"}},
        {T("Joystick do jogador 1", "Joystick du joueur 1", "Player 1 Joystick"), {"GroupBox3"}},
        {T("Joystick do jogador 2", "Joystick du joueur 2", "Player 2 Joystick"), {"GroupBox4"}},

        // The joystick capture.
        {T("Botão 1", "Bouton 1", "Button 1"), {"TfJoystick.Button1"}},
        {T("Botão 2", "Bouton 2", "Button 2"), {"TfJoystick.Button2"}},
        {T("Botão 3", "Bouton 3", "Button 3"), {"TfJoystick.Button3"}},
        {T("Botão 4", "Bouton 4", "Button 4"), {"TfJoystick.Button4"}},
        {T("Esquerda", "Gauche", "Left"), {"TfJoystick.Button5"}},
        {T("Direita", "Droite", "Right"), {"TfJoystick.Button6"}},
        {T("Nenhum joystick encontrado", "Aucun joystick trouvé", "No joystick found"),
         {"TfJoystick.NoJoystick"}},

        // Select page.
        {T("Aleatório", "Aléatoire", "Random"), {"AddRandom"}},
        {T("Altere o número de lutas para cada tipo de lutador (1,2...)",
           "Modifier le nombre de combat pour chaque type de combatant (1,2...)",
           "Change the number of fights for each order of fighter (1,2...)"),
         {"Label89"}},
        {T("Modo Arcade", "   Mode Arcade   ", "Arcade Mode"), {"GroupBox10"}},
        {T("Modo Equipe", "  Mode Equipe  ", "Team Mode"), {"GroupBox11"}},

        // System page tabs and labels.
        {T("Arquivos", "Fichiers", "Files"), {"Files", "FgtFiles"}},
        {T("Músicas", "Musiques", "Music"), {"Music"}},
        {T("Tela de título", "Ecran titre", "Title Screen"), {"Title"}},
        {T("Tela de seleção", "Ecran de sélection", "Select Screen"), {"SysSelect"}},
        {T("Tela versus", "Ecran versus", "Versus Screen"), {"Versus"}},
        {T("Tela de vitória", "Ecran de victoire", "Win Screen"), {"Win"}},
        {T("Tela de opções", "Ecran des options", "Options Screen"), {"TabSheet1"}},
        {T("Jogador", "Joueur", "Player"), {"SysPlayer"}},
        {T("Fundo", "Fond", "Background"),
         {"SysSelBG", "LabelMemoOptionBG", "LabelMemoTitleBG", "LabelMemoVersusBG"}},
        {T("Fundo da seleção", "Fond de la sélection", "Select Background"), {"LabelMemoSelectBG"}},
        {T("Prévia da tela", "Aperçu de l'écran", "Screen Preview"), {"Preview"}},
        {T("Sons", "Sons", "Sounds"), {"LabelSysEditSnd", "LabelFgtEditSnd"}},
        {T("Som do cursor", "Son du curseur", "Cursor Move Sound"),
         {"LabelSysEditMoveSnd", "LabelSysEditTitleMove"}},
        {T("Som de confirmação", "Son de validation", "Cursor Done Sound"),
         {"LabelSysEditDoneSnd", "LabelSysEditTitleDone"}},
        {T("Som de cancelar", "Son d'annulation", "Cancel Sound"),
         {"LabelSysEditTitleCancel", "LabelSysOptEditCancelSnd"}},
        {T("Música da tela de título", "Musique de l'écran titre", "Title Screen Music"),
         {"LabelSysEditTitleMusic"}},
        {T("Música da tela de seleção", "Musique de l'écran de sélection", "Select Screen Music"),
         {"LabelSysEditSelectMusic"}},
        {T("Música da tela versus", "Musique de l'écran versus", "Versus Screen Music"),
         {"LabelSysEditVsMusic"}},
        {T("Colunas", "Colonnes", "Columns"), {"LabelSysSelEditColumns"}},
        {T("Linhas", "Lignes", "Rows"), {"LabelSysSelEditRows"}},
        {T("Posição", "Position", "Position"), {"LabelSysSelEditPos"}},
        {T("Passar por caixas vazias", "Passer sur les cases vides", "Move Over Empty Boxes"),
         {"LabelSysComboMoveEmpty"}},
        {T("Mostrar caixas vazias", "Afficher les cases vides", "Show Empty Boxes"),
         {"LabelSysComboShowEmpty"}},
        {T("Dar a volta", "Boucler", "Wrapping"), {"LabelSysComboWrapping"}},

        // Fight page.
        {T("Barra de vida", "Barre de vie", "Life Bar"), {"FgtLifeBar"}},
        {T("Barra de vida da equipe", "Barre de vie d'équipe", "Team Life Bar"), {"TeamLifeBar"}},
        {T("Barra de energia", "Barre de puissance", "Power Bar"), {"FgtPowerBar"}},
        {T("Rosto", "Visage", "Face"), {"FgtFace"}},
        {T("Rosto da equipe", "Visage d'équipe", "Team Face"), {"TabSheet4"}},
        {T("Nome", "Nom", "Name"), {"FgtName"}},
        {T("Nome da equipe", "Nom d'équipe", "Team Name"), {"TabSheet2"}},
        {T("Ícone de vitória", "Icône de victoire", "Win Icon"), {"FgtWinIcon"}},
        {T("Sons comuns", "Sons communs", "Common Sounds"), {"LabelFgtEditCommonSnd"}},

        // Preview.
        {T("Auto escala", "Echelle auto", "Auto Scale"), {"AutoScale"}},
        {T("Imagens reais", "Vraies images", "Real pictures"), {"PrevRealPictures"}},
        {T("Jogador 1", "Joueur 1", "Player 1"), {"GroupBox6"}},
        {T("Jogador 2", "Joueur 2", "Player 2"), {"GroupBox7"}},

        // Dialogs.
        {T("Cancelar", "Annuler", "Cancel"),
         {"TfAddChar.BitBtn2", "TfAltChar.BitBtn2", "TfDlgErroChar.BitBtn1",
          "TfDlgErroPasta.BitBtn1", "TfDlgErroStage.BitBtn2"}},
        {T("Incluir cenário", "Inclure la scène", "Include stage"),
         {"TfAddChar.CheckBox1", "TfAltChar.CheckBox1"}},
        {T("Busca automática", "Recherche automatique", "Auto Search"), {"TfAutoSearch"}},
    };

    // The order classes of the match counts, both modes.
    std::vector<std::string> arcade = Numbered("Label", 172, 181);
    // 182 to 191 are ten numbers, as 172 to 181 are. The two lists must stay equally long, since
    // the loop takes one name from each at the same index.
    std::vector<std::string> team = Numbered("Label", 182, 191);
    // Counts from 0 because i indexes both lists, and the limit must not exceed their length:
    // operator[] checks no bounds. Class 1 goes to Label172 and Label182, class 10 to Label181 and
    // Label191.
    for (int i = 0; i < 10; ++i) {
        // The number the player reads is one above the index: i = 0 gives "1" and i = 9 gives
        // "10".
        std::string n = std::to_string(i + 1);
        // One row names both controls, so the arcade label and the team label of a class read the
        // same in each language. The French text ends in a space that belongs to it. The casts
        // turn the signed i into the index type; as i runs from 0 to 9, its value does not change.
        rows.push_back({T("Tipo " + n, "Type " + n + " ", "Order " + n),
                        {arcade[static_cast<size_t>(i)], team[static_cast<size_t>(i)]}});
    }
    // Font labels of the System and Fight pages.
    for (int i = 1; i <= 9; ++i) {
        // Starts from 1, unlike the loop above, because the number is no index here: it goes as it
        // is into the three texts and into both control names.
        std::string n = std::to_string(i);
        // For i = 3 the texts are "Fonte 3", "Police 3" and "Font 3", and the controls
        // LabelSysEditFont3 and LabelFgtEditFont3. A higher limit makes sense only with labels
        // named after the same pattern on the pages.
        rows.push_back({T("Fonte " + n, "Police " + n, "Font " + n),
                        {"LabelSysEditFont" + n, "LabelFgtEditFont" + n}});
    }
    // The local vector is handed over by move or built in the caller's place, so the rows are not
    // copied. Their order is the fixed rows, the order classes, then the fonts.
    return rows;
}

}  // namespace

// Gives the Portuguese text of controls by name, one language per row, where a row of
// SetCaptionTable has three. No control stands in both tables; keep it so when adding one, or it
// would have two Portuguese texts that can drift apart. The rows are written as plain UTF-8
// literals and converted together when the list is first asked for. The reference stays valid
// until the program ends.
const std::vector<PortugueseCaption>& PortugueseCaptions() {
    // The lambda is called on the spot, so that the list can be changed while it is made and is
    // const from then on. A local static is initialised once, at the first call, and another
    // thread that arrives meanwhile waits for it. The single run matters: W on texts converted
    // before would take Windows-1252 bytes for UTF-8.
    static const std::vector<PortugueseCaption> kRows = [] {
        // These literals do not go through T, so at this point they are still UTF-8 and a new row
        // needs no W of its own. The \r in "Incluir\rCenário" is one carriage return inside the
        // caption, and a doubled backslash is a single one in the text: "DATA\\KOF\\" has nine
        // characters.
        std::vector<PortugueseCaption> rows = {
            {"btPlay", "Jogar"},
            {"btSave", "Salvar"},
            {"LabelCompat1", "Para MUGEN 2000.07.31"},
            {"Characters", "Personagens"},
            {"SelCharLabel1", "Nome"},
            {"SelCharLabel2", "Cenário"},
            {"SelCharLabel3", "Ordem"},
            {"SelCharLabel4", "Caminho"},
            {"SelCharLabelMusic", "Música"},
            {"SelCharIncludeStage", "Incluir\rCenário"},
            {"SelCharLabel5", "Mover"},
            {"SelCharGroupBox", "Adicionar"},
            {"AddChar", "Personagem"},
            {"BitBtn31", "Automático"},
            {"AddEspaco", "Espaço"},
            {"AltChar", "Alterar"},
            {"DelChar", "Deletar"},
            {"SortChar", "Organizar"},
            {"TfAddChar", "Adicionar personagem"},
            {"TfAltChar", "Alterar personagem"},
            {"TfDlgErroChar", "Erro de compatibilidade"},
            {"TfDlgErroChar.Label1", "ATENÇÃO ! ! ! !"},
            {"TfDlgErroChar.Label2", "Este personagem não é compatível com Mugen 2000.07.31"},
            {"TfDlgErroPasta", "Erro de diretório"},
            {"TfDlgErroPasta.Label2", "Os personagens devem estar na pasta Chars"},
            {"Stages", "Cenários"},
            {"TfDlgErroStage.Label2", "Este cenário não é compatível com Mugen 2000.07.31"},
            {"TfDlgErroStage.BitBtn1", "Atualizar"},
            {"VidLabel1", "Resolução"},
            {"CheckImpP1Key", "Teclado"},
            {"InpLabel1", "Tipo de Joystick"},
            {"Button4", "Carregar"},
            {"Label14", "Importante"},
            {"Label11", "Addons devem estar na pasta DATA, exemplo:"},
            {"Label13", "DATA\\KOF\\"},
            {"Label20", "Para voltar a configuração original carregue o"},
            {"Label12", "DATA\\SYSTEM.DEF"},
            {"Panel6", "Configuração do teclado ainda não disponível"},
            {"Label55", "soco fraco"},
            {"Label56", "soco médio"},
            {"Label57", "soco forte"},
            {"Label58", "chute fraco"},
            {"Label87", "chute médio"},
            {"Label88", "chute forte"},
            {"TfAutoSearch.BitBtn2", "Cancelar"},
            {"TfAutoSearch.BitBtn3", "Procurar Todos"},
            {"TfAutoSearch.BitBtn4", "Procurar Novos"},
            {"TfAutoSearch.Button2", "Marcar Todos"},
            {"TfAutoSearch.Button1", "Desmarcar Todos"},
            {"Button29", "Aplicar"},
            {"btPrevModels", "Modelos"},
            {"GroupBox5", "Ícones"},
            {"Label35", "Posição"},
            {"Label39", "Tamanho"},
            {"Label42", "Escala %"},
            {"Label36", "Colunas"},
            {"Label37", "Linhas"},
            {"Label44", "Jogador 1 foto"},
            {"Label45", "Jogador 2 foto"},
            {"Label46", "Para posicionar um item basta clicar na tela acima e mover"},
            {"btBackupSetup", "Restaurar Mugen.cfg"},
            {"btBackupSelect", "Restaurar Select.def"},
            {"btBackupSystem", "Restaurar System.def"},
            {"btBackupFight", "Restaurar Fight.def"},
            {"Label51", "Para refazer o backup basta deletar os arquivos acima"},
        };
        // Converts each text in place, which is why r is a reference: with a copy the table would
        // keep its UTF-8 bytes. "Cenário" shrinks from 8 bytes to 7. The control names are plain
        // ASCII, the same bytes in both encodings, and are left alone.
        for (PortugueseCaption& r : rows) r.pt = W(r.pt);
        // Leaves the lambda, not the function: the converted rows become kRows, and nothing can
        // change them afterwards.
        return rows;
    }();
    // After the first call this is all that happens: the list is there and the caller gets a
    // reference to it, not a copy.
    return kRows;
}

// Gives the rows that carry all three languages. The first call has them built, later calls hand
// back the same vector. Pointers into it stay good for the rest of the run, because a const vector
// neither grows nor moves its rows.
const std::vector<SetCaptionRow>& SetCaptionTable() {
    // Without static, each call would build and convert every row again, and the reference
    // returned below would name a vector that is gone when the function ends.
    static const std::vector<SetCaptionRow> kRows = BuildSetCaptions();
    return kRows;
}

// Gives the words of lists, one row per list: the control's name, then its items, each in three
// languages. An item's place in the row is the number of the choice it stands for. ApplyCaptions
// changes a list's words and keeps each item at its index, so the order here carries meaning: an
// item put in the middle would shift every choice after it. A new choice therefore belongs at the
// end, unless the code that reads the index changes too.
const std::vector<SetItemsRow>& SetItemsTable() {
    // In ListModels the item for 10 characters has index 0 and the one for 180 has index 5;
    // ComboVidRes runs from 320x240 at 0 to the word for a custom size at 5. The sizes read the
    // same in all languages but still go through T, because each item needs its three texts.
    // ApplyCaptions sets a list again only when a word differs, and in the ComboVidRes row that
    // can be the last item alone.
    static const std::vector<SetItemsRow> kRows = {
        {"ListModels",
         {T("10 chars (padrão)", "10 persos (standard)", "10 chars (default)"),
          T("22 chars (horizontal, base)", "22 persos (horizontal, bas)",
            "22 chars (horizontal, bottom)"),
          T("24 chars (vertical, centro)", "24 persos (vertical, centre)",
            "24 chars (vertical, centre)"),
          T("60 chars (centro)", "60 persos (centre)", "60 chars (centre)"),
          T("90 chars (icones médios)", "90 persos (icônes moyennes)", "90 chars (medium icons)"),
          T("180 chars (icones pequenos)", "180 persos (petites icônes)",
            "180 chars (small icons)")}},
        {"ComboVidRes",
         {T("320x240", "320x240", "320x240"), T("400x300", "400x300", "400x300"),
          T("640x480", "640x480", "640x480"), T("800x600", "800x600", "800x600"),
          T("1024x768", "1024x768", "1024x768"), T("(outra)", "(autre)", "(custom)")}},
    };
    return kRows;
}

// Gives the phrases that code asks for by id instead of by control. TrIn finds an id, takes the
// text of the set and has the arguments put in at %1, %2 and so on. The numbers name arguments,
// not places in the sentence: Restore passes the same file and backup to status.restored and
// status.no.backup, and the second mentions %2 first. The three texts of a row must therefore give
// each number the same meaning. TrIn returns an id it cannot find as the text itself, so an id is
// renamed together with its callers.
const std::vector<Phrase>& PhraseTable() {
    // Some texts are made to be joined. ask.restore.unsaved starts with a space because Restore
    // appends it to ask.restore, and error.no.backup has no quotes round %1 because Backup puts
    // them round each path. The reason, file and why texts are lower-case pieces without a full
    // stop, to fit inside a sentence. The third value of locate.character and add.stage is one
    // more wording; it skips T, which works for plain ASCII, but accented letters would need W.
    // Long texts are split literals that the compiler joins, so the space at a break must be
    // written out.
    static const std::vector<Phrase> kRows = {
        // Titles of the open-file dialog.
        {"locate.engine", T("Localizar Mugen", "Localiser Mugen", "Locate Mugen")},
        {"locate.character",
         T("Localizar personagem", "Localiser un personnage", "Locate Character"),
         "Localizar Character"},
        {"add.addon", T("Adicionar Addon", "Ajouter un addon", "Add Addon")},
        {"add.stage", T("Adicionar cenário", "Ajouter une scène", "Add Stage"), "Adicionar Stage"},

        // Error boxes.
        {"error.title",
         T("Quarlen Mugen Config ", "Quarlen Mugen Config ", "Quarlen Mugen Config ")},
        {"error.not.number", T("'%1' não é um número inteiro", "'%1' n'est pas un nombre entier",
                               "'%1' is not a valid integer value")},
        {"error.not.number.at",
         T("%1, %2 %3 = %4: não é um número inteiro", "%1, %2 %3 = %4 : pas un nombre entier",
           "%1, %2 %3 = %4: not a whole number")},
        {"error.not.number.key",
         T("%1 %2 = %3: não é um número inteiro", "%1 %2 = %3 : pas un nombre entier",
           "%1 %2 = %3: not a whole number")},
        {"error.not.number.in",
         T("%1: '%2' não é um número inteiro", "%1 : '%2' n'est pas un nombre entier",
           "%1: '%2' is not a whole number")},
        {"error.open",
         T("Não foi possível abrir \"%1\"", "Impossible d'ouvrir \"%1\"", "Cannot open \"%1\"")},
        {"error.read",
         T("Não foi possível ler \"%1\"", "Impossible de lire \"%1\"", "Cannot read \"%1\"")},
        {"error.write",
         T("Não foi possível gravar \"%1\"", "Impossible d'écrire \"%1\"", "Cannot write \"%1\"")},
        {"error.create",
         T("Não foi possível criar \"%1\"", "Impossible de créer \"%1\"", "Cannot create \"%1\"")},
        {"error.close",
         T("Não foi possível fechar \"%1\"", "Impossible de fermer \"%1\"", "Cannot close \"%1\"")},
        {"error.because", T("%1 (%2)", "%1 (%2)", "%1 (%2)")},
        {"reason.read-only", T("o arquivo é somente leitura", "le fichier est en lecture seule",
                               "the file is read-only")},
        {"reason.folder",
         T("a pasta não permite gravar", "le dossier n'est pas accessible en écriture",
           "the folder is not writable")},
        {"reason.read", T("falha de leitura", "échec de la lecture", "read failed")},
        {"reason.write", T("falha de gravação", "échec de l'écriture", "write failed")},
        {"error.engine", T("Não foi possível iniciar o Mugen na pasta %1: %2",
                           "Impossible de lancer Mugen dans le dossier %1 : %2",
                           "The engine could not be started in the folder %1: %2")},
        {"reason.no-engine",
         T("mugen.exe não foi encontrado", "mugen.exe est introuvable", "mugen.exe was not found")},
        {"reason.no-wine", T("instale o wine para rodar o mugen.exe neste sistema",
                             "installez wine pour lancer mugen.exe sur ce système",
                             "install wine to run mugen.exe on this system")},
        {"error.no.engine.folder", T("mugen.exe não foi encontrado na pasta \"%1\".",
                                     "mugen.exe est introuvable dans le dossier \"%1\".",
                                     "No mugen.exe was found in the folder \"%1\".")},
        {"error.no.backup",
         T("Nenhum backup foi feito no lugar de %1: algo que não é um arquivo, como um link, "
           "está lá.",
           "Aucune sauvegarde n'a été faite à la place de %1 : quelque chose qui n'est pas un "
           "fichier, comme un lien, s'y trouve.",
           "No backup was made in the place of %1: something that is not a file, such as a "
           "link, stands there.")},
        // A path through a link that leads out of the engine folder.
        {"error.outside", T("\"%1\" não é lido nem gravado: %2, fora da pasta do Mugen.",
                            "\"%1\" n'est ni lu ni écrit : %2, hors du dossier de Mugen.",
                            "\"%1\" is not read or written: %2, outside the engine folder.")},
        {"why.link.file",
         T("é um link para \"%1\"", "c'est un lien vers \"%1\"", "it is a link to \"%1\"")},
        {"why.link.folder",
         T("a pasta \"%1\" é um link para \"%2\"", "le dossier \"%1\" est un lien vers \"%2\"",
           "the folder \"%1\" is a link to \"%2\"")},
        // A page left out of a save because its file is another page's.
        {"error.page.owned",
         T("A página %1 não foi gravada: seu arquivo \"%2\" é %3, que só a página %4 grava. "
           "Dê à página %1 um arquivo próprio.",
           "La page %1 n'a pas été sauvée : son fichier \"%2\" est %3, que seule la page %4 "
           "sauve. Donnez à la page %1 un fichier à elle.",
           "The %1 page was not saved: its file \"%2\" is %3, which only the %4 page saves. "
           "Give the %1 page a file of its own.")},
        {"error.page.saved",
         T("A página %1 não foi gravada: seu arquivo \"%2\" é %3, que já foi gravado. Dê à "
           "página %1 um arquivo próprio.",
           "La page %1 n'a pas été sauvée : son fichier \"%2\" est %3, qui a déjà été sauvé. "
           "Donnez à la page %1 un fichier à elle.",
           "The %1 page was not saved: its file \"%2\" is %3, which was saved already. Give "
           "the %1 page a file of its own.")},
        {"file.setup", T("o arquivo de configuração do Mugen, mugen.cfg",
                         "le fichier de configuration de Mugen, mugen.cfg",
                         "the engine's settings file mugen.cfg")},
        {"file.motif", T("o arquivo do motif", "le fichier du motif", "the motif file")},
        {"file.page",
         T("o arquivo da página %1", "le fichier de la page %1", "the file of the %1 page")},

        // The roster check's report.
        {"check.EngineFileMissing", T("Arquivo do Mugen não encontrado",
                                      "Fichier de Mugen introuvable", "Engine file not found")},
        {"check.CharMissing", T("Arquivo do personagem não encontrado",
                                "Fichier du personnage introuvable", "Character file not found")},
        {"check.CharUnreadable",
         T("Arquivo do personagem ilegível", "Fichier du personnage illisible",
           "Character file cannot be read")},
        {"check.CharIncompatible", T("Este personagem não é compatível com Mugen 2000.07.31",
                                     "Ce personnage est incompatible avec Mugen 2000.07.31",
                                     "This Char is not compatible with Mugen 2000.07.31")},
        {"check.StageMissing", T("Cenário do personagem não encontrado",
                                 "Scène du personnage introuvable", "Character's stage not found")},
        {"check.MusicMissing",
         T("Música do personagem não encontrada", "Musique du personnage introuvable",
           "Character's music not found")},
        {"check.ExtraStageMissing", T("Arquivo do cenário não encontrado",
                                      "Fichier de la scène introuvable", "Stage file not found")},
        {"check.ExtraStageUnreadable",
         T("Arquivo do cenário ilegível", "Fichier de la scène illisible",
           "Stage file cannot be read")},
        {"check.ExtraStageIncompatible", T("Este cenário não é compatível com Mugen 2000.07.31",
                                           "Cette scène est incompatible avec Mugen 2000.07.31",
                                           "This Stage is not compatible with Mugen 2000.07.31")},
        {"check.ResourceMissing", T("Arquivo de recurso não encontrado",
                                    "Fichier de ressource introuvable", "Resource file not found")},
        {"check.CharTwice", T("Personagem listado duas vezes", "Personnage listé deux fois",
                              "Character listed twice")},
        {"check.row", T("linha %1", "ligne %1", "row %1")},
        {"check.note", T("nota", "note", "note")},
        {"check.summary", T("%1 problema(s), %2 nota(s)", "%1 problème(s), %2 note(s)",
                            "%1 problem(s), %2 note(s)")},

        // The answers to the questions asked before anything is lost.
        {"answer.save", T("Salvar", "Sauver", "Save")},
        {"answer.discard", T("Descartar", "Abandonner", "Discard")},
        {"answer.cancel", T("Cancelar", "Annuler", "Cancel")},
        {"answer.overwrite", T("Sobrescrever", "Écraser", "Overwrite")},
        {"answer.reload", T("Recarregar", "Recharger", "Reload")},
        {"answer.restore", T("Restaurar", "Restaurer", "Restore")},
        // The questions.
        {"ask.close", T("Há alterações não salvas. Salvar antes de fechar?",
                        "Des modifications ne sont pas sauvées. Les sauver avant de fermer ?",
                        "There are unsaved changes. Save them before closing?")},
        {"ask.relocate",
         T("Há alterações não salvas. Salvar antes de abrir outra pasta do Mugen?",
           "Des modifications ne sont pas sauvées. Les sauver avant d'ouvrir un autre dossier "
           "de Mugen ?",
           "There are unsaved changes. Save them before opening another Mugen folder?")},
        {"ask.restore",
         T("%1 será substituído pelo backup %2.", "%1 sera remplacé par sa sauvegarde %2.",
           "%1 will be replaced by its backup %2.")},
        {"ask.restore.unsaved", T(" Há alterações não salvas: salvá-las antes?",
                                  " Des modifications ne sont pas sauvées : les sauver d'abord ?",
                                  " There are unsaved changes: save them first?")},
        {"ask.changed",
         T("%1 foi alterado no disco depois de lido. Sobrescrever com os valores da página, "
           "recarregá-lo (as alterações desta página se perdem) ou cancelar a gravação?",
           "%1 a été modifié sur le disque depuis sa lecture. L'écraser avec les valeurs de la "
           "page, le recharger (les modifications de cette page sont perdues) ou annuler la "
           "sauvegarde ?",
           "%1 was changed on disk since it was read. Overwrite it with the page's values, "
           "reload it (this page's unsaved changes are lost) or cancel the save?")},
        // The status line after a save, a restore or a stage repair.
        {"status.saved", T("Gravado: %1.", "Sauvé : %1.", "Saved: %1.")},
        {"status.nothing.saved", T("Nada gravado.", "Rien n'a été sauvé.", "Nothing saved.")},
        {"status.not.saved", T("Não gravado: %1.", "Non sauvé : %1.", "Not saved: %1.")},
        {"status.save.cancelled",
         T("Gravação cancelada: nada foi gravado.", "Sauvegarde annulée : rien n'a été écrit.",
           "Save cancelled: nothing was written.")},
        {"why.off", T("página desligada", "page désactivée", "page switched off")},
        {"why.incomplete", T("arquivo não lido por completo", "fichier pas lu en entier",
                             "file never loaded completely")},
        {"why.missing", T("arquivo não existe", "fichier absent", "file does not exist")},
        {"why.twice",
         T("arquivo de outra página", "fichier d'une autre page", "file named by two pages")},
        {"why.reloaded",
         T("recarregado do disco", "rechargé depuis le disque", "reloaded from disk")},
        {"status.restored",
         T("%1 restaurado a partir de %2.", "%1 restauré depuis %2.", "%1 restored from %2.")},
        {"status.no.backup",
         T("Sem backup %2: %1 não foi alterado.", "Pas de sauvegarde %2 : %1 n'a pas changé.",
           "No backup %2: %1 was not changed.")},
        {"status.stage.repaired", T("Arquivo do cenário corrigido: %1",
                                    "Fichier du décor corrigé : %1", "Stage file repaired: %1")},

        // The About box; its title also names the "?" button that opens it.
        {"about.title", T("Sobre o %1", "À propos de %1", "About %1")},
        {"about.text",
         T("Configura uma instalação do Mugen, versão %1: as opções, a lista de personagens, "
           "as telas e a tela de luta.\n\nLicença: %2.",
           "Configure une installation de Mugen, version %1 : les réglages, la liste des "
           "personnages, les écrans et l'écran de combat.\n\nLicence : %2.",
           "Configures an installation of the MUGEN engine, release %1: its settings, roster, "
           "screens and fight screen.\n\nLicence: %2.")},

        // Words of accessible names.
        {"name.browse", T("%1, procurar", "%1, parcourir", "%1, browse")},
        {"name.clear", T("%1, limpar", "%1, effacer", "%1, clear")},
        {"name.move.up", T("%1, para cima", "%1, vers le haut", "%1, up")},
        {"name.move.down", T("%1, para baixo", "%1, vers le bas", "%1, down")},
        {"name.joy.button", T("Jogador %1, botão do joystick %2",
                              "Joueur %1, bouton du joystick %2", "Player %1 joystick button %2")},
        {"name.key", T("Jogador %1, tecla %2", "Joueur %1, touche %2", "Player %1 key %2")},
        {"name.up", T("cima", "haut", "up")},
        {"name.down", T("baixo", "bas", "down")},
        {"name.left", T("esquerda", "gauche", "left")},
        {"name.right", T("direita", "droite", "right")},
        {"name.group.field", T("%1, %2", "%1, %2", "%1, %2")},
        {"name.axis", T("%1, %2 %3", "%1, %2 %3", "%1, %2 %3")},
        {"name.language", T("Idioma", "Langue", "Language")},
        {"name.roster", T("Lista de personagens", "Liste des personnages", "Character list")},
        {"name.stages", T("Lista de cenários", "Liste des scènes", "Stage list")},
        {"name.addons", T("Lista de addons", "Liste des addons", "Addon list")},
        {"name.found", T("Personagens encontrados", "Personnages trouvés", "Characters found")},
        {"name.picture",
         T("Prévia da tela de seleção", "Aperçu de l'écran de sélection", "Select screen preview")},
        {"name.pages", T("Páginas", "Pages", "Pages")},
        {"name.folder", T("Pasta do Mugen: %1", "Dossier de Mugen : %1", "Mugen folder: %1")},
        {"name.templates", T("Modelos", "Modèles", "Templates")},

        // Why the preview shows a box instead of a picture.
        {"preview.no.file", T("%1: %2 não existe", "%1 : %2 n'existe pas", "%1: %2 is missing")},
        {"preview.no.sprite", T("%1: %2 não tem o sprite %3", "%1 : %2 n'a pas le sprite %3",
                                "%1: %2 has no sprite %3")},
        {"preview.unreadable", T("%1: %2 não pode ser lido (%3)", "%1 : %2 est illisible (%3)",
                                 "%1: %2 cannot be read (%3)")},
        {"preview.no.sprite.named",
         T("%1: %2 não indica um arquivo de sprites", "%1 : %2 n'indique pas de fichier de sprites",
           "%1: %2 names no sprite file")},
        {"preview.bad.number",
         T("%1: '%2' não é um número de sprite", "%1 : '%2' n'est pas un numéro de sprite",
           "%1: '%2' is not a sprite number")},
        {"preview.no.player1",
         T("Jogador 1: a lista não tem personagem", "Joueur 1 : la liste n'a pas de personnage",
           "Player 1: the roster has no character")},
        {"preview.no.player2", T("Jogador 2: a lista não tem um segundo personagem",
                                 "Joueur 2 : la liste n'a pas de second personnage",
                                 "Player 2: the roster has no second character")},
        {"preview.more", T("... e mais %1", "... et %1 de plus", "... and %1 more")},
        {"preview.reading",
         T("Lendo as imagens...", "Lecture des images...", "Reading the pictures...")},
    };
    // The texts keep their %1 marks here: filling one in gives a new string and leaves the const
    // table as it was. InChosenSet compares whole phrase texts, so even a space at the end, like
    // that of error.title, counts when a text is looked up by its wording.
    return kRows;
}

}  // namespace quarlen
