// The table model of the grid of points: cells formatted from the store when
// drawn, and the rows to repaint worked out from the store's count and
// revision.
#include "acquisition/PointGridModel.h"

#include <algorithm>

namespace acq {

PointGridModel::PointGridModel(const SampleStore& store, CellText cellText, QObject* parent)
    : QAbstractTableModel(parent), store_(store), cellText_(std::move(cellText)) {}

// The row count is the grid's visible rows, not the number of points, so empty rows show below the
// last point.
int PointGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int PointGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant PointGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  // Rows past the recorded points return no text, leaving them blank.
  if (index.row() >= store_.NbrePoints) return {};
  // CellText keeps rows 0 and 1 for the name and the unit, so table row k asks for row k + 2.
  return QString::fromStdString(cellText_(index.column(), index.row() + 2));
}

QVariant PointGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return QString::fromStdString(cellText_(section, 0) + "\n" + cellText_(section, 1));
}

void PointGridModel::setGridRows(int rows) {
  // Header rows are not table rows: 16 grid rows give 14 table rows. Only rows at the end are
  // inserted or removed, so the rows before them keep their place in the view.
  const int table = std::max(rows - 2, 0);
  if (table == rows_) return;
  if (table > rows_) {
    beginInsertRows({}, rows_, table - 1);
    rows_ = table;
    endInsertRows();
  } else {
    beginRemoveRows({}, table, rows_ - 1);
    rows_ = table;
    endRemoveRows();
  }
}

void PointGridModel::setColumns(int columns) {
  // There is always at least one column, for the abscissa. Any change resets the whole model,
  // since every column after it may now mean another channel.
  columns = std::max(columns, 1);
  if (columns == columns_) return;
  beginResetModel();
  columns_ = columns;
  endResetModel();
}

void PointGridModel::headersChanged() { emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1); }

bool PointGridModel::pointsChanged() {
  const indiceVecteur n = store_.NbrePoints;
  int first = 0;
  int last = -1;
  // A new revision means points already shown may have been rewritten, so every row from 0 up to
  // the larger of the old and new counts is repainted. Otherwise only the rows between the two
  // counts are: 10 shown and 13 now gives rows 10 to 12.
  if (store_.revision() != shownRevision_) {
    last = std::max(n, shownPoints_) - 1;  // points already shown may have changed
  } else if (n != shownPoints_) {
    first = std::min(n, shownPoints_);
    last = std::max(n, shownPoints_) - 1;
  }
  shownPoints_ = n;
  shownRevision_ = store_.revision();
  // Changed rows below the table's last row are not on screen, so the range is clipped to them.
  // When nothing visible is left, no signal is sent and the call returns false.
  last = std::min(last, rows_ - 1);
  if (last < first) return false;
  emit dataChanged(index(first, 0), index(last, columns_ - 1), {Qt::DisplayRole});
  return true;
}

}  // namespace acq
