// The period field of a time scan (the main window's δt and the mode
// dialog's): whole seconds from 1 to 60, tenths of a second below one, down
// to the shortest period the instruments allow. Shows "2" or "0,5" (the
// locale's decimal mark; "." is read too) and steps by a second above 1 s,
// by a tenth below.
#pragma once

#include <QDoubleSpinBox>

namespace acq {

class PeriodSpinBox : public QDoubleSpinBox {
  Q_OBJECT

 public:
  explicit PeriodSpinBox(QWidget* parent = nullptr);

  int valueMs() const;
  void setValueMs(int ms);
  int minimumMs() const;
  // The shortest period offered (ms); the longest stays 60 s.
  void setMinimumMs(int ms);

  void stepBy(int steps) override;
  QString textFromValue(double value) const override;
  double valueFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 signals:
  // The user changed the period (not sent while signals are blocked).
  void periodChanged(int ms);
};

}  // namespace acq
