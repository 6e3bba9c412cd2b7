// The page dialog: the experimental constants (symbol, unit, value) and the
// comment that go with the data into a data file or to the analysis program,
// and, when sending to it, whether the data open a new file there or a new page.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace acq {

class RadioGroup;
class TCinetiqueMain;

class TPageDlg : public QDialog {
  Q_OBJECT

 public:
  // Items of NewPageCB.
  static constexpr int kNouveauFichier = 0;
  static constexpr int kNouvellePage = 1;

  // FormCreate. The dialog shows and, on OK, writes the page information of
  // `main` (main.page: constants, NbreConst, Const1, Const2, comment lines),
  // which the data files and the transfers read. `main` is the dialog's parent
  // and must outlive it. NewPageCB starts hidden on "Nouveau fichier".
  explicit TPageDlg(TCinetiqueMain& main);

  // The "Curvalis" command's form: the choice "Données vers Curvalis" shown,
  // OK captioned "Enregistrer", the dialog "Enregistre les données courantes
  // dans Curvalis". With false, the plain form: choice hidden, "OK", caption
  // "Paramètres de la page".
  void setTransferMode(bool transfert);
  // "Nouvelle page" is chosen in NewPageCB.
  bool newPageChosen() const;

  // Controls, named as in the dialog's layout (the window and tests use them).
  QLineEdit* EditNom1 = nullptr;
  QLineEdit* EditUnite1 = nullptr;
  QLineEdit* EditValeur1 = nullptr;
  QLineEdit* EditNom2 = nullptr;
  QLineEdit* EditUnite2 = nullptr;
  QLineEdit* EditValeur2 = nullptr;
  QPlainTextEdit* Memo = nullptr;
  RadioGroup* NewPageCB = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 protected:
  // FormShow: the fields show main.page as it is now (texts kept from the
  // last OK, a symbol the transfer renamed).
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  // OK: the constants checked and main.page written, then the dialog closes
  // with OK whatever the constants hold.
  void OKBtnClick();

  TCinetiqueMain& main_;
};

}  // namespace acq
