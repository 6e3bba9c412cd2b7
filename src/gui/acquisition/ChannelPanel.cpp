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

ChannelPanel::ChannelPanel(int voie, QWidget* parent)
    : QGroupBox(parent), voie_(voie), label_(this), note_(this), stability_(this) {
  setObjectName(QString("GroupBox%1").arg(voie + 1));
  setCursor(Qt::PointingHandCursor);
  setStatusTip(tr("cliquer pour modifier la grandeur à mesurer"));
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
  note_.setObjectName(QString("PasDeReponse%1").arg(voie + 1));
  note_.setText(tr("Pas de réponse"));
  note_.setAttribute(Qt::WA_TransparentForMouseEvents);
  note_.setVisible(false);
  setVisible(false);
  arrange(60, 12, "Curvalis", 18, 24, 168, false);
}

void ChannelPanel::setCaption(const Text& caption) { setTitle(QString::fromStdString(caption)); }

void ChannelPanel::setEtat(EtatVoie etat) {
  if (etat == etat_) return;
  etat_ = etat;
  note_.setVisible(etat == EtatVoie::muette);
  applyColours();
  place();
}

// The caption in the channel's colour; the value in it too while fresh, in
// grey when old or missing; the note in red.
void ChannelPanel::applyColours() {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, couleur(voie_));
  if (whiteBackground_) p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setAutoFillBackground(whiteBackground_);
  QPalette valeur = p;
  if (etat_ != EtatVoie::aJour) valeur.setColor(QPalette::WindowText, QColor(150, 150, 150));
  label_.setPalette(valeur);
  QPalette rouge = p;
  rouge.setColor(QPalette::WindowText, QColor(200, 0, 0));
  note_.setPalette(rouge);
}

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
  QFont n = font();
  n.setBold(true);
  n.setPixelSize(std::max(captionPixels - 1, 9));
  note_.setFont(n);
  whiteBackground_ = whiteBackground;
  applyColours();
  valueTop_ = valueTop;
  buttonLeft_ = buttonLeft;
  place();
}

// With "Pas de réponse" shown, the value gives up the panel's last line to it.
void ChannelPanel::place() {
  const int h = label_.sizeHint().height();
  const int largeur = std::max(buttonLeft_ - 12, 20);
  const int note = note_.isVisible() ? note_.sizeHint().height() : 0;
  const int bas = height() - 2 - note;
  label_.setGeometry(8, valueTop_, largeur, note > 0 ? std::max(bas - valueTop_, 1) : std::max(h, bas - valueTop_));
  note_.setGeometry(8, bas, largeur, note);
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
