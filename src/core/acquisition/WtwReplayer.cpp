// The WTW 3310 replay's two timers and the chunks it hands to the reception.
#include "acquisition/WtwReplayer.h"

#include <utility>

namespace acq {

WtwReplayer::WtwReplayer(TimerFactory& timers, std::function<void(const ByteString&)> deliver)
    : deliver_(std::move(deliver)), printouts_(timers.createTimer()), chunks_(timers.createTimer()) {
  printouts_->setInterval(2000);
  chunks_->setInterval(20);
  printouts_->setOnTimer([this] { startPrintout(); });
  chunks_->setOnTimer([this] { sendChunk(); });
}

WtwReplayer::~WtwReplayer() {
  printouts_->setEnabled(false);
  chunks_->setEnabled(false);
}

void WtwReplayer::setReplay(bool on) {
  SimulationWTW = on;
  if (on) position_.restart();
}

void WtwReplayer::noteDevice(const Tappareil& device) {
  SimulationWTW = device.NomAppareil.find("WTW 3310") != Text::npos;
}

void WtwReplayer::scheduleFor(const Tappareil& device) {
  printouts_->setEnabled(SimulationWTW && device.EnvoiDirect);
}

void WtwReplayer::stop() {
  SimulationWTW = false;
  printouts_->setEnabled(false);
}

void WtwReplayer::startPrintout() {
  chunks_->setEnabled(true);
  position_.restart();
}

// The bytes past the end of a line read as 0, which the reception drops.
void WtwReplayer::sendChunk() {
  bool finLigne = false;
  const std::size_t n = position_.chunkLength(finLigne);
  ByteString chunk;
  for (std::size_t i = 0; i < n; ++i) chunk += position_.nextByte();
  if (deliver_) deliver_(chunk);
  if (finLigne && position_.nextLine()) chunks_->setEnabled(false);
}

}  // namespace acq
