// The About box's layout and its buttons' pages.
#include "dialogs/TAboutBox.h"

#include "acquisition/TCinetiqueMain.h"
#include "dialogs/AboutLinks.h"
#include "shell/QtShell.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace acq {

TAboutBox::TAboutBox(TCinetiqueMain& main) : QDialog(&main), main_(main) {
  setObjectName("AboutBox");
  setWindowTitle(tr("A propos"));
  setModal(true);
  buildControls();
}

void TAboutBox::buildControls() {
  ProgramIcon = new QLabel(this);
  QIcon icone = QApplication::windowIcon();
  if (icone.isNull()) icone = style()->standardIcon(QStyle::SP_ComputerIcon);
  ProgramIcon->setPixmap(icone.pixmap(48, 48));

  ProductName = new QLabel(QApplication::applicationDisplayName(), this);
  QFont gras = ProductName->font();
  gras.setBold(true);
  gras.setPointSizeF(gras.pointSizeF() * 1.4);
  ProductName->setFont(gras);
  Comments = new QLabel(tr("Acquisition avec appareils à sortie RS232/USB"), this);
  Version = new QLabel(tr("Version 3.31 du 04/04/2025"), this);

  auto* textes = new QVBoxLayout;
  textes->addWidget(ProductName);
  textes->addWidget(Comments);
  textes->addWidget(Version);
  auto* haut = new QHBoxLayout;
  haut->addWidget(ProgramIcon, 0, Qt::AlignTop);
  haut->addLayout(textes, 1);

  BitBtn1 = new QPushButton(tr("Version à jour"), this);
  BitBtn2 = new QPushButton(tr("Liste Curvalis"), this);
  BitBtn3 = new QPushButton(tr("Site auteur"), this);
  OKButton = new QPushButton("OK", this);
  for (QPushButton* b : {BitBtn1, BitBtn3, OKButton}) b->setAutoDefault(false);
  BitBtn2->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &TAboutBox::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAboutBox::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TAboutBox::BitBtn3Click);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) boutons->addWidget(b);
  boutons->addStretch(1);
  boutons->addWidget(OKButton);

  auto* fond = new QVBoxLayout(this);
  fond->addLayout(haut);
  fond->addLayout(boutons);
}

void TAboutBox::BitBtn1Click() { main_.shell().OuvreDocument(Text(kLatestVersionAddress)); }

void TAboutBox::BitBtn2Click() {
  main_.shell().OuvreDocument(Text(kUsersListAddress));
  accept();
}

void TAboutBox::BitBtn3Click() { main_.shell().OuvreDocument(Text(kAuthorSiteAddress)); }

}  // namespace acq
