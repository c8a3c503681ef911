#pragma once
// The application object of both programs. An error that escapes an event handler must not end the program
// (nor pass through the event loop, which cannot carry it): it is shown in the default error box, and the
// program goes on in the state it has reached. Enter on a focused button presses it in every window.

#include <QApplication>

class QEvent;

namespace velorin {

class TAplikace : public QApplication
{
public:
    TAplikace(int& argc, char** argv);
    bool notify(QObject* prijemce, QEvent* udalost) override;
};

// Enter (Return or the keypad's Enter) on a focused push or tool button clicks it, as Space does, also where
// the toolkit would do nothing (a button outside a dialog, a button that is not the dialog's default one, a
// tool button). A dialog's push button that presses itself on Enter does so as before, so the default buttons
// of message boxes keep their meaning; radio buttons and check boxes keep the meaning their window gives Enter
// (in the data-entry window it moves on as Tab). True when the key was taken.
bool EnterNaTlacitku(QObject* prijemce, QEvent* udalost);

} // namespace velorin
