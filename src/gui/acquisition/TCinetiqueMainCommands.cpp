// The main window's events and commands: the controls wired to the engine,
// the keyboard entry and the duration field, the File menu's rules, the help,
// the hint shown as caption, the first activation and the close with its
// question, settings and released instruments.
#include "acquisition/TCinetiqueMain.h"

#include "acquisition/ChannelPanel.h"
#include "acquisition/MultimeterView.h"
#include "acquisition/TypedDuration.h"
#include "widgets/UpDown.h"
#include "acquisition/WindowPlacement.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TBalayageDlg.h"
#include "dialogs/TBuretteRS232Dlg.h"
#include "dialogs/TCfgAppDlg.h"
#include "dialogs/TChoixConfigDlg.h"
#include "dialogs/TChoixAppDlg.h"
#include "instruments/DeviceCatalogue.h"
#include "link/EnregistreAssociation.h"
#include "plot/PlotBox.h"
#include "shell/GreekKeyFilter.h"
#include "widgets/FieldKeys.h"
#include "shell/HelpWindow.h"
#include "shell/QtShell.h"
#include "vendor/VendorLibraries.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

namespace acq {

void TCinetiqueMain::connectControls() {
  connect(button(MainCommand::EnregistreBtn), &QToolButton::clicked, this, [this] { engine_->start(); });
  connect(button(MainCommand::RepereBtn), &QToolButton::clicked, this, [this] { ToolButton3Click(); });
  connect(button(MainCommand::UndoBtn), &QToolButton::clicked, this, [this] { engine_->undo(); });
  connect(button(MainCommand::StopBtn), &QToolButton::clicked, this, [this] { engine_->stop(); });
  connect(button(MainCommand::ResetBtn), &QToolButton::clicked, this, [this] { engine_->reset(); });
  connect(button(MainCommand::PleinEcranBtn), &QToolButton::toggled, this, [this](bool d) { PleinEcranBtnClick(d); });
  connect(DeriveeBtn, &QToolButton::toggled, this, [this](bool d) {
    titrage_.showDerivative = d;
    repaintPlot();
  });
  connect(FilePopupMenu, &QMenu::aboutToShow, this, [this] { FilePopupMenuPopup(); });
  connect(Quitter1, &QAction::triggered, this, [this] { close(); });
  connect(FichierAppareilsItem, &QAction::triggered, this, [this] { ConfigurationItemClick(); });
  connect(FileSaveItem, &QAction::triggered, this, [this] { SaveItemClick(); });
  connect(FilePageItem, &QAction::triggered, this, [this] { FilePageItemClick(); });
  connect(SauveConfigItem, &QAction::triggered, this, [this] { SauveconfigItemClick(); });
  connect(ChargeConfigItem, &QAction::triggered, this, [this] { ChargeconfigItemClick(); });
  connect(button(MainCommand::CurSaveBtn), &QToolButton::clicked, this, [this] { CurSaveBtnClick(); });
  connect(button(MainCommand::CopyBtn), &QToolButton::clicked, this, [this] { CopyBtnClick(); });
  connect(HelpBtn, &QToolButton::clicked, this, [this] { HelpBtnClick(); });
  connect(ModeAcqBtn, &QToolButton::clicked, this, [this] { AcquisitionItemClick(); });
  connect(AddAppareilBtn, &QToolButton::clicked, this, [this] { AddAppItemClick(); });
  connect(button(MainCommand::BuretteBtn), &QToolButton::clicked, this, [this] { BuretteBtnClick(); });
  ClavierGB->installEventFilter(this);
  for (ChannelPanel* panel : groupBoxs) {
    connect(panel, &ChannelPanel::clicked, this, [this](int v) { GroupBox1Click(v); });
    connect(panel, &ChannelPanel::valueShown, this, [this](int v) { valeurAffichee(v); });
    connect(panel, &ChannelPanel::valuePending, this, [this] { valeurEnAttente(); });
  }
  // A cycle that neither ends nor meets the next tick (the polling stopped)
  // still shows its readings within a second.
  affichageDiffere_ = new QTimer(this);
  affichageDiffere_->setSingleShot(true);
  affichageDiffere_->setInterval(1000);
  connect(affichageDiffere_, &QTimer::timeout, this, [this] { showCycle(); });
  connect(Multimetre, &MultimeterView::clicked, this, [this](int v) { GroupBox1Click(v); });
  connect(AjusterBtn, &QToolButton::clicked, this, [this] { AjusterBtnClick(); });
  connect(Oscillo, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { OscilloContextMenu(pos); });
  connect(AjusteAxeItem, &QAction::triggered, this, [this] { axeMenu_ == -2 ? AjusterBtnClick() : AjusteAxe(axeMenu_); });
  connect(AboutBtn, &QToolButton::clicked, this, [this] { TAboutBox(shell(), this).exec(); });
  connect(ValideClavierBtn, &QPushButton::clicked, this, [this] { ClavierValide(); });
  connect(DeltatSE, &PeriodSpinBox::periodChanged, this, [this](int ms) { engine_->setPeriodMs(ms); });
  // Enter reads the duration and clears the modified flag, so that leaving
  // the field after it does not read (and refuse) the same text again.
  marqueChampSansGrec(DureeEdit);
  marqueChampSansGrec(ClavierEdit);
  connect(DureeEdit, &QLineEdit::editingFinished, this, [this] {
    if (DureeEdit->isModified()) {
      DureeEdit->setModified(false);
      engine_->enterDuration(DureeEdit->text().toStdString());
    } else if (!readTypedDuration(DureeEdit->text().toStdString())) {
      engine_->showTimeBase();  // a text refused on Enter, left as it was: the duration in force
    }
  });
  DureeEdit->installEventFilter(this);
  connect(DureeSB, &UpDown::changing, this, [this](bool up) { up ? engine_->lengthenDuration() : engine_->shortenDuration(); });
  connect(XUpDown, &UpDown::changing, this, [this](bool up) { XUpDownChanging(up); });
  connect(YUpDown, &UpDown::changing, this, [this](bool up) { YUpDownChanging(up); });
  connect(Oscillo, &PlotBox::redrawn, this, [this] { OscilloRedrawn(); });
  Oscillo->setBeforeDraw([this] { setAxisNames(); });

  const QString aide = QString::fromStdString(services_.helpFolder) + "/index.html";
  showInToolBar(HelpBtn, !services_.helpFolder.empty() && QFileInfo::exists(aide));
}

// The File menu, each time it drops down.
void TCinetiqueMain::FilePopupMenuPopup() {
  const TEtatAcquisition etat = engine_->state();
  const int n = store_.NbrePoints;
  SauveConfigItem->setEnabled(etat != eaNone);
  const bool sauve = engine_->mode().ModeAcq == maTemps ? etat == eaTerminee : n > 2;
  FileSaveItem->setEnabled(sauve);
  FilePageItem->setEnabled(sauve && PagePermise);
}

void TCinetiqueMain::HelpBtnClick() { AfficheAide(0); }

HelpWindow* TCinetiqueMain::aide() const { return aide_; }

// The help window belongs to the window that asks: over a modal dialog it is
// that dialog's, so that it can be used while the dialog waits.
void TCinetiqueMain::AfficheAide(int topic) {
  if (services_.helpFolder.empty()) return;
  const QString page = topic == 0 ? QString("index.html") : QString("topic-%1.html").arg(topic);
  QWidget* proprietaire = QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : this;
  if (aide_ != nullptr && aide_->parentWidget() != proprietaire) aide_->close();
  if (aide_ == nullptr) aide_ = new HelpWindow(QString::fromStdString(services_.helpFolder), services_.shell, proprietaire);
  aide_->montre(page);
  aide_->show();
  aide_->raise();
  aide_->activateWindow();
}

void TCinetiqueMain::ClavierValide() { engine_->enterAbscissa(ClavierEdit->text().toStdString()); }

bool TCinetiqueMain::confirmePerteDonnees() {
  return engine_->dataSaved() || store_.NbrePoints == 0 || confirm(tr("Suppression des données").toStdString());
}

void TCinetiqueMain::AcquisitionItemClick() {
  if (!confirmePerteDonnees()) return;
  engine_->suspend();
  if (BalayageDlg->exec() == QDialog::Accepted && BalayageDlg->modification) {
    engine_->prepare();  // shows the new period and duration
  } else {
    engine_->resume();
    engine_->clearNoReply();
    engine_->showTimeBase();  // the dialog's changes stay, even on Cancel: shown, and the timer at their pace
  }
  engine_->setTrace(BalayageDlg->TraceCB->isChecked());
}

// OK starts the acquisition again, which empties the points: asked first.
void TCinetiqueMain::ClavierGBClick() {
  if (!confirmePerteDonnees()) return;
  engine_->suspend();
  if (BalayageDlg->exec() == QDialog::Accepted) {
    engine_->prepare();
  } else {
    engine_->resume();
    engine_->clearNoReply();
  }
}

void TCinetiqueMain::BuretteBtnClick() {
  if (!services_.catalogue.Burette) return;
  TBuretteRS232Dlg dlg(*services_.catalogue.Burette, {services_.catalogue, services_.shell, [this](int topic) { AfficheAide(topic); }},
                       this);
  dlg.appareil = engine_->NbreVoies() > 0 ? engine_->device(0) : nullptr;
  dlg.voie0 = plageVoie0(store_);
  dlg.exec();
}

void TCinetiqueMain::AddAppItemClick() {
  if (store_.NbrePoints > 0 && !engine_->dataSaved() && !services_.shell.Confirmation(tr("Perte des données courantes ?").toStdString()))
    return;
  engine_->suspend();
  ChoixAppDlg->setVoies(engine_->channels().first(static_cast<std::size_t>(engine_->NbreVoies())));
  const bool accepte = ChoixAppDlg->exec() == QDialog::Accepted;
  if (accepte) engine_->setChannels(ChoixAppDlg->selection().appareils());
  if (accepte && ChoixAppDlg->modification)
    engine_->prepare();
  else
    engine_->resume();
}

// The acquisition starts again after the manager, which empties the points:
// asked first.
void TCinetiqueMain::ConfigurationItemClick() {
  if (!confirmePerteDonnees()) return;
  engine_->pollingTimer().setEnabled(false);
  {
    TChoixConfigDlg gestion(DeviceFileServices{services_.catalogue, reglages_, *engine_, ports_, services_.shell,
                                               [this](int topic) { AfficheAide(topic); },
                                               [this] { return &configSysamDlg(); }, [this] { return plageVoie0(store_); }},
                            this);  // owns its device editor
    gestion.exec();
  }
  engine_->prepare();
}

void TCinetiqueMain::GroupBox1Click(int voie) {
  if (voie < 0 || voie >= engine_->NbreVoies()) return;
  Tappareil& appareil = *engine_->device(voie);
  if (CfgAppDlg == nullptr) {
    TOrigalys* origalys = services_.vendor != nullptr ? &services_.vendor->Origalys() : nullptr;
    const auto aide = [this](int topic) { AfficheAide(topic); };
    CfgAppDlg = new TCfgAppDlg(ChannelDialogServices{*engine_, ports_, services_.shell, aide, origalys}, this);
  }
  engine_->suspend();
  CfgAppDlg->voieApp = voie;
  CfgAppDlg->verif = store_.NbrePoints > 0 && !engine_->dataSaved();
  const auto ancienneVoie = appareil.ComNumber;
  if (CfgAppDlg->exec() == QDialog::Accepted && appareil.ComNumber != ancienneVoie) {
    engine_->prepare();
    return;
  }
  MajVoies();
  engine_->resume();
  engine_->clearNoReply();
}

bool TCinetiqueMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ClavierGB && event->type() == QEvent::MouseButtonRelease) {
    ClavierGBClick();
    return true;
  }
  if (watched == Oscillo && event->type() == QEvent::Resize) AideVide->setGeometry(Oscillo->rect());
  if (watched == Oscillo) {
    auto* m = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress) OscilloMouseDown(m);
    if (event->type() == QEvent::MouseMove) OscilloMouseMove(m);
    if (event->type() == QEvent::MouseButtonRelease) OscilloMouseUp(m);
    return false;
  }
  if (event->type() != QEvent::KeyPress || (watched != ClavierEdit && watched != DureeEdit))
    return QMainWindow::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    if (watched == ClavierEdit) {
      ClavierValide();
    } else {
      DureeEdit->setModified(false);
      engine_->enterDuration(DureeEdit->text().toStdString());
    }
    return true;  // the Enter key is consumed
  }
  const QString text = k->text();
  if (text.isEmpty() || (k->modifiers() & Qt::ControlModifier) || leavesTheField(*k)) return false;  // arrows, Delete, Ctrl, Tab
  const char32_t c = text.toUcs4().value(0);
  const bool garde = watched == ClavierEdit ? AcquisitionEngine::keyboardEntryAccepts(c)
                                            : AcquisitionEngine::durationKeyAccepts(c);
  return !garde;
}

// ShowHint: the long hint of the control under the mouse becomes the caption.
bool TCinetiqueMain::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    setWindowTitle(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void TCinetiqueMain::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (!text.isEmpty()) engine_->keyTyped(text.toUcs4().value(0));
  QMainWindow::keyPressEvent(event);
}

void TCinetiqueMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormActivate();
}

// The first activation binds the connected USB meters to channels, once the
// window is on screen (the boxes it may show come after it).
void TCinetiqueMain::FormActivate() {
  if (!PremiereFois) return;
  PremiereFois = false;
  QMetaObject::invokeMethod(
      this,
      [this] {
        DetecteOrigalys();
        VerifieJournal();
      },
      Qt::QueuedConnection);
}

void TCinetiqueMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  placeBarreTemps();
}

void TCinetiqueMain::postDemandeDonnees() {
  QMetaObject::invokeMethod(this, [this] { DemandeDonnees(); }, Qt::QueuedConnection);
}

// A new acquisition empties the points: unsaved ones are not dropped without
// the user's word (the request is then not followed).
void TCinetiqueMain::DemandeDonnees() {
  if (!confirmePerteDonnees()) return;
  engine_->prepare();
  engine_->sendDataWhenRunEnds(true);
}

void TCinetiqueMain::closeEvent(QCloseEvent* event) {
  if (fermetureAccordee_ || FormClose()) {
    event->accept();
    return;
  }
  event->ignore();
}

// FormClose: unsaved data are saved, or kept unless the user agrees to lose
// them. A close given up leaves the acquisition running as it was.
bool TCinetiqueMain::FormClose() {
  const bool actif = engine_->pollingTimer().enabled();
  engine_->pollingTimer().setEnabled(false);
  if (!engine_->dataSaved() && !questionFermeture()) {
    engine_->pollingTimer().setEnabled(actif);
    return false;
  }
  if (!services_.lanceur.empty() && !services_.linkService.empty())
    EnregistreAssociation(services_.linkService, services_.lanceur,
                          QCoreApplication::applicationFilePath().toStdString());
  enregistreEtLibere();
  fermetureAccordee_ = true;
  return true;
}

bool TCinetiqueMain::questionFermeture() {
  enum { Enregistrer, Quitter, Annuler };
  switch (services_.shell.choix(tr("Données non sauvées, quitter ?").toStdString(),
                                {tr("Enregistrer").toStdString(), tr("Quitter sans enregistrer").toStdString(),
                                 tr("Annuler").toStdString()},
                                Enregistrer, Annuler)) {
    case Enregistrer:
      return SaveItemClick();
    case Quitter:
      return true;
    default:
      return false;
  }
}

void TCinetiqueMain::enregistreEtLibere() {
  std::vector<Text> noms;
  for (int i = 0; i < engine_->NbreVoies(); ++i) noms.push_back(engine_->device(i)->NomAppareil);
  reglages_.retientAppareils(noms);
  reglages_.write(services_.settings);
  const QRect g = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  const QPoint coin = isMaximized() || isMinimized() ? g.topLeft() : pos();
  WindowPlacement{{coin.x(), coin.y(), g.width(), g.height()}, isMaximized()}.write(services_.settings);
  services_.settings.flush();  // settings that cannot be written are only lost settings
  engine_->releaseChannels();
}

}  // namespace acq
