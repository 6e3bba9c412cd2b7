// The page dialog: the experimental constants (symbol, unit, value) and the
// comment that go with the data into a data file or to the analysis program,
// and, when sending to it, whether the data open a new file there or a new page.
// Laid out in TPageDlg.ui.
#pragma once

#include "link/PageConstants.h"
#include "ui_TPageDlg.h"

#include <QDialog>

class QPushButton;

namespace acq {

// The fields (EditNom1, EditUnite1, EditValeur1, EditNom2, EditUnite2,
// EditValeur2, Memo) and NewPageCB come from the layout.
class TPageDlg : public QDialog, public Ui::TPageDlg {
  Q_OBJECT

 public:
  // Items of NewPageCB.
  static constexpr int kNouveauFichier = 0;
  static constexpr int kNouvellePage = 1;

  // FormCreate. The dialog shows and, on OK, writes `page` (constants,
  // NbreConst, Const1, Const2, comment lines), which the data files and the
  // transfers read; `page` outlives the dialog. NewPageCB starts hidden on
  // "Nouveau fichier".
  explicit TPageDlg(PageInfo& page, QWidget* parent = nullptr);

  // The "Curvalis" command's form: the choice "Données vers Curvalis" shown,
  // OK captioned "Enregistrer", the dialog "Enregistre les données courantes
  // dans Curvalis". With false, the plain form: choice hidden, "OK", caption
  // "Paramètres de la page".
  void setTransferMode(bool transfert);
  // "Nouvelle page" is chosen in NewPageCB.
  bool newPageChosen() const;

  // The buttons of the layout's button box (the window and tests use them).
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 protected:
  // FormShow: the fields show the page as it is now (texts kept from the
  // last OK, a symbol the transfer renamed).
  void showEvent(QShowEvent* event) override;

 private:
  // OK: the constants checked and the page written, then the dialog closes
  // with OK whatever the constants hold.
  void OKBtnClick();

  PageInfo& page_;
};

}  // namespace acq
