// One channel panel of the main window: a group box captioned with the
// device's name, its large value label and its stability button, in the
// channel's colour. A click on the panel or on the label opens the channel's
// settings.
#pragma once

#include "acquisition/MultimeterLayout.h"
#include "instruments/DeviceViews.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include <optional>

namespace acq {

class ChannelPanel : public QGroupBox, public ChannelPanelView {
  Q_OBJECT

 public:
  // `voie` 0..8 is the panel's Tag.
  ChannelPanel(int voie, QWidget* parent = nullptr);

  int voie() const { return voie_; }
  void setCaption(const Text& caption) override;

  // What the value label shows of the reading: in the channel's colour when
  // fresh, grey otherwise, with "Pas de réponse" in red under it when the
  // instrument did not answer (or answered without a value).
  void setEtat(EtatVoie etat);
  EtatVoie etat() const { return etat_; }
  QLabel* noReplyLabel() { return &note_; }

  // The value label and the stability button as the engine's device sees them.
  ValueLabelView* valueLabel() { return &label_; }
  StabilityIndicatorView* stability() { return &stability_; }
  QLabel* labelWidget() { return &label_; }
  QToolButton* stabilityButton() { return &stability_; }

  // The panel's size and fonts: caption and value heights in pixels, the
  // value's top and the button's left.
  // The reading the engine gave since the last call, shown now; false when
  // there was none.
  bool showPendingValue();

  void arrange(int height, int captionPixels, const QString& captionFont, int valuePixels, int valueTop,
               int buttonLeft, bool whiteBackground);

 signals:
  void clicked(int voie);
  // The engine has given a new reading (or none); it shows at the window's
  // next showPendingValue.
  void valuePending(int voie);
  // A new reading (or none) is shown in the value label.
  void valueShown(int voie);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class ValueLabel : public QLabel, public ValueLabelView {
   public:
    using QLabel::QLabel;
    void setText(const Text& text) override;
    std::optional<QString> pending;  // the text to show at the end of the cycle
  };
  class StabilityButton : public QToolButton, public StabilityIndicatorView {
   public:
    using QToolButton::QToolButton;
    void setDown(bool down) override { setChecked(down); }
  };

  void place();

  void applyColours();

  int voie_;
  EtatVoie etat_ = EtatVoie::sansValeur;
  ValueLabel label_;
  QLabel note_;  // "Pas de réponse"
  StabilityButton stability_;
  int valueTop_ = 24;
  int buttonLeft_ = 168;
  bool whiteBackground_ = false;
};

}  // namespace acq
