#pragma once
// Small helpers of every window.

#include <QString>

#include <functional>

class QWidget;

namespace velorin {

// The application's title ("SE - okrskový program"): caption of plain messages and of the default error box.
QString TitulekAplikace();
void NastavTitulekAplikace(const QString& titulek);

// Places the window in the middle of its screen: top = round(screen height / 2 - window height / 2), left
// likewise, rounding half to even.
void VycentrujNaObrazovce(QWidget& okno);

// The system's default beep. A test may count the beeps instead (nullptr restores the beep).
void Pipni();
void NastavPipnuti(std::function<void()> pipnuti);

// Runs a handler. An error that escapes it is shown in the default error box and the program goes on in the
// state it has reached.
void ChytejChyby(QWidget* rodic, const std::function<void()>& akce);

} // namespace velorin
