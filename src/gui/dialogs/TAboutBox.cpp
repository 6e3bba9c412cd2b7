// The About box: the program's icon and name filled in at run time, and its
// buttons' pages.
#include "dialogs/TAboutBox.h"

#include "dialogs/AboutLinks.h"
#include "platform/ShellServices.h"

#include <QApplication>
#include <QStyle>

namespace acq {

TAboutBox::TAboutBox(ShellServices& shell, QWidget* parent) : QDialog(parent), shell_(shell) {
  setupUi(this);
  // The application's window icon is used, with the style's standard computer icon when none is
  // set, drawn at 48×48.
  QIcon icone = QApplication::windowIcon();
  if (icone.isNull()) icone = style()->standardIcon(QStyle::SP_ComputerIcon);
  ProgramIcon->setPixmap(icone.pixmap(48, 48));
  ProductName->setText(QApplication::applicationDisplayName());
  // The layout's font is kept, made bold and enlarged 1.4 times, so the name scales with the font
  // the layout gives.
  QFont gras = ProductName->font();
  gras.setBold(true);
  gras.setPointSizeF(gras.pointSizeF() * 1.4);
  ProductName->setFont(gras);
  connect(BitBtn1, &QPushButton::clicked, this, &TAboutBox::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TAboutBox::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TAboutBox::BitBtn3Click);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Each address is converted to Text before it is handed to the shell; this button leaves the box
// open.
void TAboutBox::BitBtn1Click() { shell_.OuvreDocument(Text(kLatestVersionAddress)); }

// This is the only page button that also closes the box: it opens the users' list, then accepts as
// OK would.
void TAboutBox::BitBtn2Click() {
  shell_.OuvreDocument(Text(kUsersListAddress));
  accept();
}

void TAboutBox::BitBtn3Click() { shell_.OuvreDocument(Text(kAuthorSiteAddress)); }

}  // namespace acq
