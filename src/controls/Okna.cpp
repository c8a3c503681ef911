/*
 * Keeps the application's title and the replaceable beep, centres windows and shields handlers
 * from escaping errors. Title and beep sit in function-local statics, created on first use; the
 * message boxes take their caption from that title, which is empty until it is set.
 */
#include "Okna.h"

#include "Modalni.h"
#include "common/Vyjimky.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <exception>

namespace velorin {

namespace {

std::function<void()>& Pipnuti()
{
    static std::function<void()> pipnuti;
    return pipnuti;
}

QString& Titulek()
{
    static QString titulek;
    return titulek;
}

} // namespace

QString TitulekAplikace()
{
    return Titulek();
}

void NastavTitulekAplikace(const QString& titulek)
{
    Titulek() = titulek;
}

void VycentrujNaObrazovce(QWidget& okno)
{
    QScreen* obrazovka = okno.screen() ? okno.screen() : QGuiApplication::primaryScreen();
    if (!obrazovka)
        return;
    // The whole screen counts, including any area under a taskbar.
    const QRect plocha = obrazovka->geometry();
    const QSize velikost = okno.frameGeometry().size();
    // std::lrint rounds half to even, as the screen positions have always been rounded.
    const long nahore = std::lrint(plocha.height() / 2.0 - velikost.height() / 2.0);
    // Width 1920 with a window of 801 gives 559.5, rounded to 560; with 803 it gives 558.5,
    // rounded to 558.
    const long vlevo = std::lrint(plocha.width() / 2.0 - velikost.width() / 2.0);
    okno.move(plocha.x() + int(vlevo), plocha.y() + int(nahore));
}

void Pipni()
{
    if (Pipnuti())
        Pipnuti()();
    else
        QApplication::beep();
}

void NastavPipnuti(std::function<void()> pipnuti)
{
    Pipnuti() = std::move(pipnuti);
}

void ChytejChyby(QWidget* rodic, const std::function<void()>& akce)
{
    // The caller gets a normal return after the box is closed and cannot tell that akce failed. A
    // thrown object of neither caught type passes on to the caller.
    try {
        akce();
    } catch (const EVelorin& e) {
        ChybovaZprava(rodic, e.zprava());
    } catch (const std::exception& e) {
        ChybovaZprava(rodic, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace velorin
