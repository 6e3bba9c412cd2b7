// What the program asks of the desktop shell: the Yes/No question box, the
// message box, opening a document or web address with its usual program, and
// the user's special folders. The Qt layer implements it; tests use a fake.
#pragma once

#include "platform/Text.h"

namespace acq {

// Special folders the program asks for, numbered as the shell numbers them.
enum class SpecialFolder : int {
  Documents = 5,  // the user's documents folder
};

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // Modal question box with the buttons Yes and No, no help, at the default
  // position; true when the user chooses Yes.
  virtual bool Confirmation(const Text& message) = 0;

  // Modal message box with an OK button.
  virtual void showMessage(const Text& message) = 0;

  // Asks the shell to open a file, folder or web address in a normal window
  // with the program the desktop associates with it; false when it refuses.
  virtual bool shellOpen(const Text& pathOrAddress) = 0;

  // The folder's path as the shell gives it (with or without a trailing
  // separator); empty when the shell cannot resolve it.
  virtual Text specialFolderPath(SpecialFolder folder) = 0;

  // Opens `pathOrAddress` through the shell; when the shell refuses, tells the
  // user "Impossible d'accéder à " + pathOrAddress and returns normally.
  void OuvreDocument(const Text& pathOrAddress);

  // The special folder's path ending with the path separator; empty when the
  // shell cannot resolve it.
  Text DossierSpecial(SpecialFolder folder);
};

}  // namespace acq
