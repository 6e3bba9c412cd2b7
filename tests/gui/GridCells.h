// The texts the main window's grid of points shows, as its view reads them
// from its model: a point's cell, and a column's header (name, line break,
// unit).
#pragma once

#include "acquisition/TCinetiqueMain.h"

#include <QAbstractItemModel>
#include <QString>
#include <QTableView>

// Table row `row` (point `row`), column `column` (0 the abscissa).
inline QString gridCell(const acq::TCinetiqueMain& w, int row, int column) {
  return w.Grid->model()->index(row, column).data(Qt::DisplayRole).toString();
}

inline QString gridHeader(const acq::TCinetiqueMain& w, int column) {
  return w.Grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}
