// The page dialog: its fields are loaded from the main window's page
// information when it shows, and written back, checked, on OK only.
#include "dialogs/TPageDlg.h"

#include "widgets/RadioGroup.h"
#include "acquisition/TCinetiqueMain.h"
#include "link/PageConstants.h"
#include "shell/GreekKeyFilter.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace acq {

namespace {

constexpr int kLongueurSymbole = 8;  // characters of a constant's symbol

QString q(const Text& t) { return QString::fromStdString(t); }
Text t(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TPageDlg::TPageDlg(TCinetiqueMain& main) : QDialog(&main), main_(main) {
  setObjectName("PageDlg");
  setModal(true);
  buildControls();
  setTransferMode(false);
}

void TPageDlg::buildControls() {
  auto* constantes = new QGroupBox(tr("Paramètres expérimentaux"), this);
  auto* grille = new QGridLayout(constantes);
  grille->addWidget(new QLabel(tr("Symbole"), constantes), 0, 0);
  grille->addWidget(new QLabel(tr("Unité"), constantes), 0, 1);
  grille->addWidget(new QLabel(tr("Valeur"), constantes), 0, 2);
  QLineEdit** champs[2][3] = {{&EditNom1, &EditUnite1, &EditValeur1}, {&EditNom2, &EditUnite2, &EditValeur2}};
  const char* noms[2][3] = {{"EditNom1", "EditUnite1", "EditValeur1"}, {"EditNom2", "EditUnite2", "EditValeur2"}};
  for (int ligne = 0; ligne < 2; ++ligne) {
    for (int colonne = 0; colonne < 3; ++colonne) {
      auto* edit = new QLineEdit(constantes);
      edit->setObjectName(noms[ligne][colonne]);
      grille->addWidget(edit, ligne + 1, colonne);
      *champs[ligne][colonne] = edit;
    }
  }
  for (QLineEdit* nombre : {EditValeur1, EditValeur2}) marqueChampSansGrec(nombre);
  EditNom1->setMaxLength(kLongueurSymbole);
  EditNom2->setMaxLength(kLongueurSymbole);

  auto* commentaire = new QGroupBox(tr("Commentaire"), this);
  auto* boite = new QVBoxLayout(commentaire);
  Memo = new QPlainTextEdit(commentaire);
  Memo->setObjectName("Memo");
  boite->addWidget(Memo);

  NewPageCB = new RadioGroup(this, 2);
  NewPageCB->setObjectName("NewPageCB");
  NewPageCB->setTitle(tr("Données vers Curvalis"));
  NewPageCB->setItems({tr("Nouveau fichier"), tr("Nouvelle page")});
  NewPageCB->setItemIndex(kNouveauFichier);

  auto* boutons = new QDialogButtonBox(this);
  OKBtn = boutons->addButton(QDialogButtonBox::Ok);
  CancelBtn = boutons->addButton(QDialogButtonBox::Cancel);
  CancelBtn->setText(tr("Annuler"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TPageDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* fond = new QVBoxLayout(this);
  fond->addWidget(constantes);
  fond->addWidget(commentaire);
  fond->addWidget(NewPageCB);
  fond->addWidget(boutons);
}

void TPageDlg::setTransferMode(bool transfert) {
  NewPageCB->setVisible(transfert);
  OKBtn->setText(transfert ? tr("Enregistrer") : "OK");
  setWindowTitle(transfert ? tr("Enregistre les données courantes dans Curvalis") : tr("Paramètres de la page"));
}

bool TPageDlg::newPageChosen() const { return NewPageCB->itemIndex() == kNouvellePage; }

void TPageDlg::showEvent(QShowEvent* event) {
  const PageInfo& page = main_.page;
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
  main_.page = std::move(page);
  accept();
}

}  // namespace acq
