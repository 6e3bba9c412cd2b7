// acquilab-cli run on the benchmark's instruments: its configuration and
// device file written, its cost read from the schedstat, status and io of
// each of its threads in /proc.
#include "HeadlessCost.h"

#include "instruments/BuiltinCatalogue.h"
#include "platform/MemIniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <chrono>

namespace acq::bench {

namespace {

// Totals summed over all of the runner's threads at one instant; a window's figures are the
// difference of two samples.
struct Sample {
  double cpuSeconds = 0;
  long switches = 0;
  long calls = 0;
};

// syscr + syscw of an io file of /proc.
long readWriteCalls(const QString& ioPath) {
  QFile io(ioPath);
  long calls = 0;
  // An io file that cannot be opened counts as zero calls.
  if (!io.open(QIODevice::ReadOnly)) return 0;
  // A line such as "syscr: 123" gives 123: the text after the colon, trimmed; toLong yields 0 on
  // text it cannot parse.
  for (const QByteArray& l : io.readAll().split('\n'))
    if (l.startsWith("syscr:") || l.startsWith("syscw:")) calls += l.mid(l.indexOf(':') + 1).trimmed().toLong();
  return calls;
}

// The processor time of every thread (the first field of its schedstat, in
// nanoseconds: the clock ticks of /proc/<pid>/stat are 10 ms, too coarse for
// a runner that works a few milliseconds a second) and its context switches.
Sample sample(qint64 pid) {
  Sample s;
  // Only the threads listed at the moment of the sample are counted.
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile schedstat(tasks.filePath(t) + QStringLiteral("/schedstat"));
    // The first field is in nanoseconds, so "2500000000 ..." adds 2.5 s.
    if (schedstat.open(QIODevice::ReadOnly)) s.cpuSeconds += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
    s.calls += readWriteCalls(tasks.filePath(t) + QStringLiteral("/io"));
    QFile status(tasks.filePath(t) + QStringLiteral("/status"));
    // Processor time and calls are already added when status cannot be opened; only the switches
    // are skipped.
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& l : status.readAll().split('\n'))
      if (l.startsWith("voluntary_ctxt_switches:") || l.startsWith("nonvoluntary_ctxt_switches:"))
        s.switches += l.mid(l.indexOf(':') + 1).trimmed().toLong();
  }
  return s;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // True only when the file was opened, truncated and every byte was written.
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace

long threadReadWriteCalls() { return readWriteCalls(QStringLiteral("/proc/thread-self/io")); }

HeadlessFigures measureHeadless(const QString& cli, const std::map<int, std::string>& ports,
                                const std::vector<Tappareil*>& devices, int delaiMs, int periodS,
                                const QString& dir, int seconds, int windows,
                                const std::function<void(int)>& during) {
  HeadlessFigures h;
  MemIniFile ini;
  // The built-in catalogue is the base; each benchmark device then gets its Delai set to delaiMs.
  ini.setBytes(builtinCatalogue());
  // Duree is seconds * 4 + 60, so the runner outlasts the windows: seconds = 30 gives 180.
  QByteArray config = "[Acquisition]\r\nDeltat=" + QByteArray::number(periodS) + "\r\nDuree=" +
                      QByteArray::number(seconds * 4 + 60) + "\r\nNvoies=" + QByteArray::number(devices.size()) +
                      "\r\nMode=0\r\n";
  for (std::size_t i = 0; i < devices.size(); ++i) {
    ini.writeInteger(devices[i]->NomAppareil, "Delai", delaiMs);
    // Device i is channel Nomi on COMi+1: device 0 writes Nom0 and COM1=1.
    config += "Nom" + QByteArray::number(i) + "=" + QByteArray::fromStdString(devices[i]->NomAppareil) + "\r\nCOM" +
              QByteArray::number(i) + "=" + QByteArray::number(i + 1) + "\r\n";
  }
  config += "[Balayage]\r\nBeep=0\r\nAbscisse=0\r\n";
  const QString iniPath = dir + "/bench.ini", configPath = dir + "/bench.rs2", out = dir + "/bench-cli.txt";
  if (!writeFile(iniPath, QByteArray::fromStdString(ini.toBytes())) || !writeFile(configPath, config)) {
    h.error = "cannot write the runner's files in " + dir.toStdString();
    return h;
  }
  QStringList args{"run", "--config", configPath, "--ini", iniPath, "--out", out};
  // Each map entry (n, path) becomes "--port n=path", telling the runner which device path stands
  // for COMn.
  for (const auto& [n, path] : ports) args << "--port" << QString::number(n) + "=" + QString::fromStdString(path);
  QProcess run;
  run.setProcessChannelMode(QProcess::ForwardedChannels);
  run.setWorkingDirectory(dir);
  run.start(cli, args);
  if (!run.waitForStarted(10000)) {
    h.error = "acquilab-cli did not start: " + cli.toStdString();
    return h;
  }
  // The runner is given 3 s to fail: if it has already exited by then, that is an error, and
  // otherwise the same 3 s serve as the warm-up before the first window.
  if (run.waitForFinished(3000)) {
    h.error = "acquilab-cli ended at once";
    return h;
  }
  // The loop stops early if the runner exits, leaving fewer windows than asked.
  for (int i = 0; i < windows && run.state() == QProcess::Running; ++i) {
    const Sample a = sample(run.processId());
    const auto t0 = std::chrono::steady_clock::now();
    during(i);
    const Sample b = sample(run.processId());
    HeadlessWindow w;
    // Only the span of during(i) is timed; the two samples lie outside it.
    w.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    w.cpuSeconds = b.cpuSeconds - a.cpuSeconds;
    w.wakeups = b.switches - a.switches;
    w.calls = b.calls - a.calls;
    h.windows.push_back(w);
  }
  // The runner is stopped and given up to 20 s to exit before its data file is read.
  run.terminate();
  run.waitForFinished(20000);
  QFile data(out);
  // Counts newline characters; if the file cannot be read, dataLines stays 0.
  if (data.open(QIODevice::ReadOnly)) h.dataLines = static_cast<int>(data.readAll().count('\n'));
  // Set even when fewer windows than asked were measured.
  h.ok = true;
  return h;
}

}  // namespace acq::bench
