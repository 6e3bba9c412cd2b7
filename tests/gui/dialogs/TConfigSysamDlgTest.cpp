// The analog input device dialog on a device with three calibres: the load
// (differential inputs relabelled, the calibre grid with its fixed first
// row), a factor typed in the grid read back at once or refused, the number
// of calibres, OK with unreadable boxes taking their defaults, and Tab's way
// down each tab.
#include "BoxAnswerer.h"
#include "widgets/RadioGroup.h"
#include "dialogs/TConfigSysamDlg.h"
#include "WindowTestKit.h"
#include "instruments/Tappareil.h"
#include "platform/FormatSettings.h"
#include "vendor/SysamConfigRules.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace acq;

class TConfigSysamDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    format_ = std::make_unique<ScopedFormatSettings>(FormatSettings{',', "hh:nn:ss", "dd/MM/yyyy"});
    a_ = std::make_unique<Tappareil>();
    a_->NomAppareil = "Sonde EA1";
    a_->isSysam = true;
    a_->SymboleGrandeur = "U";
    a_->UniteGrandeur = "V";
    a_->ValMini = 0;
    a_->ValMaxi = 2;
    a_->Precision = 3;
    a_->indiceVoieSysam = 1;
    a_->calibreSysam = c1V;
    a_->differentielSysam = true;
    a_->NbreCalibreApp = 3;
    a_->coeffCalibreApp = {0, 7, 10, 0.5, 1};  // factor 1 is forced back to 1 by the load
    dlg_ = std::make_unique<TConfigSysamDlg>();
    dlg_->AppareilCourant = a_.get();
    dlg_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
  }

  void cleanup() {
    dlg_.reset();
    a_.reset();
    format_.reset();
  }

  void loadsThreeCalibres() {
    QCOMPARE(dlg_->windowTitle(), QStringLiteral("Configuration d'appareil Sysam SP5"));
    QCOMPARE(dlg_->EditNomAppareil->text(), QStringLiteral("Sonde EA1"));
    QCOMPARE(dlg_->EditMax->text(), QStringLiteral("2"));
    QCOMPARE(dlg_->EARG->item(dlg_->EARG->itemIndex()), QStringLiteral("EA1-EA5"));
    QCOMPARE(dlg_->CalibreRG->item(dlg_->CalibreRG->itemIndex()), QStringLiteral("1 V"));
    QVERIFY(dlg_->DiffCB->isChecked());
    QCOMPARE(dlg_->NbreCalibreSE->value(), 3);
    QCOMPARE(a_->coeffCalibreApp[1], 1.0);

    QTableWidget* g = dlg_->CalibreGrid;
    QVERIFY(!g->isHidden() && !dlg_->CalibreLabel->isHidden());
    QCOMPARE(g->horizontalHeaderItem(0)->text(), QStringLiteral("Calibre"));
    QCOMPARE(g->horizontalHeaderItem(1)->text(), QStringLiteral("Facteur"));
    QCOMPARE(g->rowCount(), 3);  // the titles are the header: four rows in all
    QCOMPARE(g->item(0, 1)->text(), QStringLiteral("1"));
    QVERIFY(!(g->item(0, 1)->flags() & Qt::ItemIsEditable));
    QVERIFY(g->item(1, 1)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(g->item(1, 0)->flags() & Qt::ItemIsEditable));
    QCOMPARE(g->item(1, 1)->text(), QStringLiteral("10"));
    QCOMPARE(g->item(2, 1)->text(), QStringLiteral("0,5"));
    QVERIFY2(g->item(1, 0)->text().startsWith("20"), qPrintable(g->item(1, 0)->text()));  // 10 x 2 V
    QVERIFY2(g->item(2, 0)->text().startsWith("1"), qPrintable(g->item(2, 0)->text()));   // 0.5 x 2 V

    dlg_->DiffCB->setChecked(false);
    QCOMPARE(dlg_->EARG->item(0), QStringLiteral("EA0"));
    QCOMPARE(dlg_->EARG->item(dlg_->EARG->itemIndex()), QStringLiteral("EA1"));
  }

  void factorTypedInTheGrid() {
    QTableWidget* g = dlg_->CalibreGrid;
    g->item(2, 1)->setText("2,5");
    QCOMPARE(a_->coeffCalibreApp[3], 2.5);
    QVERIFY2(g->item(2, 0)->text().startsWith("5"), qPrintable(g->item(2, 0)->text()));

    BoxAnswerer answer;
    answer.ok();
    g->item(1, 1)->setText("abc");
    QTRY_COMPARE(answer.texts.size(), 1);
    QCOMPARE(a_->coeffCalibreApp[2], 10.0);
    QCOMPARE(g->item(1, 1)->text(), QStringLiteral("10"));
  }

  void numberOfCalibres() {
    dlg_->NbreCalibreSE->setValue(1);
    QVERIFY(dlg_->CalibreGrid->isHidden() && dlg_->CalibreLabel->isHidden());
    QCOMPARE(dlg_->NbreCalibreSE->maximum(), 4);  // four factors in the device file
    dlg_->NbreCalibreSE->setValue(4);
    QCOMPARE(dlg_->CalibreGrid->rowCount(), 4);
    QCOMPARE(dlg_->CalibreGrid->item(3, 1)->text(), QStringLiteral("1"));
  }

  void okStoresWithDefaults() {
    dlg_->PrecisionSE->setValue(5);  // rewrites the range boxes from the device
    QCOMPARE(dlg_->EditMax->text(), QStringLiteral("2"));
    dlg_->EditNomAppareil->setText("Thermo EA2");
    dlg_->EditMin->setText("x");
    dlg_->EditMax->setText("");
    dlg_->aEdit->setText("-2");
    dlg_->bEdit->setText("?");
    dlg_->EARG->setItemIndex(2);
    dlg_->CalibreRG->setItemIndex(3);
    dlg_->DiffCB->setChecked(false);
    dlg_->CalibreGrid->item(2, 1)->setText("0,25");
    QTest::mouseClick(dlg_->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);

    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QCOMPARE(a_->NomAppareil, Text("Thermo EA2"));
    QCOMPARE(a_->ValMini, 0.0);
    QCOMPARE(a_->ValMaxi, 1.0);  // the minimum + 1
    QCOMPARE(a_->aSysam, -2.0);
    QCOMPARE(a_->bSysam, 1.0);
    QCOMPARE(a_->Precision, 5);
    QCOMPARE(a_->indiceVoieSysam, 2);
    QCOMPARE(a_->calibreSysam, c200mV);
    QVERIFY(!a_->differentielSysam);
    QCOMPARE(a_->NbreCalibreApp, 3);
    QCOMPARE(a_->coeffCalibreApp[2], 10.0);
    QCOMPARE(a_->coeffCalibreApp[3], 0.25);
  }

  void cancelKeepsTheBoxes() {
    dlg_->EditNomAppareil->setText("Autre");
    dlg_->NbreCalibreSE->setValue(1);
    QTest::mouseClick(dlg_->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Rejected));
    QCOMPARE(a_->NomAppareil, Text("Sonde EA1"));
    QCOMPARE(a_->NbreCalibreApp, 3);
  }

  // The interface's four ranges, in the order of its calibre codes.
  void calibresOfTheInterface() {
    QStringList attendus;
    for (const char* c : kLibellesCalibreSysam) attendus << QString::fromUtf8(c);
    QCOMPARE(dlg_->CalibreRG->items(), attendus);
  }

  // Each tab opens on the tab bar; Tab goes down its boxes to OK and
  // "Abandon", then back to the tab bar.
  void tabGoesDownEachPage() {
    dlg_->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("qt_tabwidget_tabbar"));
    QVERIFY(saveShot(dlg_.get(), "config-sysam-grandeur"));
    QCOMPARE(tabChain(11), QStringList({"EditNomAppareil", "EditSymbole", "EditUnite", "EditMin", "EditMax",
                                        "PrecisionSE", "aEdit", "bEdit", "OKBtn", "CancelBtn",
                                        "qt_tabwidget_tabbar"}));

    dlg_->PageControl->setCurrentIndex(1);
    // The differential inputs' longer captions widen the dialog: none is cut.
    QTRY_VERIFY(dlg_->EARG->width() >= dlg_->EARG->minimumSizeHint().width());
    QVERIFY(saveShot(dlg_.get(), "config-sysam-format"));
    dlg_->NbreCalibreSE->setValue(1);  // the grid, hidden, keeps no Tab
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("qt_tabwidget_tabbar"));
    // Each group in turn, top to bottom, entered at its checked button.
    QCOMPARE(tabChain(6, controlName), QStringList({"EARG: EA1-EA5", "CalibreRG: 1 V", "DiffCB", "NbreCalibreSE",
                                                    "OKBtn", "CancelBtn"}));
  }

 private:
  std::unique_ptr<ScopedFormatSettings> format_;
  std::unique_ptr<Tappareil> a_;
  std::unique_ptr<TConfigSysamDlg> dlg_;
};

QTEST_MAIN(TConfigSysamDlgTest)
#include "TConfigSysamDlgTest.moc"
