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
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace acq {

namespace {

QString texte(const Text& t) { return QString::fromStdString(t); }

QStringList items(const std::vector<Text>& texts) {
  QStringList l;
  for (const Text& t : texts) l << texte(t);
  return l;
}

constexpr int kColCalibre = 0;
constexpr int kColFacteur = 1;

// The factor cells take the keys of a number only (FiltreTouche: "," and "."
// become the user's decimal separator, other characters are dropped).
class FacteurDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      const QString t = k->text();
      if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() < 128) {
        char c = static_cast<char>(t[0].unicode());
        FiltreTouche(c);
        if (c == 0) return true;
        if (auto* edit = qobject_cast<QLineEdit*>(editor); edit != nullptr && c != t[0].unicode()) {
          edit->insert(QString(QChar(c)));
          return true;
        }
      }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
  }
};

QGroupBox* groupe(const QString& titre, QWidget* parent) {
  auto* g = new QGroupBox(titre, parent);
  new QFormLayout(g);
  return g;
}

}  // namespace

TConfigSysamDlg::TConfigSysamDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("ConfigSysamDlg");
  setWindowTitle(tr("Configuration d'appareil Sysam SP5"));
  auto* layout = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->addTab(buildGrandeur(), tr("Grandeur"));
  PageControl->addTab(buildFormat(), tr("Format des données"));
  layout->addWidget(PageControl);
  auto* boutons = new QDialogButtonBox(this);
  auto* ok = boutons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  boutons->addButton(QStringLiteral("Abandon"), QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
  layout->addWidget(boutons);
  connect(boutons, &QDialogButtonBox::accepted, this, &TConfigSysamDlg::OKBtnClick);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QWidget* TConfigSysamDlg::buildGrandeur() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* champs = new QFormLayout;
  EditNomAppareil = new QLineEdit(page);
  EditSymbole = new QLineEdit(page);
  EditSymbole->setMaxLength(8);
  EditUnite = new QLineEdit(page);
  champs->addRow(tr("Nom appareil"), EditNomAppareil);
  champs->addRow(tr("Symbole grandeur"), EditSymbole);
  champs->addRow(tr("Unité"), EditUnite);
  layout->addLayout(champs);
  QGroupBox* valeurs = groupe(tr("Valeurs"), page);
  EditMin = new QLineEdit(valeurs);
  EditMax = new QLineEdit(valeurs);
  static_cast<QFormLayout*>(valeurs->layout())->addRow(tr("Minimum"), EditMin);
  static_cast<QFormLayout*>(valeurs->layout())->addRow(tr("Maximum"), EditMax);
  QGroupBox* affichage = groupe(tr("Affichage"), page);
  PrecisionSE = new QSpinBox(affichage);
  PrecisionSE->setRange(2, 7);
  static_cast<QFormLayout*>(affichage->layout())->addRow(tr("Nombre de chiffres"), PrecisionSE);
  QGroupBox* conversion = groupe(tr("Conversion : valeur=a+b*Tension"), page);
  aEdit = new QLineEdit(conversion);
  bEdit = new QLineEdit(conversion);
  for (QLineEdit* nombre : {EditMin, EditMax, aEdit, bEdit}) marqueChampSansGrec(nombre);
  static_cast<QFormLayout*>(conversion->layout())->addRow(QStringLiteral("a="), aEdit);
  static_cast<QFormLayout*>(conversion->layout())->addRow(QStringLiteral("b="), bEdit);
  for (QGroupBox* g : {valeurs, affichage, conversion}) layout->addWidget(g);
  connect(PrecisionSE, &QSpinBox::valueChanged, this, &TConfigSysamDlg::PrecisionSEChange);
  return page;
}

QWidget* TConfigSysamDlg::buildFormat() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  EARG = new RadioGroup(page, 4);
  EARG->setTitle(tr("Envoi analogique Sysam SP5"));
  EARG->setItems(items(LibellesEntreesSysam(false)));
  CalibreRG = new RadioGroup(page, 4);
  CalibreRG->setTitle(tr("Calibre Sysam SP5"));
  for (const char* c : kLibellesCalibreSysam) CalibreRG->addItem(QString::fromUtf8(c));
  DiffCB = new QCheckBox(tr("Entrée différentielle"), page);
  auto* calibres = new QGroupBox(tr("Calibre grandeur"), page);
  auto* cl = new QVBoxLayout(calibres);
  auto* nombre = new QFormLayout;
  NbreCalibreSE = new QSpinBox(calibres);
  NbreCalibreSE->setRange(1, kMaxCalibresApp);
  nombre->addRow(tr("Nombre de calibres : "), NbreCalibreSE);
  CalibreLabel = new QLabel(tr("Facteur multiplicatif"), calibres);
  CalibreGrid = new QTableWidget(0, 2, calibres);
  CalibreGrid->setHorizontalHeaderLabels({tr("Calibre"), tr("Facteur")});
  CalibreGrid->verticalHeader()->hide();
  CalibreGrid->horizontalHeader()->setStretchLastSection(true);
  CalibreGrid->setItemDelegateForColumn(kColFacteur, new FacteurDelegate(CalibreGrid));
  cl->addLayout(nombre);
  cl->addWidget(CalibreLabel);
  cl->addWidget(CalibreGrid);
  layout->addWidget(EARG);
  layout->addWidget(CalibreRG);
  layout->addWidget(DiffCB);
  layout->addWidget(calibres);
  connect(DiffCB, &QCheckBox::toggled, this, &TConfigSysamDlg::DiffCBClick);
  connect(NbreCalibreSE, &QSpinBox::valueChanged, this, &TConfigSysamDlg::NbreCalibreSEChange);
  connect(CalibreGrid, &QTableWidget::itemChanged, this, &TConfigSysamDlg::CalibreGridSetEditText);
  return page;
}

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
    const QSignalBlocker bloque(PrecisionSE);
    PrecisionSE->setValue(s.precision);
  }
  DiffCB->setChecked(s.differentiel);
  DiffCBClick(s.differentiel);
  EARG->setItemIndex(s.entree);
  CalibreRG->setItemIndex(s.calibre);
  {
    const QSignalBlocker bloque(NbreCalibreSE);
    NbreCalibreSE->setValue(s.nbreCalibres);
  }
  CalibreGrid->setRowCount(0);
  NbreCalibreSEChange(s.nbreCalibres);
}

void TConfigSysamDlg::DiffCBClick(bool differentiel) {
  const int choisi = EARG->itemIndex();
  EARG->setItems(items(LibellesEntreesSysam(differentiel)));
  EARG->setItemIndex(choisi);
}

// New rows show the device's factor of that calibre.
void TConfigSysamDlg::NbreCalibreSEChange(int nombre) {
  const int avant = CalibreGrid->rowCount();
  majEnCours_ = true;
  CalibreGrid->setRowCount(nombre);
  for (int r = avant; r < nombre; ++r) afficheLigne(r);
  majEnCours_ = false;
  CalibreGrid->setVisible(nombre > 1);
  CalibreLabel->setVisible(nombre > 1);
}

void TConfigSysamDlg::afficheLigne(int row) {
  if (AppareilCourant == nullptr) return;
  const Tappareil& a = *AppareilCourant;
  const double facteur = a.coeffCalibreApp[static_cast<std::size_t>(row + 1)];
  const bool avant = majEnCours_;
  majEnCours_ = true;
  if (CalibreGrid->item(row, kColCalibre) == nullptr) {
    auto* calibre = new QTableWidgetItem;
    calibre->setFlags(Qt::ItemIsEnabled);
    CalibreGrid->setItem(row, kColCalibre, calibre);
    auto* f = new QTableWidgetItem;
    f->setFlags(row == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    CalibreGrid->setItem(row, kColFacteur, f);
  }
  CalibreGrid->item(row, kColCalibre)->setText(texte(a.ValeurUnite(facteur * a.ValMaxi)));
  CalibreGrid->item(row, kColFacteur)->setText(texte(TexteFacteur(facteur)));
  majEnCours_ = avant;
}

// A factor cell left after an edit: read into the device's factor of that
// calibre at once; an unreadable text is refused and the factor stays.
void TConfigSysamDlg::CalibreGridSetEditText(QTableWidgetItem* item) {
  if (majEnCours_ || AppareilCourant == nullptr || item->column() != kColFacteur || item->row() == 0) return;
  const int row = item->row();
  if (const auto f = LitFacteur(item->text().toStdString())) {
    AppareilCourant->coeffCalibreApp[static_cast<std::size_t>(row + 1)] = *f;
  } else {
    QMessageBox::critical(this, QApplication::applicationDisplayName(),
                          tr("'%1' n'est pas une valeur en virgule flottante correcte").arg(item->text()));
  }
  afficheLigne(row);
}

// The stored range in the stored format: the new number of digits is taken at OK.
void TConfigSysamDlg::PrecisionSEChange() {
  if (AppareilCourant == nullptr) return;
  EditMin->setText(texte(AppareilCourant->FormatApp(AppareilCourant->ValMini)));
  EditMax->setText(texte(AppareilCourant->FormatApp(AppareilCourant->ValMaxi)));
}

void TConfigSysamDlg::OKBtnClick() {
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
  for (int r = 1; r < CalibreGrid->rowCount(); ++r)
    facteurs.push_back(CalibreGrid->item(r, kColFacteur) ? CalibreGrid->item(r, kColFacteur)->text().toStdString() : "");
  AppliqueConfigSysam(*AppareilCourant, s, facteurs);
  accept();
}

}  // namespace acq
