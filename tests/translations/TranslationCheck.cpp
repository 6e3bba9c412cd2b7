// Fails when a text of the program has no English translation: lupdate reads
// the sources into a copy of the translation file, and every message left
// unfinished, emptied or vanished (no longer in the sources) is listed with
// the command that brings the file up to date.
//   translation_check LUPDATE TS_FILE SOURCE_FOLDER... -- LUPDATE_OPTION...
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

struct Message {
  QString context;
  QString source;
  QString type;  // "unfinished", "vanished", "obsolete" or empty
  QString translation;
};

QList<Message> readMessages(const QString& path, QString* error) {
  QFile file(path);
  QList<Message> messages;
  if (!file.open(QIODevice::ReadOnly)) {
    *error = "cannot read " + path;
    return messages;
  }
  QXmlStreamReader xml(&file);
  QString context;
  Message m;
  while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"name") context = xml.readElementText();
    else if (xml.name() == u"message") m = Message{context, {}, {}, {}};
    // A control character is a <byte value="xd"/> inside the text.
    else if (xml.name() == u"source") m.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    else if (xml.name() == u"translation") {
      m.type = xml.attributes().value("type").toString();
      m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      messages << m;
    }
  }
  if (xml.hasError()) *error = path + ": " + xml.errorString();
  return messages;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const qsizetype separator = args.indexOf("--");
  if (args.size() < 3 || separator < 3) {
    QTextStream(stderr) << "usage: translation_check LUPDATE TS_FILE SOURCE_FOLDER... -- LUPDATE_OPTION...\n";
    return 2;
  }
  const QString lupdate = args[0];
  const QString ts = args[1];
  const QStringList folders = args.mid(2, separator - 2);
  QStringList options = args.mid(separator + 1);
  options.removeAll("-no-obsolete");  // the copy keeps vanished texts, to list them

  QTemporaryDir dir;
  const QString copy = dir.filePath(QFileInfo(ts).fileName());
  if (!dir.isValid() || !QFile::copy(ts, copy)) {
    QTextStream(stderr) << "cannot copy " << ts << '\n';
    return 2;
  }
  QProcess run;
  run.setProcessChannelMode(QProcess::ForwardedChannels);
  run.start(lupdate, options + folders + QStringList{"-ts", copy});
  if (!run.waitForFinished(300000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
    QTextStream(stderr) << "lupdate failed: " << lupdate << '\n';
    return 2;
  }
  QString error;
  const QList<Message> messages = readMessages(copy, &error);
  if (!error.isEmpty() || messages.isEmpty()) {
    QTextStream(stderr) << (error.isEmpty() ? "no message in " + copy : error) << '\n';
    return 2;
  }
  QStringList problems;
  for (const Message& m : messages) {
    QString why;
    if (m.type == "vanished" || m.type == "obsolete") why = "no longer in the sources";
    else if (m.type == "unfinished") why = "no English translation";
    else if (m.translation.trimmed().isEmpty()) why = "empty translation";
    if (!why.isEmpty()) problems << QString("  [%1] \"%2\": %3").arg(m.context, m.source, why);
  }
  QTextStream out(stdout);
  if (problems.isEmpty()) {
    out << messages.size() << " texts, each with its English translation\n";
    return 0;
  }
  out << problems.size() << " of " << messages.size() << " texts of " << QDir::toNativeSeparators(ts)
      << " are not up to date:\n"
      << problems.join('\n') << "\n"
      << "Bring the file up to date with\n"
      << "    cmake --build build --target update_translations\n"
      << "then write the English of each text in its <translation> element (and remove type=\"unfinished\"),\n"
      << "(a text editor or Qt Linguist).\n";
  return 1;
}
