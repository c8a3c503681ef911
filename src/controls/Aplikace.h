#pragma once
// The application object of both programs. An error that escapes an event handler must not end the program
// (nor pass through the event loop, which cannot carry it): it is shown in the default error box, and the
// program goes on in the state it has reached.

#include <QApplication>

namespace velorin {

class TAplikace : public QApplication
{
public:
    TAplikace(int& argc, char** argv);
    bool notify(QObject* prijemce, QEvent* udalost) override;
};

} // namespace velorin
