#include "gui/grid_model.h"

#include "app/form_values.h"
#include "gui/qt_text.h"

namespace quarlen::gui {

GridModel::GridModel(FormValues& values, ControlId name, QObject* parent)
    : QAbstractTableModel(parent), values_(values), name_(name) {
    const Control& c = values_.get(name_);
    shownEdits_ = c.gridEdits;
    shownRows_ = c.grid.rowCount();
    shownCols_ = c.grid.cols;
}

GridModel::~GridModel() {
    if (listener_) values_.removeListener(listener_);
}

void GridModel::setHeaderControls(std::vector<ControlId> controls) {
    headerControls_ = std::move(controls);
    if (listener_ || headerControls_.empty()) return;
    listener_ = values_.addListener([this](ControlId changed) {
        for (ControlId c : headerControls_)
            if (c == changed)
                return headerDataChanged(Qt::Horizontal, 0,
                                         static_cast<int>(headerControls_.size()) - 1);
    });
}

// The shape the views were last told of: the grid itself has changed already when its
// reset begins.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownCols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (look_ && (role == Qt::DecorationRole || role == Qt::ToolTipRole)) {
        QVariant looks = look_(index.row(), index.column(), role);
        if (looks.isValid()) return looks;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    return toQ(values_.grid(name_).cell(index.column(), index.row()));
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o != Qt::Horizontal || section < 0) return {};
    if (static_cast<size_t>(section) < headerControls_.size()) {
        ControlId control = headerControls_[static_cast<size_t>(section)];
        return values_.has(control) ? captionToQ(values_.text(control)) : QVariant();
    }
    if (o == Qt::Horizontal) return section < headers_.size() ? headers_[section] : QVariant();
    return {};
}

void GridModel::refresh() {
    const Control& c = values_.get(name_);
    const int rows = c.grid.rowCount(), cols = c.grid.cols;
    if (c.gridEdits == shownEdits_ && rows == shownRows_ && cols == shownCols_) return;
    shownEdits_ = c.gridEdits;
    if (rows == shownRows_ && cols == shownCols_) {
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
        return;
    }
    beginResetModel();
    shownRows_ = rows;
    shownCols_ = cols;
    endResetModel();
}

void GridModel::refreshLooks() {
    int rows = rowCount(), cols = columnCount();
    if (rows > 0 && cols > 0)
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1),
                         {Qt::DecorationRole, Qt::ToolTipRole});
}

}  // namespace quarlen::gui
