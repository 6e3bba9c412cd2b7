// The main window of the program: toolbars, the time-scan panel, the grid of
// points, the live plot with its zoom buttons, the nine channel panels, the
// keyboard entry, the progress and status texts. It owns the plot and its
// store, the acquisition engine with its ports and timers, and shows what the
// engine decides (it is the engine's view).
#pragma once

#include "widgets/PeriodSpinBox.h"
#include "acquisition/AcquisitionEngine.h"
#include "acquisition/AcquisitionView.h"
#include "acquisition/MultimeterLayout.h"
#include "acquisition/WindowSettings.h"
#include "link/AcquiredData.h"
#include "link/DataFiles.h"
#include "link/PageInfo.h"
#include "platform/PortTable.h"
#include "platform/QtTiming.h"
#include "plot/Tgraphe.h"
#include "titration/TitrationLayer.h"
#include "vendor/OrigalysDetection.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMessageBox;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QTimer;

namespace acq {

class ChannelPanel;
class DeviceCatalogue;
class HelpWindow;
class JournalLock;
class MultimeterView;
class PlotBox;
class PointGridModel;
class TBalayageDlg;
class TCfgAppDlg;
class TChoixAppDlg;
class TChoixGrandeurDlg;
class TConfigSysamDlg;
class TTestOrigalysDlg;
class TPageDlg;
class TFormDDE;
class QtShell;
class SettingsStore;
class UpDown;
class VendorLibraries;

// Shows or hides a control of a tool bar (through its action there).
void showInToolBar(QWidget* widget, bool visible);

// What the window is made with; everything outlives the window.
struct MainWindowServices {
  DeviceCatalogue& catalogue;  // ListeAppareils, NomFichierTexte
  SettingsStore& settings;     // the RS232 settings
  QtShell& shell;              // boxes and the desktop
  std::map<int, Text> portMappings;  // COMn -> device path, beside the system's ports
  Text helpFolder;             // folder of the help pages; empty or missing: no help
  // This program's link service (the executable's name up to its first ".");
  // empty: the window serves no link.
  Text linkService = {};
  // The desktop's launcher that hands a .rs2 file to the program (registered
  // with the file type at close); empty: no file type is registered.
  Text lanceur = {};
  // The USB meters' and the analog interface's libraries (either may be
  // absent); none: no such device is offered, bound or read.
  VendorLibraries* vendor = nullptr;
  // The 64-bit build makes the USB meter and analog input dialogs at start;
  // the other makes them at their first use.
  bool vendorDialogsAtStart = false;
};

class TCinetiqueMain : public QMainWindow, public AcquisitionView, public OrigalysDetectionView {
  Q_OBJECT

 public:
  // FormCreate: reads the settings, builds the controls, the plot, the 50
  // port objects and the engine; no channel, state eaNone.
  explicit TCinetiqueMain(const MainWindowServices& services, QWidget* parent = nullptr);
  ~TCinetiqueMain() override;  // FormDestroy

  AcquisitionEngine& engine() { return *engine_; }
  SampleStore& store() { return store_; }
  Tgraphe& graphe() { return graphe_; }
  PortTable& ports() { return ports_; }
  // The window's settings (recent devices, trace); written at close.
  WindowSettings& reglages() { return reglages_; }
  DeviceCatalogue& catalogue() { return services_.catalogue; }
  SettingsStore& settings() { return services_.settings; }
  QtShell& shell() { return services_.shell; }
  // The vendor libraries; null when the window was made without them.
  VendorLibraries* vendor() const { return services_.vendor; }

  // Binds the devices to channels 0.. in this mode and prepares the
  // acquisition (InitAttente). The devices are not owned.
  void setAppareils(const std::vector<Tappareil*>& appareils, TModeAcq mode);

  // Refreshes the captions, the axis ranges and the grid's names after a
  // device's settings changed without a change of port.
  void MajVoies();
  // Lays the channel panels out for the normal or the multimeter view.
  void DisposeVoies();
  // The live cursors redrawn from the devices' current values ($0401).
  void MajCurseurs();
  // Opens the help at its contents (topic 0) or at a topic (4, 9, 13, 14) in
  // the program's help window (over the dialog that asks, if one does).
  void AfficheAide(int topic = 0);
  // The help window, once opened (null before, and after it was closed).
  HelpWindow* aide() const;
  // Message $0400: the analysis program asks for a new run whose data are
  // sent to it when the run ends (queued: runs after the current handler).
  void postDemandeDonnees();
  // Writes the settings (with the window's size and place) and releases the
  // instruments (close without question).
  void enregistreEtLibere();
  // "Ajuster": every axis in use fitted to the recorded points and the
  // current values, with round limits; then the plot is repainted.
  void AjusterBtnClick();
  // The same for one axis: -1 the abscissa, 0..8 a channel's.
  void AjusteAxe(int axe);

  // ---- AcquisitionView ----
  void setCommandEnabled(MainCommand command, bool enabled) override;
  void setCommandVisible(MainCommand command, bool visible) override;
  void setTimePanelVisible(bool visible) override;
  void setModeImage(TModeAcq mode) override;
  void setChannelPanelVisible(indiceVoie voie, bool visible) override;
  ChannelPanelView* channelPanel(indiceVoie voie) override;
  ValueLabelView* valueLabel(indiceVoie voie) override;
  StabilityIndicatorView* stabilityIndicator(indiceVoie voie) override;
  void setStabilityIndicatorVisible(indiceVoie voie, bool visible) override;
  void setStabilityHint(indiceVoie voie, const Text& hint) override;
  void setNoReplyText(const Text& text) override;
  void setProgressText(const Text& text) override;
  void setStatusText(int panel, const Text& text) override;
  void setKeyboardGroup(bool visible, const Text& caption) override;
  void clearKeyboardEntry() override;
  void focusKeyboardEntry() override;
  void setDurationText(const Text& text) override;
  void setPointCountText(const Text& text) override;
  void setPeriodMs(int ms) override;
  void setPeriodMinimumMs(int ms) override;
  void setGridColumnCount(int columns) override;
  void setGridRowCount(int rows) override;
  void setGridTopRow(int row) override;
  void setGridCell(int column, int row, const Text& text) override;
  void clearGridRows(int firstRow) override;
  void showCycle() override;
  void cycleStarted() override { cycleEnCours_ = true; }
  // A reading given: shown at the end of its cycle, or at once (after the
  // current handler) when no cycle is under way.
  void valeurEnAttente();
  // The text of a grid cell, read from the store (rows 0, 1 the header).
  Text gridText(int column, int row) const;
  void showGridLater();
  void showGrid();
  void repaintPlot() override;
  void drawPoint(indiceVecteur k) override;
  void clearMarkers() override;
  void setJoinPoints(bool join) override;
  void moveAbscissaCursor(double x) override;
  void postCursorRedraw() override;
  void beep(std::uint32_t code) override;
  void showMessage(const Text& text) override;
  void setWaitCursor(bool wait) override;
  bool confirm(const Text& question) override;
  bool confirmDefaultNo(const Text& question) override;
  void sendDataToCurvalis() override;
  void etatChanged(TEtatAcquisition etat) override;
  void showTitrationAnalysis(const TitrationAnalysis& analysis) override;
  void showTitrationEnd(const Text& message) override;

  // ---- OrigalysDetectionView (the first activation) ----
  void erreur(const Text& message) override;
  void information(const Text& message) override;
  void placeVoie(indiceVoie v, Tappareil& definition) override;
  void choixGrandeur(TAppareilOrigalys& appareil, indiceVoie v) override;

  // A new page may be appended to the last data file or sent as a new page.
  bool PagePermise = false;
  Text NomFichierData;         // the last data file written
  DataFileFormat formatData = DataFileFormat::Cw3;  // its form (FormatCW3, formatCSV)
  PageInfo page;               // constants and comment of the page dialog

  // The dialogs kept for the whole run (made by the window at its creation).
  TBalayageDlg* BalayageDlg = nullptr;
  TChoixAppDlg* ChoixAppDlg = nullptr;
  TPageDlg* PageDlg = nullptr;
  TCfgAppDlg* CfgAppDlg = nullptr;  // made at the first click on a channel
  TFormDDE* FormDDE = nullptr;      // the link with the analysis program
  TChoixGrandeurDlg* ChoixGrandeurDlg = nullptr;  // pH or potential for a USB pH meter
  TTestOrigalysDlg* TestOrigalysDlg = nullptr;    // "&Pilotage" of a USB meter channel
  TConfigSysamDlg* ConfigSysamDlg = nullptr;      // "&Voir / Modifier" of an analog input device
  // The three above, made at their first use when not made at start.
  TChoixGrandeurDlg& choixGrandeurDlg();
  TTestOrigalysDlg& testOrigalysDlg();
  TConfigSysamDlg& configSysamDlg();
  // "Gestion &appareils": the device file manager, then a new start.
  void ConfigurationItemClick();
  // A click on channel panel `voie` or its value label: the channel's
  // settings between a pause and the resumed (or, new port, rebuilt) run.
  void GroupBox1Click(int voie);
  // "Mode acquisition": the mode dialog between a pause and a new start (or
  // the resumed run), then the trace switch on the open ports.
  void AcquisitionItemClick();
  // A click on the keyboard group: the mode dialog; OK starts again.
  void ClavierGBClick();
  // "Ajouter appareil ": the device selection between a pause and a new start.
  void AddAppItemClick();
  // "Dosage": the burette's titration settings, for channel 0's quantity.
  void BuretteBtnClick();

  // "Enregistre nouveau fichier": the save dialog, then the new file; true
  // when the file was written. The type chosen in the dialog gives the
  // extension of a name typed without one.
  bool SaveItemClick();
  // Writes a new data file (the save dialog's choice); false, with the
  // message shown, when it could not be written.
  bool enregistreFichier(const Text& nomFichier);
  // `format`, or the form the user takes instead when `format` may not carry
  // every point; nothing when the user cancels.
  std::optional<DataFileFormat> formatGardantTout(DataFileFormat format);
  // "Enregistre nouvelle page": one more page appended to NomFichierData.
  void FilePageItemClick();
  // "Copier": the data as text on the clipboard.
  void CopyBtnClick();
  // "Curvalis": the page dialog in its transfer form, then the data sent.
  void CurSaveBtnClick();

  // ---- Configuration files ----
  // Reads the configuration `nomFichier` (its extension made ".rs2"): a
  // missing file changes nothing; an unreadable one leaves the window
  // waiting (eaNone) without a message; otherwise the acquisition starts
  // again on it.
  void LitConfig(const Text& nomFichier);
  // Writes the set-up into `nomFichier` (extension ".rs2"); a failure is shown.
  void SauveConfig(const Text& nomFichier);
  // "Enregistre configuration" and "Charge configuration" with their dialogs.
  void SauveconfigItemClick();
  void ChargeconfigItemClick();
  // The window restored, raised and given the focus (the link's "FOCUS", a
  // second copy of the program started).
  void prendFocus();
  // The data as the files and the clipboard text read them.
  AcquiredData donnees() const;

  // Controls, named as in the window's layout (tests drive them).
  QToolButton* button(MainCommand command) const;
  QToolButton* FileBtn = nullptr;
  QToolButton* AddAppareilBtn = nullptr;
  QToolButton* ModeAcqBtn = nullptr;
  QToolButton* HelpBtn = nullptr;
  QToolButton* AboutBtn = nullptr;
  QMenu* FilePopupMenu = nullptr;
  QAction* FileSaveItem = nullptr;
  QAction* FilePageItem = nullptr;
  QAction* SauveConfigItem = nullptr;
  QAction* ChargeConfigItem = nullptr;
  QAction* FichierAppareilsItem = nullptr;
  QAction* Quitter1 = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QToolBar* ToolBarTemps = nullptr;  // PanelTemps, beside ToolBar2 or below it
  QWidget* PanelTemps = nullptr;
  QLineEdit* DureeEdit = nullptr;
  UpDown* DureeSB = nullptr;
  QLabel* DeltaLabel = nullptr;
  PeriodSpinBox* DeltatSE = nullptr;
  QLabel* NombreLabel = nullptr;
  QWidget* PanelGrid = nullptr;
  QTableView* Grid = nullptr;
  PointGridModel* GridModel = nullptr;  // the grid's rows read from store_
  QStackedWidget* PanelCentre = nullptr;  // the plot, or the multimeter in its place
  PlotBox* Oscillo = nullptr;
  MultimeterView* Multimetre = nullptr;
  QLabel* AideVide = nullptr;  // what to do, over the plot while there is no channel
  QToolButton* AjusterBtn = nullptr;
  // "Dérivée": the titration's derivative on the plot, on or off (shown
  // with "Dosage" in a titration).
  QToolButton* DeriveeBtn = nullptr;
  // The end of the last titration, in a box that does not hold the program;
  // null before the first end and after it was closed.
  QPointer<QMessageBox> finDosage;
  const TitrationLayer& titrationLayer() const { return titrage_; }
  QMenu* AxeMenu = nullptr;         // the plot's context menu
  QAction* AjusteAxeItem = nullptr;  // "Ajuster" the axis under the mouse (all axes elsewhere)
  UpDown* XUpDown = nullptr;
  UpDown* YUpDown = nullptr;
  QWidget* PanelVoies = nullptr;
  QScrollArea* DefileVoies = nullptr;  // the channel panels, scrolled on a small screen
  QLabel* LabelPb = nullptr;
  std::array<ChannelPanel*, 9> groupBoxs{};
  QGroupBox* ClavierGB = nullptr;
  QLineEdit* ClavierEdit = nullptr;
  QPushButton* ValideClavierBtn = nullptr;
  QLabel* PanelDuree = nullptr;
  std::array<QLabel*, 2> StatusPanels{};

 protected:
  bool event(QEvent* event) override;  // ShowHint: the status tip under the mouse
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building the window
  void buildToolbars();
  void buildTimePanel(QToolBar* bar);
  void buildFileMenu();
  void buildCentre();
  void buildChannelArea();
  void buildPlotArea(QWidget* parent);
  void placeFenetre();
  void placeBarreTemps();
  void AjusteIcones();
  void connectControls();

  // Events of the window and its controls
  void FormActivate();
  bool FormClose();
  // Unsaved points (dataSaved false): "Enregistrer", "Quitter sans
  // enregistrer" or "Annuler"; true when the window may close.
  bool questionFermeture();
  // Before a step that empties the points: true when there are none unsaved,
  // or the user agrees to lose them ("Suppression des données").
  bool confirmePerteDonnees();
  void FilePopupMenuPopup();
  void HelpBtnClick();
  void ClavierValide();
  void ToolButton3Click();
  void PleinEcranBtnClick(bool down);
  void XUpDownChanging(bool up);
  void YUpDownChanging(bool up);
  void OscilloRedrawn();
  void OscilloMouseDown(QMouseEvent* e);
  void OscilloMouseMove(QMouseEvent* e);
  void OscilloMouseUp(QMouseEvent* e);
  void OscilloContextMenu(const QPoint& pos);
  void majMultimetre();
  void majAideVide();
  void valeurAffichee(int voie);
  // Each channel panel shows the state of its reading (etatsVoies_).
  void majEtatsPanneaux();
  void setAxisNames();
  void updatePlotSideVisibility();
  void DemandeDonnees();
  // DetecteOrigalys: the connected USB meters become the channels.
  void DetecteOrigalys();
  // At the first showing: the lock on the journal, then the interrupted run.
  void VerifieJournal();
  // Offers the points of the interrupted run kept in `journal` (nothing when
  // empty); on Yes they become the window's points, ready to be saved.
  void ProposeRecuperation(const Text& journal);

  MainWindowServices services_;
  WindowSettings reglages_;
  SampleStore store_;        // every recorded value; the engine records into it
  Tgraphe graphe_{store_};  // the plot of store_
  TitrationLayer titrage_;  // the derivative and the equivalences over the plot
  PortTable ports_;
  QtTimerFactory timers_;
  QtClock clock_;
  QtEventPump pump_;
  std::unique_ptr<AcquisitionEngine> engine_;
  std::map<MainCommand, QToolButton*> buttons_;
  bool PremiereFois = true;
  std::vector<Tappareil*> voiesOrigalys_;  // channels placed by the detection
  bool clavierVoulu_ = false;       // keyboard mode: the group shows while the plot does
  bool curseursEnAttente_ = false;  // a $0401 is queued
  bool grilleEnAttente_ = false;    // the grid is to show the store again
  // Readings pending with no cycle ending (no polling): shown after a while.
  QTimer* affichageDiffere_ = nullptr;
  bool cycleEnCours_ = false;  // between a tick and the end of its cycle
  bool pleinEcran_ = false;
  std::array<EtatVoie, 9> etatsVoies_{};  // what the multimeter shows of each reading
  int axeMenu_ = -2;                      // the axis of the context menu; -2 all
  QPointer<HelpWindow> aide_;
  bool fermetureAccordee_ = false;  // FormClose ran and agreed
  std::unique_ptr<JournalLock> verrouJournal_;              // taken at the first showing
  std::vector<std::unique_ptr<Tappareil>> appareilsRecuperes_;  // the channels of a recovered run
};

}  // namespace acq
