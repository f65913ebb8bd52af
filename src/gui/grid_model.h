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

    // What a row shows beside its text (an icon, a tool tip); an invalid value leaves the
    // cell as it is.
    using RowLook = std::function<QVariant(int row, int column, int role)>;
    void setRowLook(RowLook look) { look_ = std::move(look); }
    // The rows' looks changed, their texts did not: repaints without moving the view.
    void refreshLooks();

  private:
    FormValues& values_;
    ControlId name_;
    QStringList headers_;
    RowLook look_;
    std::vector<ControlId> headerControls_;
    int listener_ = 0;
    unsigned shownEdits_ = 0;
    int shownRows_ = 0, shownCols_ = 0;  // what the views were told, until the next refresh
};

}  // namespace quarlen::gui
