#include "gui/grid_model.h"

#include "app/form_values.h"
#include "gui/qt_text.h"

namespace quarlen::gui {

GridModel::GridModel(FormValues& values, std::string name, QObject* parent)
    : QAbstractTableModel(parent), values_(values), name_(std::move(name)) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : values_.grid(name_).rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : values_.grid(name_).cols;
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
    if (o == Qt::Horizontal) return section < headers_.size() ? headers_[section] : QVariant();
    return {};
}

void GridModel::refresh() {
    beginResetModel();
    endResetModel();
}

void GridModel::refreshLooks() {
    int rows = rowCount(), cols = columnCount();
    if (rows > 0 && cols > 0)
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1),
                         {Qt::DecorationRole, Qt::ToolTipRole});
}

}  // namespace quarlen::gui
