// analysis-peer on a real X display: the clipboard text this process holds when
// it sends "CLIP|LOAD" reaches the peer's log byte for byte, although this
// process is still waiting for the answer when the peer gets the macro.
#include "PeerLog.h"

#include "platform/LocalLink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using acq::LinkResult;

class AnalysisPeerClipboardTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QProcess peer_;

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X display (xvfb-run)");
  }

  void cleanup() {
    if (peer_.state() != QProcess::NotRunning) {
      peer_.terminate();
      if (!peer_.waitForFinished(10000)) peer_.kill();
    }
  }

  void clipboardTextReachesThePeer() {
    const QString log = dir_.filePath("peer.log");
    peer_.start(QStringLiteral(ANALYSIS_PEER), {"--service", "Curvalis", "--log", log});
    QVERIFY(peer_.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(acq::linkServiceRunning("Curvalis"), 10000);

    const QString text = QStringLiteral("/opt/acquilab/acquilab64\r\n\r\nt\tG\r\ns\tµS/cm\r\n0\t1.2E-06\r\n");
    QGuiApplication::clipboard()->setText(text);
    QCOMPARE(acq::linkExecute("Curvalis", "ServeurDDE", "ServeurItem", "CLIP|LOAD"), LinkResult::Accepted);
    QTRY_COMPARE_WITH_TIMEOUT(readPeerLog(log).size(), 1u, 10000);
    const PeerLogRecord record = readPeerLog(log)[0];
    QCOMPARE(record.verdict, QByteArray("OK"));
    QCOMPARE(record.macro, QByteArray("CLIP|LOAD"));
    QVERIFY(record.clipboard);
    QCOMPARE(*record.clipboard, text.toUtf8());
  }
};

QTEST_MAIN(AnalysisPeerClipboardTest)
#include "AnalysisPeerClipboardTest.moc"
