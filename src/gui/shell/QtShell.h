// The desktop services of the program on Qt: the Yes/No and message boxes,
// opening a document or address with the desktop's program, the user's
// folders, the text input box and the system beep.
#pragma once

#include "platform/ShellServices.h"

#include <QString>

#include <vector>

class QWidget;

namespace acq {

class QtShell : public ShellServices {
 public:
  // Boxes are centred on `parent` (none: on the screen).
  explicit QtShell(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  bool Confirmation(const Text& message) override;
  void showMessage(const Text& message) override;
  bool shellOpen(const Text& pathOrAddress) override;
  Text specialFolderPath(SpecialFolder folder) override;

  // A Yes/No box whose default button (Enter) is No.
  bool ConfirmationNon(const Text& message);
  // A modal box with the buttons `boutons` in this order; the index of the
  // one clicked. `defaut` is the button Enter gives, `annuler` the one Escape
  // gives.
  int choix(const Text& message, const std::vector<Text>& boutons, int defaut, int annuler);

  // A modal input box; false when cancelled (`text` then keeps `defaut`).
  bool inputBox(const Text& caption, const Text& prompt, const Text& defaut, Text& text);
  static void beep();
  // Puts the text on the clipboard.
  static void setClipboardText(const Text& text);

 private:
  QWidget* parent_;
};

}  // namespace acq
