// The recorder of the acquisition: the abscissa of each mode, the channels'
// current values written as points into the sample store, the grid rows and
// the points drawn, the running journal RS232.txt, the end of a run, "RàZ"
// and "Défaire", the points typed on the keyboard, and whether the data are
// saved or go to the analysis program when the run ends.
#pragma once

#include "acquisition/AcquisitionView.h"
#include "acquisition/ChannelTable.h"
#include "acquisition/EngineControl.h"
#include "acquisition/MeasurementJournal.h"
#include "acquisition/TimeBase.h"
#include "platform/Outcome.h"
#include "platform/Text.h"
#include "platform/Timing.h"
#include "plot/SampleStore.h"

#include <cstdint>
#include <optional>

namespace acq {

class Recorder {
 public:
  // What the recorder works with; all of it outlives the recorder.
  struct Services {
    const ChannelTable& channels;  // the values and devices of the channels
    const TimeBase& timeBase;      // the schedule and duration of a time scan
    EngineControl& control;        // the mode; the state at the end of a run
    AcquisitionView& view;         // the grid, the plot, the progress text, prompts
    SampleStore& store;            // the points (the plot's store)
    Clock& clock;                  // time of day (days) for the abscissas
  };
  // The journal is the file `journalPath` (NomFichierTexte); an interrupted
  // run found there is kept in `keptRunsFolder` (empty: beside it).
  Recorder(const Services& services, Text journalPath, Text keptRunsFolder = {});

  // ---- Before a run (InitAttente) ----
  // No point, no marker, grid rows emptied, nothing journalled.
  void clearPoints();
  // The abscissa of the mode: time (preset at each period), index, or the
  // master device's quantity; a keyboard abscissa keeps the range it was
  // given, every other one starts at 0. A titration names its own
  // (nameAbscissa).
  void prepareAbscissa();
  void nameAbscissa(const Text& nom, const Text& unite, const Text& signif, double maxi);
  // The end of the time axis (the duration of a scan), s.
  void setAbscissaMaximum(double maxi);
  // The grid's column headers: the abscissa and each channel's symbol and unit.
  void prepareGrid();

  // ---- A run ----
  // "Acquérir": the run starts now (or at the arrival of channel 0's last
  // message when it sends on its own).
  void beginRun();
  // A time scan starts: whether a channel sends on its own (a point is then
  // taken only once its time is reached).
  void beginTimeScan();
  // The journal is written again from its header with the next points.
  void restartJournal() { NbrePointsSauves = 0; }
  // The start of the run (time of day, days).
  double runStart() const { return InstantDebut; }
  // A polling cycle ended during a run: the point of a time scan once its
  // time is reached, the point of the space-bar and keyboard modes.
  void cycleEnded();
  // The current values as the next point, its abscissa by mode; the end of
  // the run when the store is full or the duration passed.
  void recordPoint();
  // A titration's point at `volume` delivered; `burettePastEnd`: the burette
  // is past 95 % and the run ends with this point.
  void recordTitrationPoint(double volume, bool burettePastEnd);
  // Empties the store, grid untouched (a titration filling its burette).
  void discardPoints() { store_.clear(); }
  // The run ended (eaTerminee): the points not yet journalled are written,
  // and the journal is marked finished (a later start does not keep it).
  void runEnded();
  // "RàZ": after the user's Yes when 3 points or more would be lost, the
  // store, the markers and the grid are emptied. False when the user said No.
  bool clear();
  // "Défaire": the last point goes, from the journal too (it is written
  // again without it).
  void undo();
  // Keeps every other point, and shows the kept points again in the grid.
  void halve();
  // Keeps every other point when more than `count` are recorded.
  void halveWhenMoreThan(int count);

  // ---- Keyboard entry (maClavier) ----
  // The keys the abscissa field keeps: backspace, character 12, '%', ''', '+',
  // ',', '-', '.', the digits, 'E' and 'e' (Enter validates, everything else
  // is dropped).
  static bool keyboardEntryAccepts(char32_t key);
  // The abscissa typed, read with "," or "."; an abscissa outside the axis
  // range widens it once the user confirms. True when a point was attempted,
  // false when the entry was refused ("Nombre mal écrit", or a range not
  // confirmed): the text stays in the field.
  bool enterAbscissa(const Text& texte);

  // ---- Saved data and the journal ----
  // Whether the points recorded are saved (a file, the analysis program);
  // saved points finish the journal's run.
  void setDataSaved(bool saved);
  bool dataSaved() const { return dataSaved_; }
  // The data go to the analysis program when the run ends ("GETDATA").
  void sendDataWhenRunEnds(bool send) { AppelCurvalis = send; }
  bool sendsDataWhenRunEnds() const { return AppelCurvalis; }
  std::int32_t pointsJournalled() const { return NbrePointsSauves; }
  // The journal becomes `path` (empty: none, another program holds it); an
  // interrupted run found there is kept in `keptRunsFolder` (empty: beside it).
  // During a time scan, before a new cycle: when the next point is a period
  // overdue, the run waits for a channel (`attendue`, the one polled, or any
  // without a value): the clock runs on and the status bar says that every
  // channel is paused, until the next point.
  void sayPausedWhenLate(indiceVoie attendue);
  void setJournalPath(const Text& path, const Text& keptRunsFolder) { journal_.setPath(path, keptRunsFolder); }
  // The points already in the store (a recovered run) fill the grid; they
  // are not journalled again.
  void showStoredPoints();

 private:
  void record(std::optional<double> volume, bool burettePastEnd);
  static Text texteAbscisse(double x, int chiffres);
  double instantPoint() const;
  double elapsedRounded(double instant) const;
  // The same on a time scan's abscissa: whole seconds, or tenths for a
  // period below a second.
  double scanTime(double instant) const;
  void sayPaused(indiceVecteur N);
  void sayPausedFor(indiceVoie attendue);
  void prepareMasterAbscissa();
  void setAbscissaByMode(indiceVecteur N, std::optional<double> volume);
  void showIndex(indiceVecteur N);
  bool pointReady(indiceVecteur N) const;
  // The values of every channel at N, the grid row (abscissa with
  // `chiffresAbscisse` significant digits) and the point on the plot.
  void storePoint(indiceVecteur N, int chiffresAbscisse = 7);
  void checkEndOfRun(bool burettePastEnd);
  void updateCommandsAfterPoint();
  void writeJournal();
  void journalFrom(int first);
  void showRow(int k);
  bool confirmeHorsBornes(double valeur);
  void recordKeyboardPoint();

  const ChannelTable& channels_;
  const TimeBase& timeBase_;
  EngineControl& control_;
  AcquisitionView& view_;
  SampleStore& store_;
  Clock& clock_;
  MeasurementJournal journal_;

  double InstantDebut = 0;            // start of the run (days)
  bool envoiDirectGlb = false;        // a channel sends on its own (time scan)
  double valeurClavier = 0;           // last abscissa typed (keyboard mode)
  int gridRows_ = 16;
  bool dataSaved_ = true;             // no point recorded since the last save
  std::int32_t NbrePointsSauves = 0;  // points already in the journal
  bool journalErrorShown_ = false;    // the journal's write error was shown in this run
  bool AppelCurvalis = false;         // send the data when the run ends
};

}  // namespace acq
