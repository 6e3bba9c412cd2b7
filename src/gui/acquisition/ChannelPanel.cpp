// The channel panel: caption, value label and stability button placed by
// hand, as the normal and the multimeter views size them.
#include "acquisition/ChannelPanel.h"

#include "plot/CouleurVoie.h"

#include <QMouseEvent>
#include <QStyle>

namespace acq {

namespace {
QColor couleur(int voie) {
  const RgbColour c = CouleurVoie[static_cast<std::size_t>(voie) % CouleurVoie.size()];
  return QColor::fromRgb(static_cast<QRgb>(c));
}
}  // namespace

ChannelPanel::ChannelPanel(int voie, QWidget* parent) : QGroupBox(parent), voie_(voie), label_(this), stability_(this) {
  setObjectName(QString("GroupBox%1").arg(voie + 1));
  setCursor(Qt::PointingHandCursor);
  setStatusTip("cliquer pour modifier la grandeur à mesurer");
  label_.setObjectName(QString("Label%1").arg(voie + 1));
  label_.setCursor(Qt::PointingHandCursor);
  label_.setStatusTip(statusTip());
  label_.setAttribute(Qt::WA_TransparentForMouseEvents);  // a click on the value is a click on the panel
  stability_.setObjectName(QString("Stable%1").arg(voie + 1));
  stability_.setCheckable(true);
  stability_.setAttribute(Qt::WA_TransparentForMouseEvents);
  stability_.setFocusPolicy(Qt::NoFocus);
  stability_.setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  stability_.setFixedSize(28, 28);
  setVisible(false);
  arrange(60, 12, "Curvalis", 18, 24, 168, false);
}

void ChannelPanel::setCaption(const Text& caption) { setTitle(QString::fromStdString(caption)); }

// The readings of a cycle come one channel at a time; they are shown together
// at its end, in one repaint of the window.
void ChannelPanel::ValueLabel::setText(const Text& text) {
  const bool first = !pending.has_value();
  pending = QString::fromStdString(text);
  auto* panel = static_cast<ChannelPanel*>(parentWidget());
  if (first) emit panel->valuePending(panel->voie());
}

bool ChannelPanel::showPendingValue() {
  if (!label_.pending) return false;
  if (*label_.pending != label_.text()) label_.QLabel::setText(*label_.pending);
  label_.pending.reset();
  emit valueShown(voie_);
  return true;
}

void ChannelPanel::arrange(int height, int captionPixels, const QString& captionFont, int valuePixels,
                           int valueTop, int buttonLeft, bool whiteBackground) {
  setFixedHeight(std::max(height, 1));
  QFont f(captionFont);
  f.setPixelSize(std::max(captionPixels, 1));
  setFont(f);
  QFont v("Courier New");
  v.setStyleHint(QFont::Monospace);
  v.setBold(true);
  v.setPixelSize(std::max(valuePixels, 1));
  label_.setFont(v);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, couleur(voie_));
  if (whiteBackground) p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setAutoFillBackground(whiteBackground);
  label_.setPalette(p);
  valueTop_ = valueTop;
  buttonLeft_ = buttonLeft;
  place();
}

void ChannelPanel::place() {
  const int h = label_.sizeHint().height();
  label_.setGeometry(8, valueTop_, std::max(buttonLeft_ - 12, 20), std::max(h, height() - valueTop_ - 2));
  stability_.move(buttonLeft_, std::max(valueTop_, 0));
}

void ChannelPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked(voie_);
  QGroupBox::mousePressEvent(event);
}

void ChannelPanel::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  place();
}

}  // namespace acq
