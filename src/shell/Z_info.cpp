/*
 * Shows a dialog with the current date and time for the user to compare with the real ones. A
 * one-second timer calls datumCasTimerTimer, which reads the shared clock function Hodiny and
 * rewrites two labels. Showing the dialog refreshes the labels and starts the timer; hiding it
 * stops the timer.
 */
#include "Z_info.h"

#include "Vzhled.h"
#include "controls/Okna.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace velorin {

// One clock serves all instances. It must stay callable: an empty std::function throws
// std::bad_function_call at the next refresh.
std::function<QDateTime()> TZ_Info_F::Hodiny = [] { return QDateTime::currentDateTime(); };

TZ_Info_F::TZ_Info_F(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Z_Info_F"));
    setWindowTitle(QStringLiteral("Informace"));
    setFixedSize(634, 230);

    auto* label1 = Popisek(this, "Label1", QStringLiteral("Datum:"), QRect(200, 20, 110, 28), 20);
    Datum_LBL = Popisek(this, "Datum_LBL", QString(), QRect(320, 20, 200, 28), 20, true);
    auto* label2 = Popisek(this, "Label2", QStringLiteral("Čas:"), QRect(200, 54, 110, 28), 20);
    Cas_LBL = Popisek(this, "Cas_LBL", QString(), QRect(320, 54, 200, 28), 20, true);
    auto* label3 = Popisek(this, "Label3", QStringLiteral("Zkontrolujte zobrazený datum a čas s aktuálním,"),
                           QRect(8, 98, 618, 22), 15, false, Qt::red);
    auto* label4 =
        Popisek(this, "Label4", QStringLiteral("v případě zjištění rozdílu si datum a čas před zpracováním upravte,"),
                QRect(8, 122, 618, 22), 15, true);
    auto* label5 = Popisek(this, "Label5", QStringLiteral("tyto údaje jsou součástí zápisu."), QRect(8, 146, 618, 22),
                           15, false, Qt::red);
    for (QLabel* l : {label3, label4, label5})
        l->setAlignment(Qt::AlignCenter);
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Z_OK_Btn = TlacitkoOK(this, "Z_OK_Btn", QRect(272, 184, 90, 32));
    connect(Z_OK_Btn, &QPushButton::clicked, this, &QDialog::accept);

    // The dialog owns the timer as its parent. Only the interval is set here; ticking begins in
    // showEvent.
    FTimer = new QTimer(this);
    FTimer->setObjectName(QStringLiteral("datumCasTimer"));
    FTimer->setInterval(1000);
    connect(FTimer, &QTimer::timeout, this, &TZ_Info_F::datumCasTimerTimer);
}

void TZ_Info_F::datumCasTimerTimer()
{
    const QDateTime ted = Hodiny();
    Datum_LBL->setText(ted.toString(QStringLiteral("dd.MM.yyyy")));
    Cas_LBL->setText(ted.toString(QStringLiteral("HH:mm")));
}

void TZ_Info_F::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not move a window the user has placed.
    if (!e->spontaneous())
        VycentrujNaObrazovce(*this);
    // The constructor leaves both labels empty and the first tick comes a second later, so they
    // are filled at once.
    datumCasTimerTimer();
    FTimer->start();
}

void TZ_Info_F::hideEvent(QHideEvent* e)
{
    FTimer->stop();
    QDialog::hideEvent(e);
}

} // namespace velorin
