// The device editor's layout: the five tabs with their controls and the
// buttons on the right, and the connections of the controls to the handlers.
#include "dialogs/TConfigDlg.h"

#include "widgets/RadioGroup.h"
#include "shell/GreekKeyFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace acq {

namespace {

template <typename W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QGroupBox* groupWith(const QString& title, std::initializer_list<QWidget*> children, const char* name = nullptr) {
  auto* box = new QGroupBox(title);
  if (name != nullptr) box->setObjectName(name);
  auto* layout = new QHBoxLayout(box);
  for (QWidget* child : children) layout->addWidget(child);
  return box;
}

QSpinBox* spin(const char* name, int minimum, int maximum) {
  auto* s = named(new QSpinBox, name);
  s->setRange(minimum, maximum);
  return s;
}

RadioGroup* radioGroup(const char* name, const QString& title, const QStringList& items, int columns = 1) {
  auto* g = named(new RadioGroup(nullptr, columns), name);
  g->setTitle(title);
  g->setItems(items);
  return g;
}

}  // namespace

void TConfigDlg::buildControls() {
  Notebook = named(new QTabWidget(this), "Notebook");
  Notebook->addTab(buildGrandeur(), tr("Grandeur"));
  Notebook->addTab(buildVoieSerie(), tr("Voie série"));
  Notebook->addTab(buildFormat(), tr("Format des données"));
  Notebook->addTab(buildAide(), tr("Aide pilotage"));
  Notebook->addTab(buildPilotage(), tr("Pilotage"));

  OKBtn = named(new QPushButton(tr("&OK"), this), "OKBtn");
  CancelBtn = named(new QPushButton(tr("Abandon"), this), "CancelBtn");
  HelpBtn = named(new QPushButton(tr("Aide"), this), "HelpBtn");
  TestBtn = named(new QPushButton(tr("&Test"), this), "TestBtn");
  ClearBtn = named(new QPushButton(tr("&RàZ"), this), "ClearBtn");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn, TestBtn, ClearBtn}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Notebook, 1);
  layout->addLayout(buttons);
  connectControls();
}

QWidget* TConfigDlg::buildGrandeur() {
  auto* page = named(new QWidget, "TabGrandeur");
  nomGrandeurCombo = named(new QComboBox, "nomGrandeurCombo");
  nomGrandeurCombo->setEditable(true);
  nomGrandeurCombo->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : ItemsGrandeur) nomGrandeurCombo->addItem(QString::fromUtf8(item));
  EditSymbole = named(new QLineEdit, "EditSymbole");
  EditSymbole->setMaxLength(8);
  EditUnite = named(new QLineEdit, "EditUnite");
  EditMin = named(new QLineEdit, "EditMin");
  EditMax = named(new QLineEdit, "EditMax");
  EditNomAppareil = named(new QLineEdit, "EditNomAppareil");
  PrecisionSE = spin("PrecisionSE", 2, 7);
  DeriveEdit = named(new QLineEdit, "DeriveEdit");
  DeriveEdit->setMaxLength(8);
  for (QLineEdit* nombre : {EditMin, EditMax, DeriveEdit}) marqueChampSansGrec(nombre);

  auto* valeurs = new QGroupBox(tr("Valeurs"));
  auto* vl = new QGridLayout(valeurs);
  vl->addWidget(new QLabel(tr("Minimum")), 0, 0);
  vl->addWidget(EditMin, 0, 1);
  vl->addWidget(new QLabel(tr("Maximum")), 1, 0);
  vl->addWidget(EditMax, 1, 1);
  auto* affichage = groupWith(tr("Affichage"), {new QLabel(tr("Nombre de chiffres")), PrecisionSE});
  auto* derive = groupWith(tr("Controle de dérive"), {new QLabel(tr("Ecart maxi")), DeriveEdit});

  auto* grid = new QGridLayout(page);
  grid->addWidget(groupWith(tr("Type de grandeur"), {nomGrandeurCombo}), 0, 0);
  grid->addWidget(groupWith(tr("Symbole"), {EditSymbole}), 0, 1);
  grid->addWidget(groupWith(tr("Unité"), {EditUnite}), 0, 2);
  grid->addWidget(valeurs, 1, 0);
  grid->addWidget(affichage, 1, 1);
  grid->addWidget(derive, 1, 2);
  grid->addWidget(groupWith(tr("Nom appareil"), {EditNomAppareil}), 2, 0, 1, 3);
  grid->setRowStretch(3, 1);
  return page;
}

QWidget* TConfigDlg::buildVoieSerie() {
  auto* page = named(new QWidget, "TabVoieSerie");
  Comports = radioGroup("Comports", tr("&Com par défaut"), {}, 4);
  QStringList vitesses;
  for (std::int32_t v : VitessesBauds) vitesses << QString::number(v);
  BaudsRG = radioGroup("BaudsRG", tr("&Vitesse"), vitesses, 2);
  ParityRG = radioGroup("ParityRG", tr("&Parité"), {tr("Sans"), tr("Impaire"), tr("Paire"), tr("Marque"), tr("Espace")});
  DatabitsRG = radioGroup("DatabitsRG", tr("bits de &Données"), {"8", "7", "6", "5"});
  StopbitsRG = radioGroup("StopbitsRG", tr("bits de &Stop"), {"1", "2"});
  RTSCTSbox = named(new QCheckBox("RTS/CTS"), "RTSCTSbox");
  XonXoffBox = named(new QCheckBox(tr("Protocole Xon Xoff")), "XonXoffBox");
  auto* controle = new QGroupBox(tr("&Contrôle:"));
  auto* cl = new QVBoxLayout(controle);
  cl->addWidget(RTSCTSbox);
  cl->addWidget(XonXoffBox);

  auto* grid = new QGridLayout(page);
  grid->addWidget(Comports, 0, 0, 1, 4);
  grid->addWidget(BaudsRG, 1, 0, 2, 1);
  grid->addWidget(ParityRG, 1, 1, 2, 1);
  grid->addWidget(DatabitsRG, 1, 2);
  grid->addWidget(StopbitsRG, 2, 2);
  grid->addWidget(controle, 1, 3);
  grid->setRowStretch(3, 1);
  return page;
}

QWidget* TConfigDlg::buildFormat() {
  auto* page = named(new QWidget, "TabFormat");
  EnvoiDonneesRG = radioGroup("EnvoiDonneesRG", tr("Envoi des données"), {tr("sur demande"), tr("en continu")});
  FixeRG = radioGroup("FixeRG", tr("Format des données"), {tr("variable"), tr("fixe")});
  DelaiEdit = named(new QLineEdit, "DelaiEdit");
  marqueChampSansGrec(DelaiEdit);
  DelaiSpinUp = named(new QToolButton, "DelaiSpinUp");
  DelaiSpinUp->setArrowType(Qt::UpArrow);
  DelaiSpinDown = named(new QToolButton, "DelaiSpinDown");
  DelaiSpinDown->setArrowType(Qt::DownArrow);
  SeparateurSE = spin("SeparateurSE", 0, 255);
  NbreCaracSE = spin("NbreCaracSE", INT_MIN, INT_MAX);
  NbreCaracGB = groupWith(tr("Nombre de carac."), {NbreCaracSE}, "NbreCaracGB");
  NbreLignesSE = spin("NbreLignesSE", 0, 255);
  NbreLignesGB = groupWith(tr("Nombre de lignes"), {NbreLignesSE}, "NbreLignesGB");
  PosDebutSE = spin("PosDebutSE", -50, 100);
  PosDebutGB = groupWith(tr("Numéro premier carac."), {PosDebutSE}, "PosDebutGB");
  NumeroOrdreSE = spin("NumeroOrdreSE", 0, 255);
  NumeroOrdreGB = groupWith(tr("Numéro d'ordre"), {NumeroOrdreSE}, "NumeroOrdreGB");
  EditDemande = named(new QLineEdit, "EditDemande");
  DemandeGB = groupWith(tr("Ordre pour obtenir les données"), {EditDemande}, "DemandeGB");
  EditDemandeBis = named(new QLineEdit, "EditDemandeBis");
  DemandeBisGB = groupWith(tr("Autre texte avant les données"), {EditDemandeBis}, "DemandeBisGB");
  EditInit = named(new QLineEdit, "EditInit");
  EditFin = named(new QLineEdit, "EditFin");
  EditVerif = named(new QLineEdit, "EditVerif");
  // The bytes sent to and looked for in the instrument's replies: no Greek letter there.
  for (QLineEdit* octets : {EditDemande, EditDemandeBis, EditInit, EditFin, EditVerif}) marqueChampSansGrec(octets);
  NumVerifSE = spin("NumVerifSE", 0, 16);
  LectureCoeffCB = named(new QCheckBox(tr("Lecture du préfixe de l'unité")), "LectureCoeffCB");
  LectureNomUniteCB = named(new QCheckBox(tr("Lecture de l'unité")), "LectureNomUniteCB");
  lectureStabCB = named(new QCheckBox(tr("Lecture de la stabilité")), "lectureStabCB");
  DepassementCB = named(new QCheckBox(tr("Eliminer hors mini..maxi")), "DepassementCB");
  DepassementCB->setStatusTip(tr("Suppression des valeurs en dehors de mini..maxi"));

  auto* grid = new QGridLayout(page);
  grid->addWidget(EnvoiDonneesRG, 0, 0);
  grid->addWidget(FixeRG, 0, 1);
  grid->addWidget(groupWith(tr("Délai mini entre mesures (ms)"), {DelaiEdit, DelaiSpinUp, DelaiSpinDown}), 0, 2);
  grid->addWidget(groupWith(tr("Séparateur des chiffres"), {new QLabel(tr("Code ASCII")), SeparateurSE}), 0, 3);
  grid->addWidget(NbreCaracGB, 1, 0);
  grid->addWidget(NbreLignesGB, 1, 1);
  grid->addWidget(PosDebutGB, 1, 2);
  grid->addWidget(NumeroOrdreGB, 1, 3);
  grid->addWidget(DemandeGB, 2, 0, 1, 2);
  grid->addWidget(DemandeBisGB, 2, 2, 1, 2);
  grid->addWidget(groupWith(tr("Chaine d'initialisation"), {EditInit}), 3, 0, 1, 2);
  grid->addWidget(groupWith(tr("Chaine de libération"), {EditFin}), 3, 2, 1, 2);
  grid->addWidget(groupWith(tr("Texte après les données (pour vérification)"),
                            {EditVerif, new QLabel(tr("Position")), NumVerifSE}),
                  4, 0, 1, 2);
  auto* lectures = new QVBoxLayout;
  for (QCheckBox* cb : {LectureCoeffCB, LectureNomUniteCB, lectureStabCB, DepassementCB}) lectures->addWidget(cb);
  grid->addLayout(lectures, 4, 2, 1, 2);
  grid->setRowStretch(5, 1);
  return page;
}

QWidget* TConfigDlg::buildAide() {
  auto* page = named(new QWidget, "TabAide");
  PilotageMemo = named(new QPlainTextEdit, "PilotageMemo");
  PilotageMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  PilotageMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  (new QVBoxLayout(page))->addWidget(PilotageMemo);
  return page;
}

QWidget* TConfigDlg::buildPilotage() {
  auto* page = named(new QWidget, "TabPilotage");
  Memo1 = named(new QPlainTextEdit, "Memo1");
  Memo1->setReadOnly(true);
  OrdreEdit = named(new QLineEdit, "OrdreEdit");
  marqueChampSansGrec(OrdreEdit);
  OrdreEdit->installEventFilter(this);
  Envoi = named(new QPushButton(tr("Envoyer")), "Envoi");
  EnvoiCR = named(new QPushButton(tr("Envoyer + CR")), "EnvoiCR");
  EnvoiCRLF = named(new QPushButton(tr("Envoyer + CR + LF")), "EnvoiCRLF");
  for (QPushButton* b : {Envoi, EnvoiCR, EnvoiCRLF}) b->setAutoDefault(false);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Memo1, 1);
  layout->addWidget(groupWith(tr("Ordre à envoyer"), {OrdreEdit}));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Envoi);
  buttons->addWidget(EnvoiCR);
  buttons->addWidget(EnvoiCRLF);
  layout->addLayout(buttons);
  return page;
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
