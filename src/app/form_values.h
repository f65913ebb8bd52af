#pragma once
// Every control's value, keyed by its control name. Dialog controls are named
// "Dialog.Control" ("TfAddChar.EditStage"). The hook rules live here, not in the toolkit:
//  - a real change of a text runs the control's Change hook, whoever made it;
//  - a check box whose state changes runs its Click hook, whoever changed it;
//  - an item index set by code runs nothing; a user's choice runs the Change hook.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/control_id.h"

namespace quarlen {

struct RowSource;

// What a grid's rows were read from, as the loader that read them keeps it. A row nobody
// changed since the load holds no cells of its own: the grid asks its source for them each
// time they are shown or read, from the file's bytes.
struct GridSource {
    virtual ~GridSource() = default;
    // The cells of the row read from `row`'s lines, `cols` of them, as the program's text.
    virtual std::vector<std::string> cells(const RowSource& row, int cols) const = 0;
    virtual std::string cell(const RowSource& row, int col) const = 0;
};

enum class Kind { Text, Index, Check, Lines, Grid, Caption, Picture };
enum class Origin { Code, User };
// Exit: the control lost the keyboard focus.
enum class Event {
    Click,
    Change,
    DblClick,
    MouseMove,
    MouseDown,
    MouseUp,
    Show,
    Close,
    Timer,
    Exit
};

// The lines of the grid's source that one row was read from: its own line and the
// comment and blank lines above it that go with it. A row added since the load has none.
struct RowSource {
    static constexpr uint32_t kNone = UINT32_MAX;
    uint32_t first = kNone;  // the first line that goes with the row
    uint32_t line = kNone;   // the row's own line
    bool known() const { return line != kNone; }
    bool operator==(const RowSource&) const = default;
};

// A string grid: rows of cells, at least one row. `fixedRows` is the header rows that
// cannot be selected (only before the first load).
//
// A grid loaded from a file also holds that file as read and each row's lines in it, so a
// save can write back the text a row was read from. Each row knows whether it changed since
// it was read: setting a cell to another text, replacing the row or adding it marks it;
// moving, sorting or deleting rows moves them with their marks. The rows are reached only
// through the operations below, so no edit can leave a row unmarked. A row read from the
// file and not changed since holds no strings: its cells are read from the file's bytes when
// asked for (`cell`, `rowCells`), and only a changed row keeps its own. Copies of the grid
// share the file.
class Grid {
  public:
    using Cells = std::vector<std::string>;

    int cols = 1;
    int selected = 0;
    int fixedRows = 0;
    // The rows selected together, ascending, when the player picked more than one (Shift,
    // Ctrl); empty while only `selected` is. Any change to the order or number of rows
    // drops it, so it never names rows that moved.
    std::vector<int> picked;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    std::string cell(int col, int row) const;
    // A row's cells (a row set with fewer cells than `cols` has fewer).
    Cells rowCells(int row) const;
    // Every row's cells, in order.
    std::vector<Cells> cellRows() const;
    // The row was set, replaced or added since the grid was read from its file.
    bool changed(int row) const;
    RowSource source(int row) const;
    const std::shared_ptr<const GridSource>& document() const { return document_; }

    void setCell(int col, int row, const std::string& text);  // grows the grid to reach row
    void setRowCount(int n);                                  // at least 1
    bool isEmptyList() const;                                 // one row whose cells are all blank
    // The selected rows below the header rows, ascending: `picked`, or else `selected`.
    std::vector<int> selectedRows() const;
    void reset(int rowCount = 1);  // also forgets the file read
    // Every row new (none read from a file); at least one row stays.
    void setRows(std::vector<Cells> rows);
    // The rows as read from `document`, each with its lines there, none changed: their
    // cells are the document's.
    void load(std::shared_ptr<const GridSource> document, std::vector<RowSource> rows);

    // Row operations that carry each row's source and mark along. New rows have no source.
    void insertRows(int at, std::vector<Cells> cells);
    void eraseRow(int row);
    // Removes the rows, given ascending and each once.
    void eraseRows(const std::vector<int>& rows);
    void swapRows(int a, int b);
    // Rows [first, first + order.size()) become the rows first + order[0], first + order[1]...
    void permuteRows(int first, const std::vector<size_t>& order);
    // Replaces a row's cells; with `keepSource` false the row no longer has a source.
    void replaceRow(int row, Cells cells, bool keepSource);
    // Gives every row at least `cols` cells.
    void fitColumns();
    // The bytes the rows take (an estimate, for the edit history's budget): a row that shows
    // the document's cells takes only its place.
    size_t footprint() const;

    bool operator==(const Grid&) const = default;

  private:
    struct Row {
        Cells cells;  // none until changed: the cells are then the document's, at `source`
        RowSource source;
        bool changed = true;
        bool operator==(const Row&) const = default;
    };
    // The row's cells as its own, read from the document if it has none yet; the row is
    // then changed.
    Cells& own(int row);
    Row& at(int row) { return rows_[static_cast<size_t>(row)]; }
    const Row& at(int row) const { return rows_[static_cast<size_t>(row)]; }

    std::vector<Row> rows_;
    std::shared_ptr<const GridSource> document_;
};

struct Control;

// Told before a control's value changes and around a user's own change, so an edit
// history can keep what each operation changed.
class ChangeRecorder {
  public:
    virtual ~ChangeRecorder() = default;
    virtual void willChange(ControlId name, const Control& current) = 0;
    // typing: the change is a text typed into the control (one of many keys).
    virtual void userBegins(ControlId name, bool typing) = 0;
    virtual void userEnds() = 0;
};

struct Control {
    Kind kind = Kind::Text;
    std::string text;                // text, caption, or a dialog's title
    int index = -1;                  // drop-down lists
    std::vector<std::string> items;  // drop-down lists
    bool checked = false;
    std::vector<std::string> lines;  // memos
    Grid grid;
    unsigned gridEdits = 0;  // counts the grid's edits; a change of its selected row alone
                             // leaves it, so a window need not redraw the cells for one
    bool enabled = true;
    bool visible = true;
    bool upperCase = false;
    bool readOnly = false;
    int minimum = 0, maximum = 0;  // up-down ranges

    bool operator==(const Control&) const = default;
};

class FormValues {
  public:
    // Called when a hook must run (control name, event); set by Program.
    using HookRunner = std::function<void(ControlId, Event)>;
    // Told after a control's value or look changed, so a window can follow.
    using Listener = std::function<void(ControlId)>;

    void setHookRunner(HookRunner runner) { hooks_ = std::move(runner); }
    void setRecorder(ChangeRecorder* recorder) { recorder_ = recorder; }
    int addListener(Listener l);
    void removeListener(int id);

    // Each control is defined once, by the part that owns it; a second definition of the
    // same name throws std::logic_error.
    Control& defineText(ControlId name, const std::string& text = "");
    Control& defineCaption(ControlId name, const std::string& caption);
    Control& defineCombo(ControlId name, std::vector<std::string> items, int index = -1);
    Control& defineCheck(ControlId name, bool checked = false);
    Control& defineLines(ControlId name);
    Control& defineGrid(ControlId name, int cols, int rows = 1, int fixedRows = 0);
    Control& definePicture(ControlId name);

    bool has(ControlId name) const { return controls_.find(name.name()) != controls_.end(); }
    const Control& get(ControlId name) const;
    std::vector<std::string> names() const;
    // The id of a control named by text known only at run time (a widget's objectName, a
    // name a table made): it views the name kept here. Throws std::logic_error when no
    // control has that name.
    ControlId id(std::string_view name) const;
    std::optional<ControlId> find(std::string_view name) const;

    // Text, edits, captions.
    const std::string& text(ControlId name) const { return get(name).text; }
    void setText(ControlId name, const std::string& text, Origin origin = Origin::Code);
    void setCaption(ControlId name, const std::string& caption) { setText(name, caption); }

    int index(ControlId name) const { return get(name).index; }
    // New items for a drop-down list; the index stays. Listeners hear of it through `touch`.
    void setItems(ControlId name, std::vector<std::string> items);
    void setIndex(ControlId name, int index, Origin origin = Origin::Code);

    bool checked(ControlId name) const { return get(name).checked; }
    void setChecked(ControlId name, bool checked, Origin origin = Origin::Code);

    const std::vector<std::string>& lines(ControlId name) const { return get(name).lines; }
    void setLines(ControlId name, std::vector<std::string> lines, Origin origin = Origin::Code);

    const Grid& grid(ControlId name) const { return get(name).grid; }
    // Changes a grid in one go; the window redraws it once afterwards.
    void editGrid(ControlId name, const std::function<void(Grid&)>& change);
    // The same for a change that may find nothing to do: `change` returns false when it left
    // the grid as it was, and then nothing is redrawn and no edit is left behind.
    bool editGridIf(ControlId name, const std::function<bool(Grid&)>& change);
    std::string cell(ControlId name, int col, int row) const { return grid(name).cell(col, row); }
    void setSelectedRow(ControlId name, int row);
    // Selects several rows at once; `current` is the row the keyboard stands on. Rows out
    // of the grid or among the header rows are left out.
    void setSelection(ControlId name, std::vector<int> rows, int current);

    void setEnabled(ControlId name, bool enabled);
    void setVisible(ControlId name, bool visible);

    // For pictures and anything else drawn outside the model: tells the listeners.
    void touch(ControlId name) { notify(name); }

    // Swaps a control's whole value with `value` (an undo or redo): no hook runs and the
    // recorder is not told; the listeners are.
    void swapValue(ControlId name, Control& value);

  private:
    using Entry = std::pair<const std::string, Control>;
    // The control's entry; its key is the name the hooks and listeners are told.
    Entry& mut(ControlId name);
    Control& define(ControlId name, Kind kind);
    void notify(ControlId name);
    void hook(ControlId name, Event ev);
    void willChange(ControlId name, const Control& c) {
        if (recorder_) recorder_->willChange(name, c);
    }
    // A user's change: begun before the value changes, ended after its hooks ran.
    class UserChange {
      public:
        UserChange(FormValues& v, ControlId name, bool typing, Origin origin);
        ~UserChange();
        UserChange(const UserChange&) = delete;
        UserChange& operator=(const UserChange&) = delete;

      private:
        ChangeRecorder* recorder_;
    };

    std::map<std::string, Control, std::less<>> controls_;
    HookRunner hooks_;
    ChangeRecorder* recorder_ = nullptr;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace quarlen
