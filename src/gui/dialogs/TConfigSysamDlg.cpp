// The analog input device dialog: its two tabs, the load from the device, the
// relabelled inputs of a differential device, the calibre grid read back cell
// by cell, and the OK that stores the boxes through the core's rules.
#include "dialogs/TConfigSysamDlg.h"

#include "widgets/RadioGroup.h"
#include "instruments/Tappareil.h"
#include "shell/GreekKeyFilter.h"
#include "units/Kitutil.h"
#include "vendor/SysamConfigRules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStyledItemDelegate>

namespace acq {

namespace {

QString texte(const Text& t) { return QString::fromStdString(t); }

// Turns a list of core texts into a QStringList in the same order; used to fill EARG with the
// input labels.
QStringList items(const std::vector<Text>& texts) {
  QStringList l;
  for (const Text& t : texts) l << texte(t);
  return l;
}

// Column 0 is a read-only label of the calibre's range. Column 1 holds the factor, which can be
// edited on every row except row 0.
constexpr int kColCalibre = 0;
constexpr int kColFacteur = 1;

// The factor cells take the keys of a number only (FiltreTouche: "," and "."
// become the user's decimal separator, other characters are dropped).
class FacteurDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // Only a single printable ASCII key goes through FiltreTouche, which may change the character in
  // place. Other keys, such as arrows, Enter and non-ASCII text, go on to the default handling.
  bool eventFilter(QObject* editor, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      const QString t = k->text();
      if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() < 128) {
        char c = static_cast<char>(t[0].unicode());
        FiltreTouche(c);
        // FiltreTouche cleared the character, so the key is swallowed and nothing is typed.
        if (c == 0) return true;
        // A replaced character is inserted by hand and the original key is consumed. An unchanged
        // character falls through and is typed as usual.
        if (auto* edit = qobject_cast<QLineEdit*>(editor); edit != nullptr && c != t[0].unicode()) {
          edit->insert(QString(QChar(c)));
          return true;
        }
      }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
  }
};

}  // namespace

// EARG starts with the non-differential labels. FormActivate relabels it when it loads the device.
TConfigSysamDlg::TConfigSysamDlg(QWidget* parent) : QDialog(parent) {
  setupUi(this);
  for (QLineEdit* nombre : {EditMin, EditMax, aEdit, bEdit}) marqueChampSansGrec(nombre);
  EARG->setItems(items(LibellesEntreesSysam(false)));
  NbreCalibreSE->setMaximum(kMaxCalibresApp);
  CalibreGrid->setItemDelegateForColumn(kColFacteur, new FacteurDelegate(CalibreGrid));
  connect(PrecisionSE, &QSpinBox::valueChanged, this, &TConfigSysamDlg::PrecisionSEChange);
  connect(DiffCB, &QCheckBox::toggled, this, &TConfigSysamDlg::DiffCBClick);
  connect(NbreCalibreSE, &QSpinBox::valueChanged, this, &TConfigSysamDlg::NbreCalibreSEChange);
  connect(CalibreGrid, &QTableWidget::itemChanged, this, &TConfigSysamDlg::CalibreGridSetEditText);
  connect(OKBtn, &QPushButton::clicked, this, &TConfigSysamDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Unlike the device editor, there is no spontaneous-event check here, so the controls are reloaded
// from the device at every show event.
void TConfigSysamDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TConfigSysamDlg::FormActivate() {
  if (AppareilCourant == nullptr) return;
  const ConfigSysamSaisie s = ChargeConfigSysam(*AppareilCourant);
  EditNomAppareil->setText(texte(s.nom));
  EditSymbole->setText(texte(s.symbole));
  EditUnite->setText(texte(s.unite));
  EditMin->setText(texte(s.mini));
  EditMax->setText(texte(s.maxi));
  aEdit->setText(texte(s.a));
  bEdit->setText(texte(s.b));
  {
    // Without the blocker, PrecisionSEChange would rewrite EditMin and EditMax, which were just
    // loaded.
    const QSignalBlocker bloque(PrecisionSE);
    PrecisionSE->setValue(s.precision);
  }
  DiffCB->setChecked(s.differentiel);
  // toggled fires only when the state changes, so the labels are set here explicitly. This must
  // come before EARG's index is set, so the index lands in the right list.
  DiffCBClick(s.differentiel);
  EARG->setItemIndex(s.entree);
  CalibreRG->setItemIndex(s.calibre);
  {
    // The blocker stops NbreCalibreSEChange from running before the grid is emptied.
    const QSignalBlocker bloque(NbreCalibreSE);
    NbreCalibreSE->setValue(s.nbreCalibres);
  }
  // Emptying the grid makes NbreCalibreSEChange rebuild every row from 0 with this device's
  // factors. Without it, rows from an earlier showing would keep their texts.
  CalibreGrid->setRowCount(0);
  NbreCalibreSEChange(s.nbreCalibres);
}

// The chosen input index is kept across the relabelling.
void TConfigSysamDlg::DiffCBClick(bool differentiel) {
  const int choisi = EARG->itemIndex();
  EARG->setItems(items(LibellesEntreesSysam(differentiel)));
  EARG->setItemIndex(choisi);
}

// New rows show the device's factor of that calibre.
void TConfigSysamDlg::NbreCalibreSEChange(int nombre) {
  // Only rows from the old count upward are filled, and shrinking drops the last rows. For
  // example, going from 2 to 4 fills rows 2 and 3; the grid shows only for 2 or more calibres.
  const int avant = CalibreGrid->rowCount();
  majEnCours_ = true;
  CalibreGrid->setRowCount(nombre);
  for (int r = avant; r < nombre; ++r) afficheLigne(r);
  majEnCours_ = false;
  CalibreGrid->setVisible(nombre > 1);
  CalibreLabel->setVisible(nombre > 1);
}

// Shows row r from the device, creating its two cells on first use.
void TConfigSysamDlg::afficheLigne(int row) {
  if (AppareilCourant == nullptr) return;
  const Tappareil& a = *AppareilCourant;
  // Row r reads factor r+1 of coeffCalibreApp; for example, row 0 reads index 1 and row 2 reads
  // index 3.
  const double facteur = a.coeffCalibreApp[static_cast<std::size_t>(row + 1)];
  const bool avant = majEnCours_;
  majEnCours_ = true;
  if (CalibreGrid->item(row, kColCalibre) == nullptr) {
    auto* calibre = new QTableWidgetItem;
    calibre->setFlags(Qt::ItemIsEnabled);
    CalibreGrid->setItem(row, kColCalibre, calibre);
    auto* f = new QTableWidgetItem;
    // Row 0's factor cell cannot be edited.
    f->setFlags(row == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    CalibreGrid->setItem(row, kColFacteur, f);
  }
  // The calibre cell shows factor × ValMaxi as text from ValeurUnite; for example, 0.5 × 10 gives
  // the text for 5.
  CalibreGrid->item(row, kColCalibre)->setText(texte(a.ValeurUnite(facteur * a.ValMaxi)));
  CalibreGrid->item(row, kColFacteur)->setText(texte(TexteFacteur(facteur)));
  // The earlier flag is restored, so a call from inside NbreCalibreSEChange keeps it true.
  majEnCours_ = avant;
}

// A factor cell left after an edit: read into the device's factor of that
// calibre at once; an unreadable text is refused and the factor stays.
void TConfigSysamDlg::CalibreGridSetEditText(QTableWidgetItem* item) {
  // Changes made by the code itself, changes in the calibre column and changes on row 0 are
  // ignored.
  if (majEnCours_ || AppareilCourant == nullptr || item->column() != kColFacteur || item->row() == 0) return;
  const int row = item->row();
  if (const auto f = LitFacteur(item->text().toStdString())) {
    AppareilCourant->coeffCalibreApp[static_cast<std::size_t>(row + 1)] = *f;
  } else {
    QMessageBox::critical(this, QApplication::applicationDisplayName(),
                          tr("'%1' n'est pas une valeur en virgule flottante correcte").arg(item->text()));
  }
  // Redrawing the row replaces a refused text with the stored factor and updates the calibre cell.
  // The majEnCours_ flag keeps this redraw from calling the handler again.
  afficheLigne(row);
}

// The stored range in the stored format: the new number of digits is taken at OK.
void TConfigSysamDlg::PrecisionSEChange() {
  // The range boxes return to the stored values, in the stored format.
  if (AppareilCourant == nullptr) return;
  EditMin->setText(texte(AppareilCourant->FormatApp(AppareilCourant->ValMini)));
  EditMax->setText(texte(AppareilCourant->FormatApp(AppareilCourant->ValMaxi)));
}

void TConfigSysamDlg::OKBtnClick() {
  // With no device, OK closes the dialog as Cancel does.
  if (AppareilCourant == nullptr) {
    reject();
    return;
  }
  ConfigSysamSaisie s;
  s.nom = EditNomAppareil->text().toStdString();
  s.symbole = EditSymbole->text().toStdString();
  s.unite = EditUnite->text().toStdString();
  s.mini = EditMin->text().toStdString();
  s.maxi = EditMax->text().toStdString();
  s.a = aEdit->text().toStdString();
  s.b = bEdit->text().toStdString();
  s.precision = PrecisionSE->value();
  s.entree = EARG->itemIndex();
  s.calibre = CalibreRG->itemIndex();
  s.differentiel = DiffCB->isChecked();
  s.nbreCalibres = NbreCalibreSE->value();
  std::vector<Text> facteurs;
  // The factors are taken from row 1 onward, in row order; a missing cell gives an empty text.
  for (int r = 1; r < CalibreGrid->rowCount(); ++r)
    facteurs.push_back(CalibreGrid->item(r, kColFacteur) ? CalibreGrid->item(r, kColFacteur)->text().toStdString() : "");
  // The result of AppliqueConfigSysam is not read, so the dialog always closes with OK after it.
  AppliqueConfigSysam(*AppareilCourant, s, facteurs);
  accept();
}

}  // namespace acq
