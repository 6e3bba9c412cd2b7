// The program's own help window: the help pages shown in a text browser,
// with their contents (each page and its sections), "Précédent", "Sommaire",
// a search through the pages, and the same page in the desktop's web
// browser for those who prefer it.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace acq {

class QtShell;

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // The pages of `dossier` (index.html first, then topic-N.html by N); the
  // shell opens a page in the web browser. A window of its own over `parent`.
  HelpWindow(const QString& dossier, QtShell& shell, QWidget* parent = nullptr);

  // Shows `page` ("index.html", "topic-4.html"), optionally at an anchor.
  void montre(const QString& page);
  // The next place where `texte` is written, without regard to case: after
  // the selection in the page shown, then in the following pages in turn
  // (coming back round). False, with a note under the field, when no page
  // has it.
  bool cherche(const QString& texte);
  // The file name of the page shown.
  QString pageCourante() const;

  QTreeWidget* Sommaire = nullptr;
  QTextBrowser* Navigateur = nullptr;
  QToolButton* PrecedentBtn = nullptr;
  QToolButton* SommaireBtn = nullptr;
  QToolButton* NavigateurBtn = nullptr;
  QLineEdit* RechercheEdit = nullptr;
  QLabel* RechercheLabel = nullptr;

 private:
  void remplitSommaire();
  void ouvreEntree(QTreeWidgetItem* item);
  bool chercheDansPage(const QString& texte);
  QString chemin(const QString& page) const;

  QString dossier_;
  QStringList pages_;
  QtShell& shell_;
};

}  // namespace acq
