// acquilab-open: the desktop's way into the running program. It sends
// "FILE|LOAD(<absolute path>)" for a configuration file, or any macro, to the
// program's link (topic "ServeurDDE"), starting the program first when nothing
// answers. Exit status: 0 accepted, 1 refused, 2 nothing reached, 3 bad command line.
#include "platform/Cp1252.h"
#include "platform/LocalLink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace acq;

namespace {

constexpr int kAccepted = 0, kRefused = 1, kUnreached = 2, kUsageError = 3;
constexpr int kStartTimeoutMs = 20000;
constexpr int kPollIntervalMs = 100;

struct OpenOptions {
  QString file;
  std::optional<QString> macro;
  Text service;      // empty: the program's executable name up to its first "."
  QString program;  // empty: acquilab64 next to this launcher
};

void say(const QString& message) { std::fprintf(stderr, "acquilab-open : %s\n", qPrintable(message)); }

const char* const kUsage =
    "Usage : acquilab-open [--service NOM] [--program CHEMIN] FICHIER.rs2\n"
    "        acquilab-open [--service NOM] [--program CHEMIN] --macro TEXTE\n";

std::optional<OpenOptions> parseArguments(const QStringList& args) {
  OpenOptions options;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == QLatin1String("--macro") && hasValue) {
      options.macro = args[++i];
    } else if (arg == QLatin1String("--service") && hasValue) {
      options.service = args[++i].toStdString();
    } else if (arg == QLatin1String("--program") && hasValue) {
      options.program = args[++i];
    } else if (!arg.startsWith(QLatin1String("--")) && options.file.isEmpty()) {
      options.file = arg;
    } else {
      return std::nullopt;
    }
  }
  if (options.file.isEmpty() == !options.macro.has_value()) return std::nullopt;
  if (options.service.empty()) {
    const QString program = options.program.isEmpty() ? QStringLiteral("acquilab64") : options.program;
    options.service = QFileInfo(program).fileName().section(QLatin1Char('.'), 0, 0).toStdString();
  }
  return options;
}

// The macro to send, in Windows-1252; nothing (after saying why) when the
// text cannot travel as one macro line.
std::optional<ByteString> macroFor(const OpenOptions& options) {
  QString text = options.macro.value_or(QString());
  if (!options.macro) {
    const QString path = QFileInfo(options.file).absoluteFilePath();
    // The program reads the path up to the first ")", on one line.
    if (path.contains(QLatin1Char(')'))) {
      say(QStringLiteral("le chemin « %1 » contient une parenthèse fermante et ne peut pas être transmis")
              .arg(path));
      return std::nullopt;
    }
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'))) {
      say(QStringLiteral("le chemin « %1 » contient un saut de ligne et ne peut pas être transmis").arg(path));
      return std::nullopt;
    }
    // The program refuses a file name holding a control character.
    if (std::any_of(path.begin(), path.end(), [](QChar c) { return c.category() == QChar::Other_Control; })) {
      say(QStringLiteral("le chemin « %1 » contient un caractère de contrôle et ne peut pas être transmis").arg(path));
      return std::nullopt;
    }
    text = QStringLiteral("FILE|LOAD(%1)").arg(path);
  }
  const Text utf8 = text.toStdString();
  const ByteString macro = cp1252::encode(utf8);
  if (cp1252::decode(macro) != utf8) {
    say(QStringLiteral("« %1 » contient un caractère que la liaison ne peut pas transmettre").arg(text));
    return std::nullopt;
  }
  return macro;
}

void pause(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Starts the program on its own and waits for its link; false when it cannot
// be started or its link does not come in time.
bool startProgram(const OpenOptions& options) {
  const QString program = options.program.isEmpty()
                              ? QCoreApplication::applicationDirPath() + QStringLiteral("/acquilab64")
                              : options.program;
  if (!QProcess::startDetached(program, {})) {
    say(QStringLiteral("impossible de lancer %1").arg(program));
    return false;
  }
  const QDeadlineTimer deadline(kStartTimeoutMs);
  while (!linkServiceRunning(options.service)) {
    if (deadline.hasExpired()) {
      say(QStringLiteral("%1 ne répond pas").arg(QString::fromStdString(options.service)));
      return false;
    }
    pause(kPollIntervalMs);
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const std::optional<OpenOptions> options = parseArguments(QCoreApplication::arguments());
  if (!options) {
    std::fputs(kUsage, stderr);
    return kUsageError;
  }
  const std::optional<ByteString> macro = macroFor(*options);
  if (!macro) return kUsageError;
  // Without a private folder for the link, nothing can be reached, not even a
  // program started now.
  if (const Text why = linkUnavailableReason(options->service); !why.empty()) {
    say(QStringLiteral("liaison impossible : %1").arg(QString::fromStdString(why)));
    return kUnreached;
  }

  LinkResult result = linkExecute(options->service, "ServeurDDE", "", *macro);
  if (result == LinkResult::NoServer) {
    if (!startProgram(*options)) return kUnreached;
    result = linkExecute(options->service, "ServeurDDE", "", *macro);
  }
  switch (result) {
    case LinkResult::Accepted:
      return kAccepted;
    case LinkResult::Refused:
      say(QStringLiteral("ordre refusé"));
      return kRefused;
    case LinkResult::NoServer:
      break;
  }
  return kUnreached;
}
