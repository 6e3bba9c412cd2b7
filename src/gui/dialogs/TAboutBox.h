// The About box: the program's name, what it is for and its version, with
// three buttons that open the program's web pages (the addresses are in
// AboutLinks.h) through the desktop's browser.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace acq {

class TCinetiqueMain;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // Pages open through main.shell().OuvreDocument (a failure is told to the
  // user there). `main` is the box's parent and must outlive it.
  explicit TAboutBox(TCinetiqueMain& main);

  // Controls, named as in the box's layout (tests use them).
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Comments = nullptr;
  QLabel* Version = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Version à jour"
  QPushButton* BitBtn2 = nullptr;  // "Liste Curvalis", default; closes the box with OK
  QPushButton* BitBtn3 = nullptr;  // "Site auteur"

 private:
  void buildControls();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

  TCinetiqueMain& main_;
};

}  // namespace acq
