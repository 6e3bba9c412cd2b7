// The help window: the contents are read from the pages themselves (their
// title, and their h2 headings with an id), the search goes through the
// pages' text, and the web browser is kept as an option.
#include "shell/HelpWindow.h"

#include "shell/QtShell.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace acq {

namespace {

// The help pages of `dossier`: index.html, then topic-N.html in the order of N.
QStringList pagesDe(const QString& dossier) {
  QStringList topics = QDir(dossier).entryList({"topic-*.html"}, QDir::Files);
  const auto numero = [](const QString& page) { return page.section('-', 1).section('.', 0, 0).toInt(); };
  std::sort(topics.begin(), topics.end(), [&](const QString& a, const QString& b) { return numero(a) < numero(b); });
  QStringList pages;
  if (QFile::exists(QDir(dossier).filePath("index.html"))) pages << "index.html";
  return pages + topics;
}

QString texteDe(const QString& fichier) {
  QFile f(fichier);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString sansBalises(QString html) { return html.remove(QRegularExpression("<[^>]*>")).simplified(); }

QToolButton* bouton(QToolBar* barre, const QString& nom, const QString& texte, QStyle::StandardPixmap icone) {
  auto* b = new QToolButton(barre);
  b->setObjectName(nom);
  b->setText(texte);
  b->setIcon(barre->style()->standardIcon(icone));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  barre->addWidget(b);
  return b;
}

}  // namespace

HelpWindow::HelpWindow(const QString& dossier, QtShell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window), dossier_(dossier), pages_(pagesDe(dossier)), shell_(shell) {
  setObjectName("Aide");
  setWindowTitle(tr("Aide d'Acquilab"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(4, 4, 4, 4);
  auto* barre = new QToolBar(this);
  PrecedentBtn = bouton(barre, "PrecedentBtn", tr("Précédent"), QStyle::SP_ArrowBack);
  SommaireBtn = bouton(barre, "SommaireBtn", tr("Sommaire"), QStyle::SP_DirHomeIcon);
  barre->addSeparator();
  barre->addWidget(new QLabel(tr("Rechercher : "), barre));
  RechercheEdit = new QLineEdit(barre);
  RechercheEdit->setObjectName("RechercheEdit");
  RechercheEdit->setMaximumWidth(240);
  barre->addWidget(RechercheEdit);
  RechercheLabel = new QLabel(barre);
  RechercheLabel->setObjectName("RechercheLabel");
  barre->addWidget(RechercheLabel);
  barre->addSeparator();
  NavigateurBtn = bouton(barre, "NavigateurBtn", tr("Ouvrir dans le navigateur"), QStyle::SP_DesktopIcon);
  col->addWidget(barre);

  auto* partage = new QSplitter(this);
  Sommaire = new QTreeWidget(partage);
  Sommaire->setObjectName("Sommaire");
  Sommaire->setHeaderLabel(tr("Sommaire"));
  Navigateur = new QTextBrowser(partage);
  Navigateur->setObjectName("Navigateur");
  Navigateur->setSearchPaths({dossier_});
  Navigateur->setOpenExternalLinks(true);
  partage->setStretchFactor(1, 3);
  col->addWidget(partage, 1);
  remplitSommaire();
  // 900 x 640, or less on a small screen.
  const QScreen* ecran = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const QSize libre = ecran != nullptr ? ecran->availableGeometry().size() * 9 / 10 : QSize(900, 640);
  resize(QSize(900, 640).boundedTo(libre));

  connect(PrecedentBtn, &QToolButton::clicked, Navigateur, &QTextBrowser::backward);
  connect(Navigateur, &QTextBrowser::backwardAvailable, PrecedentBtn, &QToolButton::setEnabled);
  connect(SommaireBtn, &QToolButton::clicked, this, [this] { montre("index.html"); });
  connect(NavigateurBtn, &QToolButton::clicked, this, [this] { shell_.OuvreDocument(chemin(pageCourante()).toStdString()); });
  connect(RechercheEdit, &QLineEdit::returnPressed, this, [this] { cherche(RechercheEdit->text()); });
  connect(Sommaire, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { ouvreEntree(item); });
  connect(Sommaire, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ouvreEntree(item); });
  connect(Navigateur, &QTextBrowser::sourceChanged, this, [this] {
    if (!Navigateur->documentTitle().isEmpty()) setWindowTitle(Navigateur->documentTitle());
  });
  PrecedentBtn->setEnabled(false);
}

QString HelpWindow::chemin(const QString& page) const { return QDir(dossier_).filePath(page); }

QString HelpWindow::pageCourante() const { return Navigateur->source().fileName(); }

void HelpWindow::montre(const QString& page) {
  const QString fichier = page.section('#', 0, 0);
  QUrl url = QUrl::fromLocalFile(chemin(fichier));
  if (page.contains('#')) url.setFragment(page.section('#', 1));
  Navigateur->setSource(url);
}

// Each page's title (after its dash), and its sections under it.
void HelpWindow::remplitSommaire() {
  static const QRegularExpression titre("<title>(.*)</title>", QRegularExpression::DotMatchesEverythingOption |
                                                                     QRegularExpression::InvertedGreedinessOption);
  static const QRegularExpression section("<h2 id=\"([^\"]+)\">(.*)</h2>", QRegularExpression::InvertedGreedinessOption);
  for (const QString& page : pages_) {
    const QString html = texteDe(chemin(page));
    QString nom = sansBalises(titre.match(html).captured(1));
    if (const qsizetype tiret = nom.indexOf(QString::fromUtf8(" – ")); tiret >= 0) nom = nom.mid(tiret + 3);
    auto* item = new QTreeWidgetItem(Sommaire, {nom.isEmpty() ? page : nom});
    item->setData(0, Qt::UserRole, page);
    for (auto it = section.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      auto* sous = new QTreeWidgetItem(item, {sansBalises(m.captured(2))});
      sous->setData(0, Qt::UserRole, page + "#" + m.captured(1));
    }
  }
}

void HelpWindow::ouvreEntree(QTreeWidgetItem* item) {
  if (item != nullptr) montre(item->data(0, Qt::UserRole).toString());
}

bool HelpWindow::chercheDansPage(const QString& texte) { return Navigateur->find(texte); }

bool HelpWindow::cherche(const QString& texte) {
  RechercheLabel->clear();
  if (texte.trimmed().isEmpty()) return false;
  if (chercheDansPage(texte)) return true;
  const qsizetype ici = std::max<qsizetype>(pages_.indexOf(pageCourante()), 0);
  for (qsizetype k = 1; k <= pages_.size(); ++k) {
    const QString page = pages_[(ici + k) % pages_.size()];
    QTextDocument doc;
    doc.setHtml(texteDe(chemin(page)));
    if (!doc.toPlainText().contains(texte, Qt::CaseInsensitive)) continue;
    montre(page);
    Navigateur->moveCursor(QTextCursor::Start);
    if (chercheDansPage(texte)) return true;
  }
  RechercheLabel->setText(tr("  « %1 » introuvable").arg(texte));
  return false;
}

}  // namespace acq
