// Answers the modal boxes a window test opens: acts on the next message box
// or input box as soon as it shows, and records its text.
#pragma once

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

// Call before the action that opens the box; `texts` gets the box's text
// (an input box: its title, '|', its prompt).
class BoxAnswerer {
 public:
  void next(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    auto deadline = std::make_shared<int>(250);
    QObject::connect(timer, &QTimer::timeout, [this, timer, act, deadline] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr && --*deadline > 0) return;
      timer->stop();
      timer->deleteLater();
      if (box == nullptr) return;
      if (auto* m = qobject_cast<QMessageBox*>(box)) texts.push_back(m->text());
      if (auto* d = qobject_cast<QInputDialog*>(box)) texts.push_back(d->windowTitle() + "|" + d->labelText());
      act(box);
    });
    timer->start();
  }
  // Acts on the next box when it is a `Dialog`; any other box is closed.
  template <class Dialog>
  void dialog(std::function<void(Dialog*)> act) {
    next([act](QWidget* box) {
      if (auto* d = qobject_cast<Dialog*>(box))
        act(d);
      else
        box->close();
    });
  }
  void yes() { next([](QWidget* b) { static_cast<QMessageBox*>(b)->button(QMessageBox::Yes)->click(); }); }
  void no() { next([](QWidget* b) { static_cast<QMessageBox*>(b)->button(QMessageBox::No)->click(); }); }
  void ok() { next([](QWidget* b) { static_cast<QMessageBox*>(b)->button(QMessageBox::Ok)->click(); }); }
  void input(const QString& text) {
    next([text](QWidget* b) {
      auto* d = static_cast<QInputDialog*>(b);
      d->setTextValue(text);
      d->accept();
    });
  }
  QStringList texts;
};

