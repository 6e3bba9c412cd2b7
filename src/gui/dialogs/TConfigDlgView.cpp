// The device editor's controls beyond its layout (TConfigDlg.ui): the lists
// taken from the device rules, the fields kept free of Greek letters, and the
// connections of the controls to the handlers.
#include "dialogs/TConfigDlg.h"

#include "shell/GreekKeyFilter.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace acq {

void TConfigDlg::completeControls() {
  for (const char* item : ItemsGrandeur) nomGrandeurCombo->addItem(QString::fromUtf8(item));
  QStringList vitesses;
  for (std::int32_t v : VitessesBauds) vitesses << QString::number(v);
  BaudsRG->setItems(vitesses);
  for (QLineEdit* nombre : {EditMin, EditMax, DeriveEdit, DelaiEdit, OrdreEdit}) marqueChampSansGrec(nombre);
  // The bytes sent to and looked for in the instrument's replies: no Greek letter there.
  for (QLineEdit* octets : {EditDemande, EditDemandeBis, EditInit, EditFin, EditVerif}) marqueChampSansGrec(octets);
  OrdreEdit->installEventFilter(this);
}

void TConfigDlg::connectControls() {
  connect(OKBtn, &QPushButton::clicked, this, &TConfigDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(TestBtn, &QPushButton::clicked, this, &TConfigDlg::TestBtnClick);
  connect(ClearBtn, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
  connect(EnvoiDonneesRG, &RadioGroup::itemIndexChanged, this, &TConfigDlg::EnvoiDonneesRGClick);
  connect(FixeRG, &RadioGroup::itemIndexChanged, this, &TConfigDlg::FixeRGClick);
  connect(PosDebutSE, &QSpinBox::valueChanged, this, [this] { AfficheFormat(); });
  connect(PrecisionSE, &QSpinBox::valueChanged, this, &TConfigDlg::PrecisionSEChange);
  connect(DelaiSpinUp, &QToolButton::clicked, this, [this] { DelaiSpinClick(true); });
  connect(DelaiSpinDown, &QToolButton::clicked, this, [this] { DelaiSpinClick(false); });
  connect(Notebook, &QTabWidget::currentChanged, this, &TConfigDlg::NotebookChange);
  connect(Envoi, &QPushButton::clicked, this, [this] { EnvoiOrdre(FinOrdre::Rien); });
  connect(EnvoiCR, &QPushButton::clicked, this, [this] { EnvoiOrdre(FinOrdre::CR); });
  connect(EnvoiCRLF, &QPushButton::clicked, this, [this] { EnvoiOrdre(FinOrdre::CRLF); });
}

}  // namespace acq
