#pragma once
// mugen.cfg as data: every section, key, control, label and value code, written once.
// The reader, the writer and the Setup page all walk these rows, so a key cannot be in
// the file but missing on screen (or the other way round).
#include <optional>
#include <string>
#include <vector>

#include "app/controls/app.h"
#include "app/controls/setup.h"

namespace quarlen {

// How a row's value is held, read and written.
enum class CfgKind {
    Text,     // an edit's text, written as held
    Path,     // an edit's text; "/" read as "\"
    Coded,    // a drop-down list whose items stand for codes
    Count,    // a drop-down list "1".."16": read as a whole number
    UseFlag,  // a check box: "1" checked, anything else clear
    KeyText,  // one of the fourteen key texts of a player, carried from load to save
    Button,   // a joystick button's caption
    Preset,   // a drop-down list shown on the page only (no key)
};

struct Choice {
    std::string item;  // what the list shows
    std::string code;  // what the file holds
};

struct CodeList {
    std::vector<Choice> choices;
    // What "nothing selected" writes; no line at all when unset.
    std::optional<std::string> none;
    std::vector<std::string> items() const;
    // The index of the choice with this code, or -1.
    int find(const std::string& code) const;
};

struct CfgRow {
    std::string page;       // sub-tab of PageControl2
    std::string section;    // section tag ("OPTIONS", "KEYS1", "JOY2", ...); empty: no key
    std::string key;        // upper case
    std::string control;    // empty for key texts
    std::string label;      // the caption beside the control (or the check box's own)
    std::string labelName;  // the label's control name; empty when the control carries it
    CfgKind kind = CfgKind::Text;
    const CodeList* codes = nullptr;
    bool written = true;             // false: read and shown, never written
    bool trimmed = false;            // written through TrimAll
    bool readOnly = false;           // cannot be typed into
    bool upperCase = false;          // holds its text upper-cased
    std::string design = "0";        // design-time text of an edit
    int keyIndex = -1;               // KeyText: place in P1KeyValues / P2KeyValues
    std::string group;               // group box the control sits in
    std::string browse;              // the "..." button beside it
    std::string hint;                // a description beside a joystick button
    std::string hintName;            // its label's control name
    int gridRow = -1, gridCol = -1;  // place of a joystick button in its group
};

struct CfgSection {
    std::string tag;     // "OPTIONS", ..., "KEYS1", "JOY2"
    std::string header;  // "[OPTIONS]", ..., "[P1 KEYS]", "[P2 JOYSTICK]"
};

struct SubPage {
    std::string name;     // tab control name
    std::string caption;  // design caption
};

// The thirteen sections in the order they are written.
const std::vector<CfgSection>& CfgSections();
// The ten sub-pages of PageControl2 in tab order.
const std::vector<SubPage>& SetupSubPages();
// Every row, in the order of the file (and of each page).
const std::vector<CfgRow>& CfgRows();
// The row that takes this key in this section, or nothing.
const CfgRow* FindCfgRow(const std::string& section, const std::string& key);

// Group boxes on the pages: name, caption, page.
struct CfgGroup {
    std::string name;
    std::string caption;
    std::string page;
};
const std::vector<CfgGroup>& CfgGroups();

// The keyboard half of the "Keys / Joystick" page: buttons that do nothing.
struct KeyPadButton {
    std::string name;       // "P1UP", "P1KEYA", ...
    std::string label;      // letter beside it ("A"), empty for the arrows
    std::string labelName;  // the letter label's control name
    std::string group;      // GroupBox1 / GroupBox2
    int gridRow = 0, gridCol = 0;
};
const std::vector<KeyPadButton>& KeyPadButtons();

}  // namespace quarlen
