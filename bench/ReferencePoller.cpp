// The minimal poller: raw descriptors, write(), poll() and read(), the reply
// framing of the instruments (when a reply is complete) and nothing else.
#include "ReferencePoller.h"

#include "instruments/ReplyFraming.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace acq::bench {

namespace {

double monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long threadSwitches() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_nvcsw + u.ru_nivcsw;
}

bool asks(const Tappareil& a) { return !a.EnvoiDirect && !a.Demande.empty(); }

}  // namespace

ReferencePoller::~ReferencePoller() {
  for (Port& p : ports_)
    if (p.fd >= 0) ::close(p.fd);
}

bool ReferencePoller::open(const std::vector<std::string>& paths, const std::vector<const Tappareil*>& devices) {
  for (std::size_t i = 0; i < paths.size() && i < devices.size(); ++i) {
    const int fd = ::open(paths[i].c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(fd, TCSANOW, &t);
    }
    ports_.push_back({fd, devices[i], {}, false});
  }
  return ports_.size() == paths.size();
}

void ReferencePoller::drain(Port& p) {
  char buffer[512];
  ssize_t n = 0;
  while (++calls_, (n = ::read(p.fd, buffer, sizeof buffer)) > 0)
    if (p.awaited) appendReceived(p.received, std::string_view(buffer, static_cast<std::size_t>(n)), *p.device);
}

void ReferencePoller::ask(Port& p, ReferenceFigures& f) {
  p.awaited = false;
  drain(p);  // what came before the request is not its reply
  p.received.clear();
  p.awaited = true;
  const ByteString& demande = p.device->Demande;
  ++calls_;
  if (::write(p.fd, demande.data(), demande.size()) == static_cast<ssize_t>(demande.size())) ++f.requests;
}

// Handles the descriptors until every awaited reply is complete (true, the
// time of the last in `lastMs`) or the deadline passes; `idle`: until the
// deadline whatever comes (what the instruments send on their own is read).
bool ReferencePoller::waitReplies(double deadlineMs, double& lastMs, bool idle) {
  std::vector<pollfd> fds;
  for (const Port& p : ports_) fds.push_back({p.fd, POLLIN, 0});
  for (;;) {
    bool tous = true;
    for (const Port& p : ports_) tous = tous && !p.awaited;
    if (tous && !idle) return true;
    const double reste = deadlineMs - monotonicMs();
    if (reste <= 0) return tous;
    if (::poll(fds.data(), fds.size(), static_cast<int>(reste) + 1) < 0 && errno != EINTR) return false;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      Port& p = ports_[i];
      drain(p);
      if (p.awaited && replyComplete(p.received, *p.device)) {
        p.awaited = false;
        lastMs = monotonicMs();
      }
    }
  }
}

ReferenceFigures ReferencePoller::run(int cycles, int periodMs, bool sideBySide) {
  ReferenceFigures f;
  const double cpu0 = threadCpuSeconds();
  const long wake0 = threadSwitches();
  const long calls0 = calls_;
  const double start = monotonicMs() + periodMs;
  double last = start;
  // Until the first cycle, only what the instruments send on their own.
  (void)waitReplies(start, last, true);
  for (int k = 0; k < cycles; ++k) {
    const double prevu = start + static_cast<double>(k) * periodMs;
    const double fin = prevu + periodMs;
    (void)waitReplies(prevu, last, true);
    last = prevu;
    bool complet = true;
    if (sideBySide) {
      for (Port& p : ports_)
        if (asks(*p.device)) ask(p, f);
      complet = waitReplies(fin, last, false);
    } else {
      for (Port& p : ports_) {
        if (!asks(*p.device)) continue;
        ask(p, f);
        complet = complet && waitReplies(fin, last, false);
      }
    }
    if (complet)
      f.lagMs.push_back(last - prevu);
    else
      ++f.lostCycles;
    for (Port& p : ports_) p.awaited = false;
  }
  (void)waitReplies(start + static_cast<double>(cycles) * periodMs, last, true);
  f.seconds = (monotonicMs() - start + periodMs) / 1000;
  f.cpuSeconds = threadCpuSeconds() - cpu0;
  f.wakeups = threadSwitches() - wake0;
  f.calls = calls_ - calls0;
  return f;
}

}  // namespace acq::bench
