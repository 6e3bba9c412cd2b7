// The grid of points as a table model over the sample store: row k shows
// point k (the abscissa, then each channel), the two header lines the names
// and units. No text is kept per point: each cell is formatted when the view
// draws it. The window tells the model when points were recorded or changed;
// it then asks its view to repaint only the rows concerned.
#pragma once

#include "platform/Text.h"
#include "plot/SampleStore.h"

#include <QAbstractTableModel>

#include <functional>

namespace acq {

class PointGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The text of a grid cell: column 0 the abscissa, column i + 1 channel i;
  // rows 0 and 1 the name and the unit, point k on row k + 2.
  using CellText = std::function<Text(int column, int row)>;

  // `store` outlives the model.
  PointGridModel(const SampleStore& store, CellText cellText, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows shown: `rows` grid rows, the two header rows included (the
  // grid has room for the points and a few empty rows below them).
  void setGridRows(int rows);
  void setColumns(int columns);
  // The names and units may have changed.
  void headersChanged();
  // Points were recorded, undone, cleared or rewritten since the last call:
  // the rows that changed are repainted (only those on screen cost anything).
  // Returns whether anything changed.
  bool pointsChanged();

 private:
  const SampleStore& store_;
  CellText cellText_;
  int rows_ = 14;  // table rows, the header's two excluded
  int columns_ = 1;
  indiceVecteur shownPoints_ = 0;   // NbrePoints at the last pointsChanged
  std::uint64_t shownRevision_ = 0;  // revision() then
};

}  // namespace acq
