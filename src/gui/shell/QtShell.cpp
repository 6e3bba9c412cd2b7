// Message, question and input boxes titled with the application's title, as
// the program's boxes are; the desktop opens files and web addresses.
#include "shell/QtShell.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace acq {

namespace {
QString q(const Text& t) { return QString::fromStdString(t); }
}  // namespace

bool QtShell::Confirmation(const Text& message) {
  return QMessageBox::question(parent_, QApplication::applicationDisplayName(), q(message),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtShell::ConfirmationNon(const Text& message) {
  return QMessageBox::question(parent_, QApplication::applicationDisplayName(), q(message),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

int QtShell::choix(const Text& message, const std::vector<Text>& boutons, int defaut, int annuler) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), q(message), QMessageBox::NoButton,
                  parent_);
  std::vector<QPushButton*> faits;
  for (std::size_t i = 0; i < boutons.size(); ++i) {
    const auto role = static_cast<int>(i) == annuler ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    faits.push_back(box.addButton(q(boutons[i]), role));
  }
  if (defaut >= 0 && defaut < static_cast<int>(faits.size())) box.setDefaultButton(faits[static_cast<std::size_t>(defaut)]);
  if (annuler >= 0 && annuler < static_cast<int>(faits.size())) box.setEscapeButton(faits[static_cast<std::size_t>(annuler)]);
  box.exec();
  const auto it = std::find(faits.begin(), faits.end(), box.clickedButton());
  return it == faits.end() ? annuler : static_cast<int>(it - faits.begin());
}

void QtShell::showMessage(const Text& message) {
  QMessageBox::information(parent_, QApplication::applicationDisplayName(), q(message));
}

bool QtShell::shellOpen(const Text& pathOrAddress) {
  const QString target = q(pathOrAddress);
  const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath())
                                             : QUrl(target, QUrl::StrictMode);
  return url.isValid() && QDesktopServices::openUrl(url);
}

Text QtShell::specialFolderPath(SpecialFolder folder) {
  switch (folder) {
    case SpecialFolder::Documents:
      return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  }
  return {};
}

bool QtShell::inputBox(const Text& caption, const Text& prompt, const Text& defaut, Text& text) {
  bool ok = false;
  const QString answer = QInputDialog::getText(parent_, q(caption), q(prompt), QLineEdit::Normal, q(defaut), &ok);
  text = ok ? answer.toStdString() : defaut;
  return ok;
}

void QtShell::beep() { QApplication::beep(); }

void QtShell::setClipboardText(const Text& text) { QApplication::clipboard()->setText(q(text)); }

}  // namespace acq
