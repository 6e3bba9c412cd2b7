// The bench of the fault tests: the acquisition engine on the program's Qt
// serial ports, timers and event loop, with a pH meter and a balance played
// on pseudo-terminals behind fixed port paths, which the tests unplug and
// plug back, feed with rubbish, or slow down.
#pragma once

#include "PseudoTerminal.h"
#include "RecordingView.h"

#include "acquisition/AcquisitionEngine.h"
#include "acquisition/MeasurementJournal.h"
#include "instruments/BuiltinCatalogue.h"
#include "link/AcquiredData.h"
#include "platform/MemIniFile.h"
#include "platform/PortTable.h"
#include "platform/QtTiming.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <unistd.h>
#include <vector>

namespace acq::testing {

// An instrument behind a fixed port path (a symbolic link, as a USB adapter's
// device path): unplugging closes its terminal and removes the path, plugging
// it back makes a new terminal and the same path again.
class PluggableInstrument {
 public:
  explicit PluggableInstrument(QString linkPath) : linkPath_(std::move(linkPath)) { plug(); }
  ~PluggableInstrument() { unplug(); }

  bool plugged() const { return terminal_ && terminal_->ok(); }
  const QString& path() const { return linkPath_; }

  void plug() {
    terminal_ = std::make_unique<PseudoTerminal>();
    ::unlink(QFile::encodeName(linkPath_).constData());
    if (!terminal_->ok() || ::symlink(QFile::encodeName(terminal_->slavePath()).constData(),
                                      QFile::encodeName(linkPath_).constData()) != 0)
      terminal_.reset();
  }
  void unplug() {
    ::unlink(QFile::encodeName(linkPath_).constData());
    terminal_.reset();
  }

  bool write(const QByteArray& bytes) { return plugged() && terminal_->write(bytes); }
  // What the program sent within `timeoutMs`; a pause that handles events
  // when unplugged.
  QByteArray read(int count, int timeoutMs) {
    if (plugged()) return terminal_->read(count, timeoutMs);
    QTest::qWait(timeoutMs);
    return {};
  }

 private:
  QString linkPath_;
  std::unique_ptr<PseudoTerminal> terminal_;
};

// A pH meter on COM1 that answers each "pH?" with `reply()`, and a balance on
// COM2 that sends `mass()` every 300 ms; both definitions of the built-in
// catalogue, their reply delays shortened so that a 1 s period is allowed.
class FaultBench {
  QTemporaryDir dir_;  // first made: the instruments' port paths are in it

 public:
  static constexpr int kPhMeter = 0;
  static constexpr int kBalance = 1;

  explicit FaultBench(bool withBalance = true)
      : meter(linkPath("ph")), balance(linkPath("balance")) {
    MemIniFile ini;
    ini.setBytes(builtinCatalogue());
    phMeter_.LitIni("Hanna pH 30x (pH)", ini);
    balance_.LitIni("Ohaus Pioneer", ini);
    phMeter_.ComNumber = 1;
    balance_.ComNumber = 2;
    phMeter_.Delai = 300;
    balance_.Delai = 300;
    ports_.setMapping(1, meter.path().toStdString());
    ports_.setMapping(2, balance.path().toStdString());
    settings_.journalPath = journalPath().toStdString();
    engine = std::make_unique<AcquisitionEngine>(
        EngineServices{ports_, timers_, clock_, pump_, view, store}, settings_);
    engine->setTrace(false);
    voies_ = {&phMeter_, &balance_};
    engine->setChannels(std::span<Tappareil* const>(voies_.data(), withBalance ? 2 : 1));
    withBalance_ = withBalance;
    sinceBalance_.start();
  }
  ~FaultBench() {
    serveUntil([&] { return !sending_; }, 10000);
    if (sender_.joinable()) sender_.join();
    engine.reset();
  }

  bool ready() const { return dir_.isValid() && meter.plugged() && balance.plugged(); }
  QString dir() const { return dir_.path(); }
  QString journalPath() const { return dir_.path() + "/RS232.txt"; }
  const Text& label(int voie) const { return view.labels[static_cast<std::size_t>(voie)].text; }
  Tappareil& phMeter() { return phMeter_; }
  Tappareil& balanceDevice() { return balance_; }

  // Binds the channels for a time scan of 1 s steps and waits until each
  // channel shows a value.
  bool prepareTimeScan(int dureeSecondes) {
    engine->setMode({maTemps, engine->mode().CodeBeep});
    engine->setTimeBase({1000, dureeSecondes, engine->timeBase().DeltatMinMs});
    engine->prepare();
    return engine->scanTimeBase().wholeSecondMinimum() == 1000 && engine->channel(kPhMeter).VoieSerieOK && (!withBalance_ || engine->channel(kBalance).VoieSerieOK) &&
           serveUntil([&] { return !label(kPhMeter).empty() && (!withBalance_ || !label(kBalance).empty()); },
                      5000);
  }

  // Plays the instruments and handles the program's events until `done` or
  // the deadline; whether `done` came.
  bool serveUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      serve();
    }
    return true;
  }

  // One slice of about 20 ms of both instruments' lives.
  void serve() {
    requests_ += meter.read(64, 10);
    for (qsizetype cr = requests_.indexOf('\r'); cr >= 0; cr = requests_.indexOf('\r')) {
      if (requests_.left(cr).contains("pH?")) answer();
      requests_.remove(0, cr + 1);
    }
    if (balanceSends && sinceBalance_.elapsed() >= 300) {
      sinceBalance_.restart();
      balance.write(mass());
    }
    balance.read(64, 10);  // the balance is never asked anything: a pause that handles events
  }

  // The next reply of the meter: the queued ones first, then `reply`.
  void answer() {
    if (sending_) return;  // busy sending a long reply: this request goes unanswered
    if (queued_.empty()) {
      meter.write(reply);
      return;
    }
    const QByteArray next = queued_.front();
    queued_.erase(queued_.begin());
    if (!byteByByte_) {
      sendInBackground(meter, next);
      return;
    }
    for (const char c : next) {
      meter.write(QByteArray(1, c));
      QTest::qWait(5);
    }
  }
  void queueReplies(std::vector<QByteArray> replies, bool byteByByte = false) {
    queued_ = std::move(replies);
    byteByByte_ = byteByByte;
  }
  bool queueEmpty() const { return queued_.empty() && !sending_; }

  // Long sends go from a thread of their own: the terminal takes only a few
  // kilobytes at a time, and the program reads them on this thread.
  void sendInBackground(PluggableInstrument& instrument, const QByteArray& bytes) {
    if (sender_.joinable()) sender_.join();
    sending_ = true;
    sender_ = std::thread([this, &instrument, bytes] {
      instrument.write(bytes);
      sending_ = false;
    });
  }

  QByteArray mass() {
    ++masses_;
    return QByteArray("    ") + massPrefix + QByteArray::number(3400 + masses_ % 100) + " g  \r\n";
  }

  QByteArray journalContent() const {
    QFile file(journalPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QByteArray journalOfStore() const {
    const std::span<Tappareil* const> voies(voies_.data(), withBalance_ ? 2 : 1);
    Text all = MeasurementJournal::headerText(store.mondeX, voies);
    for (int k = 0; k < store.NbrePoints; ++k) all += MeasurementJournal::pointLine(store, static_cast<std::size_t>(k));
    return QByteArray::fromStdString(all);
  }
  // The data of the run as the data files take it.
  AcquiredData data() const {
    return AcquiredData{store, std::span<const Tappareil* const>(voies_.data(), withBalance_ ? 2 : 1)};
  }

  RecordingView view;
  SampleStore store;
  std::unique_ptr<AcquisitionEngine> engine;
  PluggableInstrument meter;
  PluggableInstrument balance;
  QByteArray reply = "+07.02\r";
  QByteArray massPrefix = "12.";
  bool balanceSends = true;

 private:
  QString linkPath(const char* name) const {
    return dir_.path() + QStringLiteral("/%1-%2").arg(name).arg(QCoreApplication::applicationPid());
  }

  Tappareil phMeter_;
  Tappareil balance_;
  std::array<Tappareil*, 2> voies_{};
  bool withBalance_ = true;
  PortTable ports_{{}, PortTable::SystemPorts::Ignored};
  QtTimerFactory timers_;
  QtClock clock_;
  QtEventPump pump_;
  EngineSettings settings_;
  QByteArray requests_;
  std::vector<QByteArray> queued_;
  bool byteByByte_ = false;
  std::thread sender_;
  std::atomic<bool> sending_{false};
  QElapsedTimer sinceBalance_;
  int masses_ = 0;
};


inline double valueAt(const SampleStore& store, int voie, int k) {
  return store.mondeY[static_cast<std::size_t>(voie)].valeur[static_cast<std::size_t>(k)];
}

// The abscissa and every channel's value of the first `count` points.
inline std::vector<std::array<double, 3>> pointsOf(const SampleStore& store, int count) {
  std::vector<std::array<double, 3>> points;
  for (int k = 0; k < count; ++k)
    points.push_back({store.mondeX.valeur[static_cast<std::size_t>(k)], valueAt(store, 0, k), valueAt(store, 1, k)});
  return points;
}

inline bool keepsPoints(const SampleStore& store, const std::vector<std::array<double, 3>>& points) {
  if (store.NbrePoints < static_cast<int>(points.size())) return false;
  return pointsOf(store, static_cast<int>(points.size())) == points;
}

}  // namespace acq::testing
