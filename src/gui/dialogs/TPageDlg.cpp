// The page dialog: its fields are loaded from the page information when it
// shows, and written back, checked, on OK only.
#include "dialogs/TPageDlg.h"

#include "shell/GreekKeyFilter.h"

#include <QPushButton>

namespace acq {

namespace {

QString q(const Text& t) { return QString::fromStdString(t); }
Text t(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TPageDlg::TPageDlg(PageInfo& page, QWidget* parent) : QDialog(parent), page_(page) {
  setupUi(this);
  for (QLineEdit* nombre : {EditValeur1, EditValeur2}) marqueChampSansGrec(nombre);
  NewPageCB->setItemIndex(kNouveauFichier);
  OKBtn = Boutons->button(QDialogButtonBox::Ok);
  CancelBtn = Boutons->button(QDialogButtonBox::Cancel);
  CancelBtn->setText(tr("Annuler"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TPageDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  setTransferMode(false);
}

void TPageDlg::setTransferMode(bool transfert) {
  NewPageCB->setVisible(transfert);
  OKBtn->setText(transfert ? tr("Enregistrer") : "OK");
  setWindowTitle(transfert ? tr("Enregistre les données courantes dans Curvalis") : tr("Paramètres de la page"));
}

bool TPageDlg::newPageChosen() const { return NewPageCB->itemIndex() == kNouvellePage; }

void TPageDlg::showEvent(QShowEvent* event) {
  const PageInfo& page = page_;
  EditNom1->setText(q(page.EditNom1));
  EditUnite1->setText(q(page.EditUnite1));
  EditValeur1->setText(q(page.EditValeur1));
  EditNom2->setText(q(page.EditNom2));
  EditUnite2->setText(q(page.EditUnite2));
  EditValeur2->setText(q(page.EditValeur2));
  Memo->setPlainText(q(commentText(page.Memo)));
  EditNom1->setFocus();
  QDialog::showEvent(event);
}

void TPageDlg::OKBtnClick() {
  PageInfo page;
  page.EditNom1 = t(EditNom1);
  page.EditUnite1 = t(EditUnite1);
  page.EditValeur1 = t(EditValeur1);
  page.EditNom2 = t(EditNom2);
  page.EditUnite2 = t(EditUnite2);
  page.EditValeur2 = t(EditValeur2);
  page.Memo = commentLines(Memo->toPlainText().toStdString());
  validatePageConstants(page);
  EditValeur1->setText(q(page.EditValeur1));
  EditValeur2->setText(q(page.EditValeur2));
  page_ = std::move(page);
  accept();
}

}  // namespace acq
