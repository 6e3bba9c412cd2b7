// Creating the main window: settings read, controls laid out as the program's
// window is (toolbars, time-scan panel, grid, plot, channel panels, keyboard
// group, progress and status), the engine made on the window's ports and
// timers; and the window's end.
#include "acquisition/TCinetiqueMain.h"

#include "acquisition/ChannelPanel.h"
#include "acquisition/MultimeterView.h"
#include "acquisition/PointGridModel.h"
#include "widgets/UpDown.h"
#include "acquisition/WindowPlacement.h"
#include "dialogs/TBalayageDlg.h"
#include "dialogs/TChoixAppDlg.h"
#include "dialogs/TPageDlg.h"
#include "instruments/DeviceCatalogue.h"
#include "link/TFormDDE.h"
#include "platform/JournalLock.h"
#include "plot/PlotBox.h"
#include "shell/QtShell.h"
#include "vendor/VendorLibraries.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace acq {

namespace {

// "short|long": the tooltip is the short part, the status tip (shown as the
// window's caption) the long one; without '|' both are the whole text.
void setHint(QWidget* w, const QString& hint) {
  const int bar = hint.indexOf('|');
  w->setToolTip(bar < 0 ? hint : hint.left(bar));
  w->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// The desktop theme's help icon; a question mark where there is no theme.
QIcon helpIcon(const QStyle* style) {
  return QIcon::fromTheme("help-contents", QIcon::fromTheme("help-browser", style->standardIcon(QStyle::SP_MessageBoxQuestion)));
}

// A button of a tool bar, at its end or before the action `avant`.
QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& caption, QStyle::StandardPixmap icon,
                        QAction* avant = nullptr) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setText(caption);
  b->setIcon(bar->style()->standardIcon(icon));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setFocusPolicy(Qt::NoFocus);
  bar->insertWidget(avant, b);
  return b;
}

}  // namespace

// A widget in a tool bar shows and hides through its action there.
void showInToolBar(QWidget* widget, bool visible) {
  auto* bar = qobject_cast<QToolBar*>(widget->parentWidget());
  if (bar == nullptr) {
    widget->setVisible(visible);
    return;
  }
  for (QAction* a : bar->actions())
    if (bar->widgetForAction(a) == widget) a->setVisible(visible);
}

TCinetiqueMain::TCinetiqueMain(const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      reglages_(WindowSettings::read(services.settings)),
      ports_(services.portMappings) {
  setObjectName("CinetiqueMain");
  setWindowTitle(tr("Acquisition par appareils à sortie RS232"));
  QFont f("Segoe UI");
  f.setStyleHint(QFont::SansSerif);
  setFont(f);
  services_.shell.setParent(this);

  buildToolbars();
  buildCentre();
  statusBar()->setObjectName("StatusBar");
  for (int i = 0; i < 2; ++i) {
    StatusPanels[static_cast<std::size_t>(i)] = new QLabel(this);
    StatusPanels[static_cast<std::size_t>(i)]->setMinimumWidth(i == 0 ? 500 : 100);
    statusBar()->addWidget(StatusPanels[static_cast<std::size_t>(i)], i == 0 ? 5 : 1);
  }

  graphe_.titrage = &titrage_;
  Oscillo->setGraphe(&graphe_);
  engine_ = std::make_unique<AcquisitionEngine>(
      EngineServices{ports_, timers_, clock_, pump_, *this, store_, services_.vendor,
                     services_.catalogue.Burette.get()},
      EngineSettings{services_.catalogue.NomFichierTexte, reglages_.indexFichierTrace,
                     services_.catalogue.userFolder()});
  engine_->setTrace(reglages_.TraceActif);
  connectControls();
  AjusteIcones();
  engine_->setState(eaNone);
  setModeImage(maTemps);
  engine_->showTimeBase();
  BalayageDlg = new TBalayageDlg(ModeDialogServices{*engine_, store_, ports_, services_.catalogue, services_.settings, reglages_,
                                                   services_.shell, [this](int topic) { AfficheAide(topic); }},
                                this);
  ChoixAppDlg = new TChoixAppDlg(services_.catalogue, reglages(), ports_, services_.shell, services_.vendor, this);
  PageDlg = new TPageDlg(page, this);
  FormDDE = new TFormDDE(*this, services_.linkService);
  if (services_.vendorDialogsAtStart) {
    choixGrandeurDlg();
    testOrigalysDlg();
    configSysamDlg();
  }
  placeFenetre();
}

// The time-scan settings beside the top tool bar when there is room, below
// it otherwise, rather than hidden behind the tool bar's extension arrow.
void TCinetiqueMain::placeBarreTemps() {
  if (ToolBar2 == nullptr || ToolBarTemps == nullptr) return;
  const bool etroite = width() < ToolBar2->sizeHint().width() + ToolBarTemps->sizeHint().width();
  if (etroite == toolBarBreak(ToolBarTemps)) return;
  if (etroite)
    insertToolBarBreak(ToolBarTemps);
  else
    removeToolBarBreak(ToolBarTemps);
}

// At the first start the window fits the screen's free area; afterwards it
// comes back where it was, kept on the screen.
void TCinetiqueMain::placeFenetre() {
  const QScreen* s = QGuiApplication::primaryScreen();
  if (s == nullptr) {
    resize(WindowPlacement::kDesignWidth, WindowPlacement::kDesignHeight);
    return;
  }
  // The window's frame is not known before it is shown: room for a title bar.
  const QRect r = s->availableGeometry().adjusted(0, 0, -8, -32);
  const ScreenRect libre{r.x(), r.y(), r.width(), r.height()};
  const auto retenue = WindowPlacement::read(services_.settings);
  const WindowPlacement p = retenue ? WindowPlacement::surEcran(*retenue, libre) : WindowPlacement::premiereFois(libre);
  resize(p.cadre.width, p.cadre.height);
  move(p.cadre.x, p.cadre.y);
  if (p.maximisee) setWindowState(windowState() | Qt::WindowMaximized);
}

TCinetiqueMain::~TCinetiqueMain() {
  // The engine's ports and timers go before the controls they report to.
  Oscillo->setGraphe(nullptr);
  engine_.reset();
}

void TCinetiqueMain::buildToolbars() {
  auto* top = addToolBar("ToolBar2");
  top->setObjectName("ToolBar2");
  top->setMovable(false);
  FileBtn = toolButton(top, "FileBtn", tr("Fichier"), QStyle::SP_DirIcon);
  FileBtn->setPopupMode(QToolButton::InstantPopup);
  AddAppareilBtn = toolButton(top, "AddAppareilBtn", tr("Ajouter appareil "), QStyle::SP_FileDialogNewFolder);
  ModeAcqBtn = toolButton(top, "ModeAcqBtn", tr("Mode acquisition"), QStyle::SP_FileDialogDetailedView);
  HelpBtn = toolButton(top, "HelpBtn", tr("Aide"), QStyle::SP_DialogHelpButton);
  HelpBtn->setIcon(helpIcon(style()));
  AboutBtn = toolButton(top, "AboutBtn", tr("A propos ..."), QStyle::SP_MessageBoxInformation);
  buildFileMenu();
  // The time-scan settings follow on a tool bar of their own, which goes to
  // a row of its own when the window is too narrow for both (placeBarreTemps).
  ToolBarTemps = addToolBar("ToolBarTemps");
  ToolBarTemps->setObjectName("ToolBarTemps");
  ToolBarTemps->setMovable(false);
  buildTimePanel(ToolBarTemps);
  ToolBar2 = top;

  addToolBarBreak();
  auto* bar = addToolBar("ToolBar1");
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  struct Def { MainCommand c; const char* name; const char* caption; QStyle::StandardPixmap icon; };
  for (const Def& d : {Def{MainCommand::EnregistreBtn, "EnregistreBtn", QT_TR_NOOP("Acquérir"), QStyle::SP_MediaPlay},
                       Def{MainCommand::RepereBtn, "RepereBtn", QT_TR_NOOP("Repère"), QStyle::SP_FileDialogInfoView},
                       Def{MainCommand::UndoBtn, "UndoBtn", QT_TR_NOOP("Défaire"), QStyle::SP_ArrowBack},
                       Def{MainCommand::StopBtn, "StopBtn", QT_TR_NOOP("Stop"), QStyle::SP_MediaStop},
                       Def{MainCommand::ResetBtn, "ResetBtn", QT_TR_NOOP("RàZ"), QStyle::SP_TrashIcon},
                       Def{MainCommand::CurSaveBtn, "CurSaveBtn", "Curvalis", QStyle::SP_ArrowRight},
                       Def{MainCommand::CopyBtn, "CopyBtn", QT_TR_NOOP("Copier"), QStyle::SP_DialogSaveButton},
                       Def{MainCommand::PleinEcranBtn, "PleinEcranBtn", QT_TR_NOOP("Multimètre"), QStyle::SP_DesktopIcon},
                       Def{MainCommand::BuretteBtn, "BuretteBtn", QT_TR_NOOP("Dosage"), QStyle::SP_DriveCDIcon}}) {
    QToolButton* b = toolButton(bar, d.name, tr(d.caption), d.icon);
    buttons_[d.c] = b;
    b->setEnabled(d.c == MainCommand::PleinEcranBtn || d.c == MainCommand::BuretteBtn);
  }
  setHint(button(MainCommand::CurSaveBtn), tr("Envoyer les données vers Curvalis"));
  setHint(button(MainCommand::CopyBtn), tr("Copier les données dans le presse papiers"));
  setHint(button(MainCommand::BuretteBtn), tr("Réglage des paramètres du dosage (sensibilité ...) "));
  button(MainCommand::PleinEcranBtn)->setCheckable(true);
  // "Ajuster" goes with the plot, before "Multimètre".
  QAction* multimetre = nullptr;
  for (QAction* a : bar->actions())
    if (bar->widgetForAction(a) == button(MainCommand::PleinEcranBtn)) multimetre = a;
  AjusterBtn = toolButton(bar, "AjusterBtn", tr("Ajuster"), QStyle::SP_TitleBarMaxButton, multimetre);
  setHint(AjusterBtn, tr("Ajuster les axes aux points et aux valeurs actuelles"));
  AjusterBtn->setEnabled(false);
  // "Dérivée" follows "Dosage": the titration's derivative on the plot.
  DeriveeBtn = toolButton(bar, "DeriveeBtn", tr("Dérivée"), QStyle::SP_FileDialogContentsView);
  DeriveeBtn->setCheckable(true);
  setHint(DeriveeBtn, tr("Afficher la dérivée de la courbe du dosage"));
  // "Dosage" and "Dérivée" are shown in a titration only.
  showInToolBar(button(MainCommand::BuretteBtn), false);
  showInToolBar(DeriveeBtn, false);
}

void TCinetiqueMain::buildTimePanel(QToolBar* bar) {
  PanelTemps = new QWidget(bar);
  PanelTemps->setObjectName("PanelTemps");
  auto* row = new QHBoxLayout(PanelTemps);
  row->setContentsMargins(12, 0, 0, 0);
  auto* dureeLabel = new QLabel(tr("Durée "), PanelTemps);
  DureeEdit = new QLineEdit(PanelTemps);
  DureeEdit->setObjectName("DureeEdit");
  DureeEdit->setFixedWidth(90);
  DureeSB = new UpDown(Qt::Vertical, -1000000, 1000000, PanelTemps);
  DureeSB->setObjectName("DureeSB");
  DeltaLabel = new QLabel(PanelTemps);
  DeltaLabel->setText("δt(s)");
  DeltatSE = new PeriodSpinBox(PanelTemps);
  DeltatSE->setObjectName("DeltatSE");
  NombreLabel = new QLabel(tr("Nombre"), PanelTemps);
  NombreLabel->setObjectName("NombreLabel");
  NombreLabel->setMinimumWidth(80);
  for (QWidget* w : std::initializer_list<QWidget*>{dureeLabel, DureeEdit, DureeSB, DeltaLabel, DeltatSE, NombreLabel})
    row->addWidget(w);
  row->addStretch(1);
  bar->addWidget(PanelTemps);
}

void TCinetiqueMain::buildFileMenu() {
  FilePopupMenu = new QMenu(this);
  FilePopupMenu->setObjectName("FilePopupMenu");
  FileSaveItem = FilePopupMenu->addAction(tr("Enregistre nouveau fichier"));
  FilePageItem = FilePopupMenu->addAction(tr("Enregistre nouvelle page"));
  FilePageItem->setEnabled(false);
  FilePopupMenu->addSeparator();
  SauveConfigItem = FilePopupMenu->addAction(tr("Enregistre configuration"));
  ChargeConfigItem = FilePopupMenu->addAction(tr("Charge configuration"));
  FilePopupMenu->addSeparator();
  FichierAppareilsItem = FilePopupMenu->addAction(tr("Gestion &appareils"));
  FilePopupMenu->addSeparator();
  Quitter1 = FilePopupMenu->addAction(tr("Quitter"));
  FileBtn->setMenu(FilePopupMenu);
}

void TCinetiqueMain::buildCentre() {
  auto* centre = new QWidget(this);
  auto* row = new QHBoxLayout(centre);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);

  PanelGrid = new QWidget(centre);
  PanelGrid->setObjectName("PanelGrid");
  auto* gridBox = new QVBoxLayout(PanelGrid);
  gridBox->setContentsMargins(0, 0, 0, 0);
  Grid = new QTableView(PanelGrid);
  Grid->setObjectName("Grid");
  GridModel = new PointGridModel(
      store_, [this](int column, int row) { return gridText(column, row); }, Grid);
  Grid->setModel(GridModel);
  Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Rows of one height: the view places a million rows without measuring them.
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid->verticalHeader()->setVisible(false);
  Grid->horizontalHeader()->setDefaultSectionSize(80);
  Grid->verticalHeader()->setDefaultSectionSize(24);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setFocusPolicy(Qt::NoFocus);
  gridBox->addWidget(Grid);
  PanelGrid->setFixedWidth(80 + 16 + 8);
  row->addWidget(PanelGrid);

  buildPlotArea(centre);
  row->addWidget(PanelCentre, 1);

  buildChannelArea();
  row->addWidget(PanelVoies);
  setCentralWidget(centre);
}

// The plot with its zoom buttons, the hint of an empty window over it and
// its context menu; the multimeter takes its place when asked.
void TCinetiqueMain::buildPlotArea(QWidget* parent) {
  PanelCentre = new QStackedWidget(parent);
  PanelCentre->setObjectName("PanelCentre");
  Oscillo = new PlotBox(PanelCentre);
  Oscillo->setObjectName("Oscillo");
  Oscillo->setMouseTracking(true);
  Oscillo->installEventFilter(this);
  Oscillo->setMinimumSize(200, 150);
  Oscillo->setContextMenuPolicy(Qt::CustomContextMenu);
  XUpDown = new UpDown(Qt::Horizontal, -10, 10, Oscillo);
  XUpDown->setObjectName("XUpDown");
  YUpDown = new UpDown(Qt::Vertical, -20, 20, Oscillo);
  YUpDown->setObjectName("YUpDown");
  AideVide = new QLabel(tr("Ajoutez un appareil, choisissez le mode, puis Acquérir"), Oscillo);
  AideVide->setObjectName("AideVide");
  AideVide->setAlignment(Qt::AlignCenter);
  AideVide->setWordWrap(true);
  AideVide->setAttribute(Qt::WA_TransparentForMouseEvents);
  AideVide->setStyleSheet("color: #606060; font-size: 20px;");
  AxeMenu = new QMenu(this);
  AxeMenu->setObjectName("AxeMenu");
  AjusteAxeItem = AxeMenu->addAction(tr("Ajuster"));
  Multimetre = new MultimeterView(PanelCentre);
  PanelCentre->addWidget(Oscillo);
  PanelCentre->addWidget(Multimetre);
}

void TCinetiqueMain::buildChannelArea() {
  PanelVoies = new QWidget(this);
  PanelVoies->setObjectName("PanelVoies");
  PanelVoies->setFixedWidth(210);
  auto* col = new QVBoxLayout(PanelVoies);
  col->setContentsMargins(2, 2, 2, 2);
  col->setSpacing(2);
  // The panels scroll when the screen is too small for all of them.
  DefileVoies = new QScrollArea(PanelVoies);
  DefileVoies->setObjectName("DefileVoies");
  DefileVoies->setFrameShape(QFrame::NoFrame);
  DefileVoies->setWidgetResizable(true);
  DefileVoies->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* voies = new QWidget(DefileVoies);
  auto* pile = new QVBoxLayout(voies);
  pile->setContentsMargins(0, 0, 0, 0);
  pile->setSpacing(2);
  LabelPb = new QLabel(voies);
  LabelPb->setObjectName("LabelPb");
  LabelPb->setStyleSheet("color: red; font-weight: bold;");
  LabelPb->setWordWrap(true);  // it names the instrument the measurements wait for
  pile->addWidget(LabelPb);
  for (int i = 0; i < 9; ++i) {
    groupBoxs[static_cast<std::size_t>(i)] = new ChannelPanel(i, voies);
    pile->addWidget(groupBoxs[static_cast<std::size_t>(i)]);
  }
  pile->addStretch(1);
  DefileVoies->setWidget(voies);
  col->addWidget(DefileVoies, 1);

  ClavierGB = new QGroupBox(tr("Clavier"), PanelVoies);
  ClavierGB->setObjectName("ClavierGB");
  setHint(ClavierGB, tr("|Entrée les données au caliver et valider"));
  auto* kb = new QHBoxLayout(ClavierGB);
  ClavierEdit = new QLineEdit(ClavierGB);
  ClavierEdit->setObjectName("ClavierEdit");
  setHint(ClavierEdit, tr("|Pour enregistrer la valeur, valider par la touche entrée"));
  ClavierEdit->installEventFilter(this);
  ValideClavierBtn = new QPushButton("OK", ClavierGB);
  ValideClavierBtn->setObjectName("ValideClavierBtn");
  setHint(ValideClavierBtn, tr("Validation|Pour enregistrer frapper la touche entrée ou cliquer ce bouton"));
  kb->addWidget(ClavierEdit, 1);
  kb->addWidget(ValideClavierBtn);
  ClavierGB->setVisible(false);
  col->addWidget(ClavierGB);

  PanelDuree = new QLabel("00:00:00", PanelVoies);
  PanelDuree->setObjectName("PanelDuree");
  PanelDuree->setAlignment(Qt::AlignCenter);
  PanelDuree->setStyleSheet("background: #404040; color: white; font-weight: bold; font-size: 28px;");
  col->addWidget(PanelDuree);
}

// Icon size from the screen's density: 60 from three times the usual 96
// dots per inch, 40 from twice, 20 below.
void TCinetiqueMain::AjusteIcones() {
  const QScreen* s = screen() != nullptr ? screen() : QApplication::primaryScreen();
  const int ratio = s != nullptr ? static_cast<int>(s->logicalDotsPerInch()) / 96 : 1;
  const int size = ratio >= 3 ? 60 : ratio == 2 ? 40 : 20;
  for (QToolBar* bar : findChildren<QToolBar*>()) bar->setIconSize(QSize(size, size));
}

QToolButton* TCinetiqueMain::button(MainCommand command) const {
  const auto it = buttons_.find(command);
  return it == buttons_.end() ? nullptr : it->second;
}

void TCinetiqueMain::setAppareils(const std::vector<Tappareil*>& appareils, TModeAcq mode) {
  engine_->setChannels(appareils);
  engine_->setMode({mode, engine_->mode().CodeBeep});
  engine_->prepare();
}

}  // namespace acq
