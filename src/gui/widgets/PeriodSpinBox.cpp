// The period field: the time base's periods (whole seconds, tenths below
// one), read and written as the time base reads and writes them.
#include "widgets/PeriodSpinBox.h"

#include "acquisition/TimeBase.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace acq {

namespace {

int toMs(double seconds) { return static_cast<int>(std::lround(seconds * 10.0)) * 100; }

Text withPoint(const QString& text) {
  QString t = text.trimmed();
  t.replace(',', '.');
  return t.toStdString();
}

}  // namespace

PeriodSpinBox::PeriodSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  setDecimals(1);
  setRange(TimeBase::kPeriodeMinMs / 1000.0, TimeBase::kPeriodeMaxMs / 1000.0);
  setValue(1.0);
  connect(this, &QDoubleSpinBox::valueChanged, this, [this] { emit periodChanged(valueMs()); });
}

int PeriodSpinBox::valueMs() const { return toMs(value()); }
void PeriodSpinBox::setValueMs(int ms) { setValue(ms / 1000.0); }
int PeriodSpinBox::minimumMs() const { return toMs(minimum()); }

void PeriodSpinBox::setMinimumMs(int ms) {
  setMinimum(std::clamp(ms, TimeBase::kPeriodeMinMs, TimeBase::kPeriodeMaxMs) / 1000.0);
}

// A second at a time above 1 s, a tenth below; a period between the steps
// (a minimum of 1.3 s) goes to the next whole second up, or to the minimum.
void PeriodSpinBox::stepBy(int steps) {
  int ms = valueMs();
  for (; steps > 0; --steps) ms = ms < 1000 ? ms + 100 : (ms / 1000 + 1) * 1000;
  for (; steps < 0; ++steps) ms = ms > 1000 ? (ms - 1) / 1000 * 1000 : ms - 100;
  setValueMs(std::clamp(ms, minimumMs(), TimeBase::kPeriodeMaxMs));
  selectAll();
}

QString PeriodSpinBox::textFromValue(double value) const {
  const char separateur = locale().decimalPoint().isEmpty() ? '.' : locale().decimalPoint().front().toLatin1();
  return QString::fromStdString(periodText(toMs(value), separateur == 0 ? '.' : separateur));
}

double PeriodSpinBox::valueFromText(const QString& text) const {
  const auto ms = periodFromText(withPoint(text));
  return ms ? *ms / 1000.0 : value();
}

QValidator::State PeriodSpinBox::validate(QString& input, int&) const {
  const Text t = withPoint(input);
  if (const auto ms = periodFromText(t)) return *ms >= minimumMs() ? QValidator::Acceptable : QValidator::Intermediate;
  if (t.empty()) return QValidator::Intermediate;
  if (t.size() <= 4 && t.find_first_not_of("0123456789.") == Text::npos) return QValidator::Intermediate;
  return QValidator::Invalid;
}

void PeriodSpinBox::fixup(QString& input) const { input = textFromValue(value()); }

}  // namespace acq
