// The About box: the program's name, what it is for and its version, with
// three buttons that open the program's web pages (the addresses are in
// AboutLinks.h) through the desktop's browser. Laid out in TAboutBox.ui.
#pragma once

#include "ui_TAboutBox.h"

#include <QDialog>

namespace acq {

class ShellServices;

// The controls (ProgramIcon, ProductName, Comments, Version, OKButton,
// BitBtn1 "Version à jour", BitBtn2 "Liste Curvalis", the default, which
// also closes the box with OK, BitBtn3 "Site auteur") come from the layout.
class TAboutBox : public QDialog, public Ui::TAboutBox {
  Q_OBJECT

 public:
  // Pages open through shell.OuvreDocument (a failure is told to the user
  // there). `shell` outlives the box.
  explicit TAboutBox(ShellServices& shell, QWidget* parent = nullptr);

 private:
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

  ShellServices& shell_;
};

}  // namespace acq
