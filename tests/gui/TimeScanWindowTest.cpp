// Time scans in the main window as a teacher runs them: an instrument that
// stops answering for a few seconds pauses the run (said on screen) and leaves
// a gap in the curve; a period of half a second, where the instruments allow
// it, is typed in the period field and gives points, files and texts in tenths.
#include "MainWindowBench.h"
#include "ReplyBuilder.h"
#include "TypedEntry.h"
#include "plot/CouleurVoie.h"
#include "plot/PlotBox.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

using namespace acq;
using acq::testing::typeInto;

namespace {

int pixelsOfChannel(const QImage& image, const QRect& r, int voie) {
  int n = 0;
  const QRgb c = CouleurVoie[static_cast<std::size_t>(voie)] & 0xFFFFFFu;
  for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), image.height() - 1); ++y)
    for (int x = std::max(r.left(), 0); x <= std::min(r.right(), image.width() - 1); ++x)
      n += (image.pixel(x, y) & 0xFFFFFFu) == c;
  return n;
}


QString readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

}  // namespace

class TimeScanWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(bench_.start()); }
  void cleanupTestCase() { bench_.stop(); }
  void init() { bench_.make(); }
  void cleanup() { bench_.reset(); }

  // The meter on the pseudo-terminal answers, falls silent for about four
  // periods, then answers again: no point is taken meanwhile (none is
  // invented), the window says the whole run is paused, and the curve is
  // not drawn across the outage.
  void anOutageLeavesAGapAndIsSaid() {
    TCinetiqueMain& w = *bench_.window;
    w.setAppareils({bench_.muet()}, maTemps);
    w.engine().setTimeBase({1000, 30, w.engine().timeBase().DeltatMinMs});
    w.engine().showTimeBase();
    const ReplyBuilder reponse(*bench_.muet());
    const QByteArray octets = QByteArray::fromStdString(reponse.build(150).bytes);
    const int demande = static_cast<int>(reponse.request().size());
    auto repondre = [&](int ms, bool parle) {
      const QDeadlineTimer fin(ms);
      while (!fin.hasExpired())
        if (!bench_.silent.read(demande, 50).isEmpty() && parle) bench_.silent.write(octets);
    };
    repondre(2500, true);
    QTRY_VERIFY_WITH_TIMEOUT(w.button(MainCommand::EnregistreBtn)->isEnabled(), 5000);
    QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
    repondre(4300, true);
    const int avant = w.store().NbrePoints;
    QVERIFY2(avant >= 4, qPrintable(QString::number(avant)));
    repondre(4500, false);
    QCOMPARE(w.store().NbrePoints, avant);
    QCOMPARE(w.StatusPanels[1]->text(), QString("Toutes les voies en pause : E"));
    QCOMPARE(w.StatusPanels[1]->toolTip(), w.StatusPanels[1]->text());  // whole, where the panel is narrow
    const QTime horloge = QTime::fromString(w.PanelDuree->text(), "hh:mm:ss");
    QVERIFY2(horloge.isValid() && horloge.second() >= 8, qPrintable(w.PanelDuree->text()));  // the clock runs on
    MainWindowBench::shot("balayage-en-pause");
    repondre(4300, true);
    QVERIFY2(w.store().NbrePoints >= avant + 3, qPrintable(QString::number(w.store().NbrePoints)));
    QTest::mouseClick(w.button(MainCommand::StopBtn), Qt::LeftButton);
    QCOMPARE(w.StatusPanels[1]->text(), QString());

    const auto& x = w.store().mondeX.valeur;
    const auto& y = w.store().mondeY[0].valeur;
    const auto b = static_cast<std::size_t>(avant - 1);
    QVERIFY2(x[b + 1] - x[b] >= 3, qPrintable(QString("%1 then %2").arg(x[b]).arg(x[b + 1])));
    w.repaintPlot();
    const QImage image = w.Oscillo->grab().toImage();
    auto entre = [&](std::size_t i) {
      std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      w.graphe().WindowXY(x[i], y[i], x0, y0, 0);
      w.graphe().WindowXY(x[i + 1], y[i + 1], x1, y1, 0);
      const int d = w.graphe().dimPoint + 1;
      return QRect(QPoint(x0 + d, std::min(y0, y1) - 2), QPoint(x1 - d, std::max(y0, y1) + 2));
    };
    QVERIFY2(pixelsOfChannel(image, entre(b - 1), 0) > 0, "consecutive points are joined");
    QCOMPARE(pixelsOfChannel(image, entre(b), 0), 0);
    QVERIFY(!entre(b).isEmpty());
    if (!qEnvironmentVariableIsEmpty("ACQUILAB_SHOT_DIR"))
      QVERIFY(w.grab().save(qEnvironmentVariable("ACQUILAB_SHOT_DIR") + "/courbe-interrompue.png"));
  }

  // Half a second, typed in the main window's period field with instruments
  // that answer within 50 ms: N follows, points come every half second, and
  // the configuration and data files hold tenths.
  void halfASecondPeriod() {
    TCinetiqueMain& w = *bench_.window;
    Tappareil* pH = bench_.pH();
    const std::int32_t delai = pH->Delai;
    pH->Delai = 50;
    w.setAppareils({pH}, maTemps);
    pH->Delai = delai;
    QCOMPARE(w.DeltatSE->minimumMs(), 100);
    typeInto(w.DeltatSE->findChild<QLineEdit*>(), "0.5");
    QCOMPARE(w.engine().timeBase().DeltatMs, 500);
    typeInto(w.DureeEdit, "10 s");
    QTest::keyClick(w.DureeEdit, Qt::Key_Return);
    QCOMPARE(w.NombreLabel->text(), QString("N=20"));
    QCOMPARE(w.DeltatSE->text(), QString("0.5"));

    QTRY_VERIFY_WITH_TIMEOUT(w.button(MainCommand::EnregistreBtn)->isEnabled(), 10000);
    QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
    QCOMPARE(w.engine().pollingTimer().interval(), 500);
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= 8, 15000);
    QTest::mouseClick(w.button(MainCommand::StopBtn), Qt::LeftButton);
    MainWindowBench::shot("demi-seconde");
    const int n = w.store().NbrePoints;
    for (int k = 1; k < n; ++k) {
      const double t = w.store().mondeX.valeur[static_cast<std::size_t>(k)];
      QVERIFY2(t >= 0.5 * k && t <= 0.5 * k + 0.3, qPrintable(QString("point %1 at %2 s").arg(k).arg(t)));
      QCOMPARE(std::nearbyint(t * 10) / 10, t);  // tenths
    }

    const QString config = bench_.dir.filePath("demi-seconde.rs2");
    w.SauveConfig(config.toStdString());
    QVERIFY2(readAll(config).contains(QRegularExpression("^Deltat=0\\.5\\r?$", QRegularExpression::MultilineOption)),
             qPrintable(readAll(config)));
    const QString donnees = bench_.dir.filePath("demi-seconde.txt");
    QVERIFY(w.enregistreFichier(donnees.toStdString()));
    QVERIFY2(readAll(donnees).contains(QRegularExpression("^0\\.5\\t", QRegularExpression::MultilineOption)),
             qPrintable(readAll(donnees)));
  }

 private:
  MainWindowBench bench_;
};

QTEST_MAIN(TimeScanWindowTest)
#include "TimeScanWindowTest.moc"
