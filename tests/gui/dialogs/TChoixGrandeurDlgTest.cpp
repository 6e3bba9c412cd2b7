// The pH / potential choice for a USB pH meter played by the simulated meter
// library: each way of closing the box binds its definition to the meter,
// places it at the meter's channel and says so; the box opens on "Mesure de pH".
#include "WindowTestKit.h"
#include "dialogs/TChoixGrandeurDlg.h"
#include "platform/QtLibraryLoader.h"
#include "platform/QtTiming.h"
#include "vendor/OrigalysDetection.h"
#include "vendor/OrigalysPresets.h"
#include "vendor/VendorLibraries.h"
#include "vendor/VendorLibrarySearch.h"

#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

using namespace acq;

namespace {

// The view records each message and each channel placement, so the slots can inspect what the
// dialog reported.
class RecordingView : public OrigalysDetectionView {
 public:
  void erreur(const Text& m) override { messages.push_back(m); }
  void information(const Text& m) override { messages.push_back(m); }
  // The definition's address is kept, so the slot can check the placed object is the catalogue
  // entry itself.
  void placeVoie(indiceVoie v, Tappareil& d) override { places.push_back({v, &d}); }
  void choixGrandeur(TAppareilOrigalys&, indiceVoie) override {}
  std::vector<std::pair<indiceVoie, Tappareil*>> places;
  std::vector<Text> messages;
};

enum class Geste { BoutonPH, BoutonPotentiel, Echap };

}  // namespace

// Registration is needed so Geste can be a column type in QTest's data table.
Q_DECLARE_METATYPE(Geste)

class TChoixGrandeurDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The variable is set before the vendor libraries are built; Init must report no error and
    // find exactly one meter.
    qputenv("ACQUILAB_SIM_METERS", "600");
    vendor_ = std::make_unique<VendorLibraries>(loader_, kOrigalysLibrary64, clock_);
    QVERIFY(vendor_->origalysCharge());
    QVERIFY(vendor_->Origalys().Init().empty());
    QCOMPARE(vendor_->Origalys().NombreApp, 1);
  }

  void choix_data() {
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("message");
    QTest::newRow("Mesure de pH") << Geste::BoutonPH << "OPH218 USB (pH)" << "Ajout pHmètre OPH218";
    QTest::newRow("Mesure de potentiel") << Geste::BoutonPotentiel << "OPH218 USB (mV)" << "Ajout voltmètre OPH218";
    // Escape still yields Accepted and picks the potential definition.
    QTest::newRow("Escape is the potential") << Geste::Echap << "OPH218 USB (mV)" << "Ajout voltmètre OPH218";
  }

  void choix() {
    QFETCH(Geste, geste);
    QFETCH(QString, definition);
    QFETCH(QString, message);
    ListeTappareil catalogue = OrigalysPresets();
    RecordingView view;
    TChoixGrandeurDlg dlg(catalogue, view);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Choix pHmètre/voltmètre"));
    QVERIFY(dlg.PHBtn->isDefault());
    TAppareilOrigalys* meter = vendor_->Origalys().Appareil[0].get();
    // The meter and channel 2 are set before opening, so placeVoie must report channel 2.
    dlg.appareil = meter;
    dlg.v = 2;
    dlg.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (geste == Geste::BoutonPH) QTest::mouseClick(dlg.PHBtn, Qt::LeftButton);
    if (geste == Geste::BoutonPotentiel) QTest::mouseClick(dlg.PotentielBtn, Qt::LeftButton);
    if (geste == Geste::Echap) QTest::keyClick(&dlg, Qt::Key_Escape);

    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(view.places.size(), std::size_t(1));
    QCOMPARE(view.places[0].first, 2);
    Tappareil* d = view.places[0].second;
    QCOMPARE(QString::fromStdString(d->NomAppareil), definition);
    QCOMPARE(d, DefinitionOrigalys(catalogue, definition.toStdString()));  // the definition itself, not a copy
    // Binding fills in both the meter pointer and its path on the chosen definition.
    QCOMPARE(d->appareilOrigalys, meter);
    QCOMPARE(d->pathOrigalys, meter->path);
    QCOMPARE(view.messages, std::vector<Text>{message.toStdString()});
  }

  // The box opens on "Mesure de pH" and Tab goes from one button to the other.
  void focusStartsOnThePHButton() {
    ListeTappareil catalogue = OrigalysPresets();
    RecordingView view;
    TChoixGrandeurDlg dlg(catalogue, view);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), dlg.PHBtn);
    QVERIFY(saveShot(&dlg, "choix-grandeur"));
    QCOMPARE(tabChain(2), QStringList({"PotentielBtn", "PHBtn"}));
    // Only opening the box places nothing on any channel.
    QVERIFY(view.places.empty());
  }

 private:
  QtLibraryLoader loader_{{ORIGALYS_SIM_DIR}};
  QtClock clock_;
  std::unique_ptr<VendorLibraries> vendor_;
};

QTEST_MAIN(TChoixGrandeurDlgTest)
#include "TChoixGrandeurDlgTest.moc"
