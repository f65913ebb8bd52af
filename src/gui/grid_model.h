#pragma once
// A string grid of the program's values shown in a QTableView, without one item per cell.
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "app/control_id.h"

namespace quarlen {
class FormValues;
}

namespace quarlen::gui {

class GridModel : public QAbstractTableModel {
  public:
    GridModel(FormValues& values, ControlId name, QObject* parent = nullptr);
    ~GridModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // The grid changed in the program: redraw it once. A change of the selected row alone
    // touches nothing here, and cells changed within the same shape are redrawn without a
    // reset, so a press or a double click under way is not lost.
    void refresh();
    void setHeaders(const QStringList& headers) { headers_ = headers; }
    // Column headers captioned by these controls, following their captions.
    void setHeaderControls(std::vector<ControlId> controls);

    // A grid that shows some of its rows: `rows` gives them (grid rows, ascending) and
    // `revision` changes whenever they may be others.
    struct RowFilter {
        std::function<unsigned()> revision;
        std::function<const std::vector<int>&()> rows;
    };
    void setRowFilter(RowFilter filter);
    // The grid row a row of the model shows, and the model row showing a grid row (-1 when
    // it is hidden).
    int gridRow(int modelRow) const;
    int modelRow(int gridRow) const;

    // Dragging rows: the model's rows dragged, and a drop before a model row (rowCount(): at
    // the end). Only rows of the same grid are taken.
    using DropRows = std::function<void(std::vector<int> gridRows, int beforeModelRow)>;
    void setDropRows(DropRows drop) { drop_ = std::move(drop); }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // What a row shows beside its text (an icon, a tool tip, the description a screen reader
    // reads), by its grid row; an invalid
    // value leaves the cell as it is. Looks added first win (a problem's mark over the
    // character's portrait).
    using RowLook = std::function<QVariant(int row, int column, int role)>;
    void addRowLook(RowLook look) { looks_.push_back(std::move(look)); }
    // The rows' looks changed, their texts did not: repaints without moving the view.
    void refreshLooks();

  private:
    FormValues& values_;
    ControlId name_;
    QStringList headers_;
    std::vector<RowLook> looks_;
    std::vector<ControlId> headerControls_;
    int listener_ = 0;
    unsigned shownEdits_ = 0;
    int shownRows_ = 0, shownCols_ = 0;  // what the views were told, until the next refresh
    RowFilter filter_;
    unsigned shownRevision_ = 0;
    std::vector<int> rowMap_;  // the grid rows shown, when filtered
    bool mapped_ = false;
    DropRows drop_;
    void takeRows();
};

}  // namespace quarlen::gui
