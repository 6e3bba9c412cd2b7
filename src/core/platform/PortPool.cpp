// The pool of the 50 port objects and the leases on them: who holds each
// port, whose settings and handler are in force, the trace switch, and the
// only place where a port's SerialPortError is caught.
#include "platform/PortPool.h"
#include "platform/Translate.h"

#include <algorithm>
#include <string>
#include <utility>

namespace acq {

Text traceFileBase(int comNumber, int indexFichierTrace) {
  return "rs232-" + std::to_string(comNumber) + "-" + static_cast<char>('a' + std::clamp(indexFichierTrace, 0, 16));
}

// ---- The lease ----------------------------------------------------------------

PortLease::PortLease(PortLease&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)), n_(other.n_), id_(other.id_), outcome_(std::move(other.outcome_)) {}

PortLease& PortLease::operator=(PortLease&& other) noexcept {
  if (this != &other) {
    release();
    pool_ = std::exchange(other.pool_, nullptr);
    n_ = other.n_;
    id_ = other.id_;
    outcome_ = std::move(other.outcome_);
  }
  return *this;
}

void PortLease::release() {
  if (pool_ == nullptr) return;
  PortPool* pool = std::exchange(pool_, nullptr);
  pool->giveBack(n_, id_);
}

bool PortLease::isOpen() const { return pool_ != nullptr && pool_->isOpen(n_); }

Outcome PortLease::send(const ByteString& bytes) {
  if (pool_ == nullptr) return Outcome::failure(coreTr("PortPool", "Voie série non initialisée"));
  return pool_->guarded(n_, [&bytes](SerialPort& p) { p.putString(bytes); });
}

Outcome PortLease::flushInput() {
  if (pool_ == nullptr) return Outcome::failure(coreTr("PortPool", "Voie série non initialisée"));
  return pool_->guarded(n_, [](SerialPort& p) { p.flushInBuffer(); });
}

void PortLease::traceNote(const Text& note) {
  if (pool_ != nullptr) (void)pool_->guarded(n_, [&note](SerialPort& p) { p.traceNote(note); });
}

bool PortLease::tracing() const {
  if (pool_ == nullptr) return false;
  const PortPool::Slot* s = pool_->slot(n_);
  return s != nullptr && !s->holders.empty() && pool_->traceOf(s->holders.back());
}

void PortLease::flushRecords() {
  if (pool_ != nullptr) (void)pool_->guarded(n_, [](SerialPort& p) { p.flushRecords(); });
}

bool PortLease::charReady() {
  bool ready = false;
  if (pool_ != nullptr) (void)pool_->guarded(n_, [&ready](SerialPort& p) { ready = p.charReady(); });
  return ready;
}

char PortLease::getChar() {
  char c = '\0';
  if (pool_ != nullptr) (void)pool_->guarded(n_, [&c](SerialPort& p) { c = p.getChar(); });
  return c;
}

bool PortLease::inputPending() {
  bool pending = false;
  if (pool_ != nullptr) (void)pool_->guarded(n_, [&pending](SerialPort& p) { pending = p.inputPending(); });
  return pending;
}

ByteString PortLease::readBytes(std::size_t max) {
  ByteString bytes;
  if (pool_ != nullptr)
    (void)pool_->guarded(n_, [&bytes, max](SerialPort& p) {
      bytes.resize(max);
      bytes.resize(p.readBytes(bytes.data(), max));
    });
  return bytes;
}

PortLease PortLease::nest(SerialPort::DataAvailable handler) const {
  if (pool_ == nullptr) {
    PortLease empty;
    empty.outcome_ = Outcome::failure(coreTr("PortPool", "Voie série non initialisée"));
    return empty;
  }
  return pool_->nested(n_, id_, std::move(handler));
}

// ---- The pool -------------------------------------------------------------------

PortPool::PortPool(PortSystem& system, int indexFichierTrace)
    : system_(system), indexFichierTrace_(indexFichierTrace) {
  for (int n = 1; n <= kPortCount; ++n) {
    auto port = system_.createPort(n);
    const Text base = traceFileBase(n, indexFichierTrace_);
    port->setTracing(false, base + ".trc", kTraceFileSize);
    port->setLogging(false, base + ".log", kLogFileSize);
    slots_[static_cast<std::size_t>(n)].port = std::move(port);
  }
}

PortPool::~PortPool() {
  for (int n = 1; n <= kPortCount; ++n) {
    Slot& s = slots_[static_cast<std::size_t>(n)];
    s.holders.clear();
    (void)guarded(n, [](SerialPort& p) {
      p.setOnTriggerAvail({});
      if (p.isOpen()) p.close();
    });
  }
}

PortPool::Slot* PortPool::slot(int n) {
  if (n < 1 || n > kPortCount) return nullptr;
  return &slots_[static_cast<std::size_t>(n)];
}

const PortPool::Slot* PortPool::slot(int n) const {
  if (n < 1 || n > kPortCount) return nullptr;
  return &slots_[static_cast<std::size_t>(n)];
}

bool PortPool::exists(int n) const {
  if (n < 1 || n > kPortCount) return false;
  try {
    return system_.portExists(n);
  } catch (...) {
    return false;
  }
}

Text PortPool::deviceName(int n) const { return system_.deviceName(n); }

bool PortPool::isOpen(int n) const {
  const Slot* s = slot(n);
  return s != nullptr && s->port && s->port->isOpen();
}

Outcome PortPool::guarded(int n, const std::function<void(SerialPort&)>& action) {
  Slot* s = slot(n);
  if (s == nullptr || !s->port) return Outcome::failure(coreTr("PortPool", "Voie série inexistante"));
  try {
    action(*s->port);
    return Outcome::success();
  } catch (const SerialPortError& e) {
    return Outcome::failure(e.what());
  }
}

void PortPool::applyTrace(int n, bool on) {
  const Text base = traceFileBase(n, indexFichierTrace_);
  (void)guarded(n, [&](SerialPort& p) {
    p.setTracing(on, base + ".trc", kTraceFileSize);
    p.setLogging(on, base + ".log", kLogFileSize);
  });
}

// The holder's handler and line settings on the port; a closed port is opened.
void PortPool::apply(int n, const Holder& h) {
  Slot& s = *slot(n);
  s.port->setOnTriggerAvail(h.handler);
  if (s.lineSet && s.line == h.line) return;
  s.line = h.line;
  s.lineSet = true;
  (void)guarded(n, [&h](SerialPort& port) {
    port.setBaud(h.line.baud);
    port.setDataBits(h.line.dataBits);
    port.setStopBits(h.line.stopBits);
    port.setParity(h.line.parity);
    port.setFlowControl(h.line.rtsCts, h.line.xonXoff);
  });
}

bool PortPool::traceOf(const Holder& h) const {
  return h.trace == LeaseTrace::bySwitch ? trace_ : h.trace == LeaseTrace::on;
}

PortLease PortPool::lease(int n, const LineSettings& line, SerialPort::DataAvailable handler, LeaseTrace trace) {
  PortLease result;
  Slot* s = slot(n);
  if (s == nullptr || !s->port) {
    result.outcome_ = Outcome::failure(coreTr("PortPool", "Voie série inexistante"));
    return result;
  }
  const Holder holder{nextId_++, line, std::move(handler), trace};
  apply(n, holder);
  Outcome opened = guarded(n, [](SerialPort& p) {
    if (!p.isOpen()) p.open();
  });
  if (!opened) {
    // The holders before keep the port as they had it.
    if (!s->holders.empty()) apply(n, s->holders.back());
    else s->port->setOnTriggerAvail({});
    result.outcome_ = opened;
    return result;
  }
  applyTrace(n, traceOf(holder));
  s->holders.push_back(holder);
  return PortLease(this, n, holder.id);
}

PortLease PortPool::nested(int n, std::uint64_t id, SerialPort::DataAvailable handler) {
  Slot* s = slot(n);
  const auto it = std::find_if(s->holders.begin(), s->holders.end(), [id](const Holder& h) { return h.id == id; });
  const LineSettings line = it != s->holders.end() ? it->line : LineSettings{};
  const LeaseTrace trace = it != s->holders.end() ? it->trace : LeaseTrace::bySwitch;
  return lease(n, line, std::move(handler), trace);
}

void PortPool::giveBack(int n, std::uint64_t id) {
  Slot* s = slot(n);
  if (s == nullptr) return;
  auto& holders = s->holders;
  const auto it = std::find_if(holders.begin(), holders.end(), [id](const Holder& h) { return h.id == id; });
  if (it == holders.end()) return;
  const bool inForce = std::next(it) == holders.end();
  const bool traced = traceOf(*it);
  holders.erase(it);
  if (!holders.empty()) {
    if (!inForce) return;
    apply(n, holders.back());
    if (traced != traceOf(holders.back())) applyTrace(n, traceOf(holders.back()));
    return;
  }
  // Nobody holds the port: its trace and log written out, then closed.
  s->port->setOnTriggerAvail({});
  applyTrace(n, false);
  (void)guarded(n, [](SerialPort& p) {
    if (p.isOpen()) p.close();
  });
}

void PortPool::setTrace(bool on) {
  trace_ = on;
  for (int n = 1; n <= kPortCount; ++n) {
    const Slot& s = slots_[static_cast<std::size_t>(n)];
    if (!s.port || !s.port->isOpen()) continue;
    applyTrace(n, s.holders.empty() ? on : traceOf(s.holders.back()));
  }
}

}  // namespace acq
