// Titrations run end to end as a teacher would run them without a window:
// `acquilab-cli run` with the demo's configuration (resources/demo/Dosage.rs2)
// drives instrument-sim's burette and the pH meter in its beaker, in real
// time, through pseudo-terminals. For each case the program prints the run
// time, the points, the points within 0.5 mL of each equivalence, the largest
// pH step between successive points, and the equivalences found beside the
// true ones; and the line the command printed at the end. The cases run side
// by side (each on its own ports); a run takes minutes.
//
//   titration_bench [--rule Dynamique|Courbe|both] [--cases strong,weak,diacid] [--seed N]
//
// "Dynamique" uses the built-in catalogue's burette (target change 0.2 pH);
// "Courbe" the same burette with the curve rule and the sensitivity it had
// before (0.01).
#include "platform/MemIniFile.h"
#include "titration/DynamicDosing.h"
#include "titration/EquivalenceFinder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Beaker {
  const char* name;
  std::vector<double> equivalences;  // mL, the true ones
};

const Beaker kBeakers[] = {{"strong", {10}}, {"weak", {10}}, {"diacid", {5, 10}}};

struct Run {
  std::string rule;
  const Beaker* beaker = nullptr;
  QString dir;
  std::unique_ptr<QProcess> sim;
  std::unique_ptr<QProcess> cli;
  QElapsedTimer clock;
  double seconds = 0;
  bool done = false;
};

// The catalogue for a rule: the shipped one, whose burette doses
// dynamically; for "Courbe" its burette section gets the curve rule back
// with the sensitivity of before.
bool writeCatalogue(const std::string& rule, const QString& path) {
  acq::MemIniFile ini;
  if (!ini.load(ACQUILAB_CATALOGUE)) return false;
  if (rule == "Courbe") {
    ini.writeString("BuretteRS232", "Dosage", "Courbe");
    ini.writeString("BuretteRS232", "sensibilite", "1E-2");
  }
  return static_cast<bool>(ini.save(path.toStdString()));
}

void start(Run& r, int seed) {
  const QString com3 = r.dir + "/com3";
  const QString com4 = r.dir + "/com4";
  r.sim = std::make_unique<QProcess>();
  r.sim->setProgram(INSTRUMENT_SIM);
  r.sim->setArguments({"--burette", "--link", com3, "--device", "Hanna pH 30x (pH)", "--value",
                       QString("chemistry:") + r.beaker->name, "--seed", QString::number(seed), "--link", com4});
  r.sim->setStandardOutputFile(r.dir + "/sim.log");
  r.sim->setStandardErrorFile(r.dir + "/sim.log");
  r.sim->start();
  for (int i = 0; i < 100 && !(QFileInfo::exists(com3) && QFileInfo::exists(com4)); ++i) QThread::msleep(100);
  r.cli = std::make_unique<QProcess>();
  r.cli->setProgram(ACQUILAB_CLI);
  r.cli->setArguments({"run", "--config", ACQUILAB_DEMO_DOSAGE, "--ini", r.dir + "/RS232.INI", "--port",
                       "3=" + com3, "--port", "4=" + com4, "--burette", "3", "--journal", r.dir + "/RS232.txt",
                       "--out", r.dir + "/dosage.txt"});
  r.cli->setStandardOutputFile(r.dir + "/out.log");
  r.cli->setStandardErrorFile(r.dir + "/err.log");
  r.clock.start();
  r.cli->start();
}

// The points of the data file: volume, pH (tab-separated, "." as mark,
// after two header lines).
void readPoints(const QString& path, std::vector<double>& volumes, std::vector<double>& ph) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return;
  int line = 0;
  while (!f.atEnd()) {
    const QList<QByteArray> cells = f.readLine().trimmed().split('\t');
    if (++line <= 2 || cells.size() < 2) continue;
    volumes.push_back(cells[0].toDouble());
    ph.push_back(cells[1].toDouble());
  }
}

void report(const Run& r) {
  std::vector<double> v, ph;
  readPoints(r.dir + "/dosage.txt", v, ph);
  std::string near;
  for (double e : r.beaker->equivalences) {
    const auto n = std::count_if(v.begin(), v.end(), [e](double x) { return std::fabs(x - e) <= 0.5; });
    near += (near.empty() ? "" : "/") + std::to_string(n);
  }
  double step = 0;
  for (std::size_t i = 1; i < ph.size(); ++i) step = std::max(step, std::fabs(ph[i] - ph[i - 1]));
  const auto found = acq::findEquivalences(v, ph, {.resolution = acq::smallestReadingStep(ph)});
  std::string eq;
  for (std::size_t i = 0; i < std::max(found.size(), r.beaker->equivalences.size()); ++i) {
    char b[64];
    const double f = i < found.size() ? found[i].volume : NAN;
    const double t = i < r.beaker->equivalences.size() ? r.beaker->equivalences[i] : NAN;
    std::snprintf(b, sizeof b, "%s%.3f/%.2f", eq.empty() ? "" : " ", f, t);
    eq += b;
  }
  QFile out(r.dir + "/out.log");
  QByteArray fin;
  if (out.open(QIODevice::ReadOnly))
    for (const QByteArray& l : out.readAll().split('\n'))
      if (l.startsWith("Fin du dosage")) fin = l;
  std::printf("%-10s %-7s %6.1f %6zu %7s %7.2f  %-22s %s\n", r.rule.c_str(), r.beaker->name, r.seconds / 60,
              v.size(), near.c_str(), step, eq.c_str(), fin.isEmpty() ? "-" : fin.constData());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<std::string> rules{"Dynamique"};
  std::vector<std::string> cases{"strong", "weak", "diacid"};
  int seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--rule") rules = v == "both" ? std::vector<std::string>{"Dynamique", "Courbe"} : std::vector<std::string>{v};
    else if (a == "--seed") seed = std::max(1, std::atoi(v.c_str()));
    else if (a == "--cases") {
      cases.clear();
      for (const QString& c : QString::fromStdString(v).split(',')) cases.push_back(c.toStdString());
    }
  }
  QTemporaryDir tmp;
  std::vector<std::unique_ptr<Run>> runs;
  for (const std::string& rule : rules)
    for (const Beaker& b : kBeakers) {
      if (std::find(cases.begin(), cases.end(), b.name) == cases.end()) continue;
      auto r = std::make_unique<Run>();
      r->rule = rule;
      r->beaker = &b;
      r->dir = tmp.path() + "/" + QString::fromStdString(rule) + "-" + b.name;
      QDir().mkpath(r->dir);
      if (!writeCatalogue(rule, r->dir + "/RS232.INI")) {
        std::fprintf(stderr, "titration_bench: catalogue %s unreadable\n", ACQUILAB_CATALOGUE);
        return 2;
      }
      start(*r, seed);
      runs.push_back(std::move(r));
    }
  std::printf("Titrations through acquilab-cli run and instrument-sim (real time, seed %d), side by side.\n"
              "near: points within 0.5 mL of (each) equivalence; step: largest pH change between points;\n"
              "equivalence: found/true, mL.\n\n", seed);
  std::printf("%-10s %-7s %6s %6s %7s %7s  %-22s %s\n", "rule", "beaker", "min", "points", "near", "step",
              "equivalence", "acquilab-cli says");
  std::fflush(stdout);
  // Each run's time is taken when its command ends.
  for (bool running = true; running;) {
    running = false;
    for (auto& r : runs) {
      if (r->done) continue;
      if (r->cli->state() == QProcess::NotRunning || r->cli->waitForFinished(100)) {
        r->seconds = static_cast<double>(r->clock.elapsed()) / 1000;
        r->done = true;
      } else {
        running = true;
      }
    }
  }
  for (auto& r : runs) {
    r->sim->terminate();
    r->sim->waitForFinished(5000);
    report(*r);
  }
  return 0;
}
