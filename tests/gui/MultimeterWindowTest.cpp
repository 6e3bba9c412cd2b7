// "Multimètre" as a class uses it, and the empty window: the view keeps the
// window's size (it used to grow without end), shows every channel's value,
// name and unit in digits sized to the room it has, follows the readings,
// greys an old value and says "Pas de réponse" on the tile of an instrument
// that does not answer; a tile opens its channel's settings. Before any
// channel the plot says what to do.
#include "MainWindowBench.h"
#include "BoxAnswerer.h"
#include "acquisition/ChannelPanel.h"
#include "acquisition/MultimeterView.h"
#include "dialogs/TCfgAppDlg.h"
#include "plot/CouleurVoie.h"
#include "plot/PlotBox.h"
#include "ReplyBuilder.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

using namespace acq;

namespace {

// The pixels of `image` in the channel colour of `voie`.
int pixelsOfChannel(const QImage& image, int voie) {
  int n = 0;
  const QRgb c = CouleurVoie[static_cast<std::size_t>(voie)] & 0xFFFFFFu;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFFu) == c;
  return n;
}

// The part of a grabbed `image` under the widget rectangle `r` (the image has
// the screen's device pixels, the rectangle the widget's own).
QImage zone(const QImage& image, const QRect& r) {
  const qreal k = image.devicePixelRatio();
  return image.copy(QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k).toRect());
}

}  // namespace

class MultimeterWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(bench_.start()); }
  void cleanupTestCase() { bench_.stop(); }
  void init() { bench_.make(); }
  void cleanup() { bench_.reset(); }

  void keepsTheWindowsSize_data() {
    QTest::addColumn<int>("voies");
    QTest::newRow("one channel") << 1;
    QTest::newRow("two channels") << 2;
  }

  // The window kept its size through several readings with the view down,
  // the values are on screen, and it comes back as it was.
  void keepsTheWindowsSize() {
    QFETCH(int, voies);
    TCinetiqueMain& w = *bench_.window;
    std::vector<Tappareil*> appareils = {bench_.pH(), bench_.spectro()};
    appareils.resize(static_cast<std::size_t>(voies));
    w.setAppareils(appareils, maTemps);
    QTRY_COMPARE_WITH_TIMEOUT(w.groupBoxs[0]->labelWidget()->text(), QString("pH=4.01 "), 10000);
    const QSize avant = w.size();
    QToolButton* multi = w.button(MainCommand::PleinEcranBtn);
    multi->click();
    QVERIFY(multi->isChecked());
    // Two more readings of every channel with the view down.
    for (int k = 0; k < 2; ++k) {
      for (int i = 0; i < voies; ++i) w.groupBoxs[static_cast<std::size_t>(i)]->labelWidget()->clear();
      for (int i = 0; i < voies; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(!w.groupBoxs[static_cast<std::size_t>(i)]->labelWidget()->text().isEmpty(), 10000);
      QCoreApplication::processEvents();  // what the readings posted (layouts, resizes)
      QCOMPARE(w.size(), avant);
    }
    QVERIFY(!w.Oscillo->isVisible() && !w.PanelGrid->isVisible() && !w.PanelDuree->isVisible());
    QVERIFY(!w.XUpDown->isVisible());
    auto* vue = w.findChild<MultimeterView*>("Multimetre");
    QVERIFY(vue != nullptr && vue->isVisible());
    QCOMPARE(static_cast<int>(vue->tiles().size()), voies);
    QCOMPARE(vue->tiles()[0].valeur, QString("4.01"));
    QVERIFY2(vue->width() > w.width() * 3 / 4, "the tiles take the place of the plot, the grid and the panels");

    multi->click();
    QTRY_VERIFY(w.Oscillo->isVisible());
    QVERIFY(w.PanelGrid->isVisible() && w.PanelVoies->isVisible() && !vue->isVisible());
    QCOMPARE(w.groupBoxs[0]->height(), 60);
    QCOMPARE(w.PanelVoies->width(), 210);
    QCOMPARE(w.size(), avant);
  }

  // Value, name and unit of each channel, in the channel's colour and in
  // digits as large as the tile allows; the ramp of the spectrophotometer
  // goes on in its tile.
  void tilesShowEachChannelLarge() {
    TCinetiqueMain& w = *bench_.window;
    w.setAppareils({bench_.pH(), bench_.spectro()}, maTemps);
    w.button(MainCommand::PleinEcranBtn)->click();
    auto* vue = w.findChild<MultimeterView*>("Multimetre");
    QVERIFY(vue != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(vue->tiles().at(0).valeur, QString("4.01"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(vue->tiles().at(1).valeur.startsWith("0."), 10000);
    const MultimeterTile pH = vue->tiles()[0];
    QCOMPARE(pH.symbole, QString("pH"));
    QCOMPARE(pH.nom, QString("Hanna pH 30x (pH)"));
    QCOMPARE(pH.etat, EtatVoie::aJour);
    QCOMPARE(vue->tiles()[1].symbole, QString("A"));
    // Two channels stacked: each value is drawn at least a sixth of the
    // view's height high, and within its tile.
    for (int i = 0; i < 2; ++i) {
      QVERIFY2(vue->valuePixelSize(i) >= vue->height() / 6, qPrintable(QString::number(vue->valuePixelSize(i))));
      QVERIFY(vue->rect().contains(vue->tileRect(i)));
    }
    QVERIFY(!vue->tileRect(0).intersects(vue->tileRect(1)));
    const QImage image = vue->grab().toImage();
    QVERIFY2(pixelsOfChannel(zone(image, vue->valueRect(0)), 0) > 2000, "channel 0's digits in its colour");
    QVERIFY2(pixelsOfChannel(zone(image, vue->valueRect(1)), 1) > 1000, "channel 1's digits in its colour");

    const QString avant = vue->tiles()[1].valeur;
    QTRY_VERIFY_WITH_TIMEOUT(vue->tiles().at(1).valeur != avant, 10000);
    MainWindowBench::shot("multimetre");

    // The same two channels in the normal view, during a time scan.
    w.button(MainCommand::PleinEcranBtn)->click();
    QTest::mouseClick(w.button(MainCommand::EnregistreBtn), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.store().NbrePoints >= 6, 15000);
    MainWindowBench::shot("fenetre");
    w.engine().stop();
  }

  void silentInstrumentIsShownOnItsTile_data() {
    QTest::addColumn<bool>("muetEnPremier");
    QTest::newRow("silent second, never answered") << false;
    QTest::newRow("silent first, after one answer") << true;
  }

  // A channel whose instrument does not answer: its tile says "Pas de
  // réponse" and greys what it showed; the other channel, on its own port,
  // is still asked side by side and stays up to date, before or after it.
  void silentInstrumentIsShownOnItsTile() {
    QFETCH(bool, muetEnPremier);
    TCinetiqueMain& w = *bench_.window;
    const int muet = muetEnPremier ? 0 : 1;
    const int autre = 1 - muet;
    w.setAppareils(muetEnPremier ? std::vector<Tappareil*>{bench_.muet(), bench_.pH()}
                                 : std::vector<Tappareil*>{bench_.pH(), bench_.muet()},
                   maTemps);
    w.button(MainCommand::PleinEcranBtn)->click();
    auto* vue = w.findChild<MultimeterView*>("Multimetre");
    QVERIFY(vue != nullptr);
    if (muetEnPremier) {
      // The instrument answers its requests until its value shows, then no more.
      const ReplyBuilder reponse(*bench_.muet());
      const QByteArray octets = QByteArray::fromStdString(reponse.build(150).bytes);
      QDeadlineTimer delai(10000);
      while (!w.groupBoxs[0]->labelWidget()->text().startsWith("E=150") && !delai.hasExpired())
        if (!bench_.silent.read(static_cast<int>(reponse.request().size()), 1500).isEmpty()) bench_.silent.write(octets);
      QCOMPARE(w.groupBoxs[0]->labelWidget()->text(), QString("E=150 mV"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(vue->tiles().at(static_cast<std::size_t>(muet)).etat, EtatVoie::muette, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(vue->tiles().at(static_cast<std::size_t>(autre)).valeur, QString("4.01"), 10000);
    QCOMPARE(vue->tiles()[static_cast<std::size_t>(autre)].etat, EtatVoie::aJour);
    QCOMPARE(vue->tiles()[static_cast<std::size_t>(muet)].valeur, muetEnPremier ? QString("150") : QString("?"));
    // The line above the panels names the instrument the measurements wait
    // for; the silent channel's own panel says "Pas de réponse", greyed.
    QVERIFY2(w.LabelPb->text().startsWith("Pas de réponse") &&
                 w.LabelPb->text().contains(QString::fromStdString(w.engine().device(muet)->NomAppareil)),
             qPrintable(w.LabelPb->text()));
    QCOMPARE(w.groupBoxs[static_cast<std::size_t>(muet)]->etat(), EtatVoie::muette);
    QVERIFY(w.groupBoxs[static_cast<std::size_t>(muet)]->noReplyLabel()->isVisibleTo(w.groupBoxs[static_cast<std::size_t>(muet)]));
    QCOMPARE(w.groupBoxs[static_cast<std::size_t>(autre)]->etat(), EtatVoie::aJour);
    QVERIFY(!w.groupBoxs[static_cast<std::size_t>(autre)]->noReplyLabel()->isVisibleTo(w.groupBoxs[static_cast<std::size_t>(autre)]));

    // As a user sees it: the silent tile has its red text and its old value
    // in grey; the other channel's fresh value is in its colour.
    const QImage image = vue->grab().toImage();
    const QImage tuileMuette = zone(image, vue->tileRect(muet));
    int rouge = 0;
    for (int y = 0; y < tuileMuette.height(); ++y)
      for (int x = 0; x < tuileMuette.width(); ++x) rouge += (tuileMuette.pixel(x, y) & 0xFFFFFFu) == 0xC80000u;
    QVERIFY2(rouge > 50, "\"Pas de réponse\" in red on the silent tile");
    QCOMPARE(pixelsOfChannel(zone(image, vue->valueRect(muet)), muet), 0);  // greyed
    const int couleur = pixelsOfChannel(zone(image, vue->valueRect(autre)), autre);
    QVERIFY2(couleur > 2000, qPrintable(QString::number(couleur)));  // fresh, in its colour
    if (muetEnPremier) MainWindowBench::shot("multimetre-pas-de-reponse");

    // In the normal view the silent channel's own panel says it, in red,
    // and its value is grey; the other panel keeps its colour when fresh.
    w.button(MainCommand::PleinEcranBtn)->click();
    ChannelPanel* panneau = w.groupBoxs[static_cast<std::size_t>(muet)];
    QTRY_VERIFY(panneau->isVisible() && panneau->noReplyLabel()->isVisible());
    QCOMPARE(panneau->noReplyLabel()->text(), QString("Pas de réponse"));
    const QImage vuePanneau = panneau->grab().toImage();
    int rougePanneau = 0;
    for (int y = 0; y < vuePanneau.height(); ++y)
      for (int x = 0; x < vuePanneau.width(); ++x) rougePanneau += (vuePanneau.pixel(x, y) & 0xFFFFFFu) == 0xC80000u;
    QVERIFY2(rougePanneau > 20, "\"Pas de réponse\" in red on the silent channel's panel");
    QCOMPARE(pixelsOfChannel(panneau->labelWidget()->grab().toImage(), muet), 0);  // greyed
    MainWindowBench::shot(muetEnPremier ? "panneau-pas-de-reponse-premier" : "panneau-pas-de-reponse-second");
    w.button(MainCommand::PleinEcranBtn)->click();
  }

  void tileOpensItsChannelsSettings() {
    TCinetiqueMain& w = *bench_.window;
    w.setAppareils({bench_.pH(), bench_.spectro()}, maTemps);
    w.button(MainCommand::PleinEcranBtn)->click();
    auto* vue = w.findChild<MultimeterView*>("Multimetre");
    QVERIFY(vue != nullptr);
    int voie = -1;
    answer_.dialog<TCfgAppDlg>([&voie](TCfgAppDlg* d) {
      voie = d->voieApp;
      d->reject();
    });
    QTest::mouseClick(vue, Qt::LeftButton, {}, vue->tileRect(1).center());
    QCOMPARE(voie, 1);
    QVERIFY(w.engine().pollingTimer().enabled());
  }

  // Before any channel the plot says what to do; the hint goes with the
  // first channel and comes back when there is none.
  void emptyWindowSaysWhatToDo() {
    TCinetiqueMain& w = *bench_.window;
    auto* aide = w.Oscillo->findChild<QLabel*>("AideVide");
    QVERIFY(aide != nullptr);
    QVERIFY(aide->isVisible());
    QCOMPARE(aide->text(), QString("Ajoutez un appareil, choisissez le mode, puis Acquérir"));
    QVERIFY(w.Oscillo->rect().contains(aide->geometry().center()));
    MainWindowBench::shot("fenetre-vide");

    w.setAppareils({bench_.pH()}, maTemps);
    QVERIFY(!aide->isVisible());
    w.setAppareils({}, maTemps);
    QVERIFY(aide->isVisible());
  }

 private:
  MainWindowBench bench_;
  BoxAnswerer answer_;
};

QTEST_MAIN(MultimeterWindowTest)
#include "MultimeterWindowTest.moc"
