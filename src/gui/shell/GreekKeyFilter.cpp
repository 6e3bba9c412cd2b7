// Installed on the application: watches the key presses that reach a line
// edit or a text edit with Ctrl held (Alt not), before the field sees them.
// Fields without Greek letters are those marked so and the fields of spin boxes.
#include "shell/GreekKeyFilter.h"

#include "acquisition/GreekKeys.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace acq {

namespace {

bool hasSelection(QObject* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->hasSelectedText();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->textCursor().hasSelection();
  if (auto* e = qobject_cast<QTextEdit*>(w)) return e->textCursor().hasSelection();
  return false;
}

bool insert(QObject* w, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->isReadOnly()) return false;
    e->insert(text);
    return true;
  }
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    if (e->isReadOnly()) return false;
    e->insertPlainText(text);
    return true;
  }
  if (auto* e = qobject_cast<QTextEdit*>(w)) {
    if (e->isReadOnly()) return false;
    e->insertPlainText(text);
    return true;
  }
  return false;
}

constexpr const char* kChampSansGrec = "champSansGrec";

GenreChamp genreChamp(QObject* w) {
  if (w->property(kChampSansGrec).toBool() || qobject_cast<QAbstractSpinBox*>(w->parent()) != nullptr)
    return GenreChamp::Nombre;
  return GenreChamp::Texte;
}

bool isTextField(QObject* w) {
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

}  // namespace

void marqueChampSansGrec(QWidget* champ) { champ->setProperty(kChampSansGrec, true); }

bool GreekKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  if ((!press && event->type() != QEvent::ShortcutOverride) || !isTextField(watched))
    return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const auto mods = key->modifiers();
  if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)) || key->key() < Qt::Key_A ||
      key->key() > Qt::Key_Z)
    return QObject::eventFilter(watched, event);
  const GreekKey g = FiltreMessage(key->key() - Qt::Key_A + 1, (mods & Qt::ShiftModifier) != 0, hasSelection(watched),
                                   genreChamp(watched));
  if (g.editCommand) return QObject::eventFilter(watched, event);
  if (!press) {
    event->accept();  // the field gets the key press instead of a shortcut
    return true;
  }
  return insert(watched, QString::fromUcs4(&g.lettre, 1));
}

}  // namespace acq
