/*
 * Shows one string grid of the program's values to Qt's views, reading each cell when it is asked
 * for. The model keeps only the shape and edit count it last announced, and refresh() compares
 * them with the grid to choose between nothing, a repaint and a reset. An optional row filter puts
 * a map between model rows and grid rows, so code that touches the grid goes through gridRow().
 * Row looks and dragged rows are given in grid rows, while a drop position is a model row.
 */
#include "gui/grid_model.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <algorithm>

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

// The listener captures this model, so it must go before the model does, and the values must
// outlive both. An id of 0 means none was added.
GridModel::~GridModel() {
    if (listener_) values_.removeListener(listener_);
}

void GridModel::setHeaderControls(std::vector<ControlId> controls) {
    headerControls_ = std::move(controls);
    // One listener is enough: it reads headerControls_ when it runs, so a later call only replaces
    // the list.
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
    const int row = gridRow(index.row());
    if (role == Qt::DecorationRole || role == Qt::ToolTipRole ||
        role == Qt::AccessibleDescriptionRole) {
        // Looks are asked in the order they were added, by grid row, and the first valid answer
        // wins.
        for (const RowLook& look : looks_) {
            QVariant shown = look(row, index.column(), role);
            if (shown.isValid()) return shown;
        }
    }
    // A tool tip that no look answered falls through to the cell's text; a decoration or
    // description without a look stays empty.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    return toQ(values_.grid(name_).cell(index.column(), row));
}

// A filter whose `rows` is empty goes back to showing the whole grid. With `rows` set, `revision`
// must be set too, as it is called without a check.
void GridModel::setRowFilter(RowFilter filter) {
    beginResetModel();
    filter_ = std::move(filter);
    takeRows();
    endResetModel();
}

// Call this only between beginResetModel() and endResetModel(), since it changes the row count the
// views rely on. The filter's rows are copied, so the map keeps matching what the views were told
// until the next reset.
void GridModel::takeRows() {
    const Control& c = values_.get(name_);
    mapped_ = static_cast<bool>(filter_.rows);
    if (mapped_) {
        shownRevision_ = filter_.revision();
        rowMap_ = filter_.rows();
        shownRows_ = static_cast<int>(rowMap_.size());
    } else {
        shownRows_ = c.grid.rowCount();
    }
    shownCols_ = c.grid.cols;
    shownEdits_ = c.gridEdits;
}

// With the map {2, 5, 9}, model row 1 gives grid row 5 and model row 3 gives -1. Without a filter
// the number comes back unchecked.
int GridModel::gridRow(int modelRow) const {
    if (!mapped_) return modelRow;
    if (modelRow < 0 || modelRow >= static_cast<int>(rowMap_.size())) return -1;
    return rowMap_[static_cast<size_t>(modelRow)];
}

int GridModel::modelRow(int gridRow) const {
    if (!mapped_) return gridRow;
    // The binary search needs the filter's rows in ascending order. In {2, 5, 9}, grid row 6 stops
    // at 9, which is not equal, so the row counts as hidden.
    auto it = std::lower_bound(rowMap_.begin(), rowMap_.end(), gridRow);
    if (it == rowMap_.end() || *it != gridRow) return -1;
    return static_cast<int>(it - rowMap_.begin());
}

namespace {
const QString kRowsMime = QStringLiteral("application/x-quarlen-grid-rows");
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!drop_) return f;
    if (index.isValid()) return f | Qt::ItemIsDragEnabled;
    // Only the invalid index, the space around the cells, accepts drops, so rows are dropped
    // between others and not onto a cell.
    return f | Qt::ItemIsDropEnabled;
}

QStringList GridModel::mimeTypes() const {
    return {kRowsMime};
}

QMimeData* GridModel::mimeData(const QModelIndexList& indexes) const {
    // A selection lists one index per cell, so a row comes up once for each selected column. Rows
    // 3 and 1 selected across two columns give 3, 3, 1, 1 and end as 1, 3.
    std::vector<int> rows;
    for (const QModelIndex& i : indexes) rows.push_back(gridRow(i.row()));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The grid's name goes first and the row numbers follow; canDropMimeData() and dropMimeData()
    // read them in this order.
    out << QString::fromUtf8(name_.name().data(), static_cast<qsizetype>(name_.name().size()));
    for (int r : rows) out << static_cast<qint32>(r);
    auto* data = new QMimeData;
    data->setData(kRowsMime, bytes);
    return data;
}

bool GridModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                const QModelIndex&) const {
    if (!drop_ || action != Qt::MoveAction || !data->hasFormat(kRowsMime)) return false;
    QDataStream in(data->data(kRowsMime));
    QString grid;
    in >> grid;
    return grid.toStdString() == name_.str();
}

bool GridModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                             const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    QDataStream in(data->data(kRowsMime));
    QString grid;
    in >> grid;
    std::vector<int> rows;
    while (!in.atEnd()) {
        qint32 r = 0;
        in >> r;
        rows.push_back(r);
    }
    // A drop on a row goes above it; a drop below the last row goes at the end.
    int before = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    // The moved rows are grid rows, but `before` is a model row and may equal rowCount(). With a
    // filter on, gridRow() gives -1 for that end position.
    drop_(std::move(rows), before);
    // The rows are moved by the program already: the view must not remove them too.
    return false;
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o != Qt::Horizontal || section < 0) return {};
    // Controls caption the first sections and the fixed headers the rest: with 3 controls, section
    // 3 reads headers_[3].
    if (static_cast<size_t>(section) < headerControls_.size()) {
        ControlId control = headerControls_[static_cast<size_t>(section)];
        return values_.has(control) ? captionToQ(values_.text(control)) : QVariant();
    }
    if (o == Qt::Horizontal) return section < headers_.size() ? headers_[section] : QVariant();
    return {};
}

void GridModel::refresh() {
    const Control& c = values_.get(name_);
    const int cols = c.grid.cols;
    if (mapped_) {
        // Another set of rows shown is a new shape; the same rows with new cells are not.
        if (filter_.revision() != shownRevision_ || cols != shownCols_) {
            beginResetModel();
            takeRows();
            endResetModel();
        } else if (c.gridEdits != shownEdits_) {
            shownEdits_ = c.gridEdits;
            // With no rows shown, the last index would be at row -1 and invalid, so no signal is
            // sent.
            if (shownRows_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, cols - 1));
        }
        return;
    }
    const int rows = c.grid.rowCount();
    if (c.gridEdits == shownEdits_ && rows == shownRows_ && cols == shownCols_) return;
    shownEdits_ = c.gridEdits;
    if (rows == shownRows_ && cols == shownCols_) {
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
        return;
    }
    // rowCount() and columnCount() answer from these fields, so they change only inside the reset.
    beginResetModel();
    shownRows_ = rows;
    shownCols_ = cols;
    endResetModel();
}

void GridModel::refreshLooks() {
    // Uses the shape the views know, and names only the look roles so that the cell texts are not
    // reported as changed.
    int rows = rowCount(), cols = columnCount();
    if (rows > 0 && cols > 0)
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1),
                         {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

}  // namespace quarlen::gui
