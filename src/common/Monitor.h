#pragma once
// The activity log MONITOR.RCD: who did what and when, one 55-byte record per action, appended in time order.

#include "Seznamy.h"
#include "Zaznamy.h"

#include <QDateTime>
#include <QString>

namespace velorin {

struct TMonitor
{
    static constexpr int Velikost = 55;
    ShortString<2> Akce;   // action code, named in CISAKCE.RCD
    ShortString<8> Datum;  // "yyyymmdd"
    ShortString<8> Cas;    // "hh:nn:ss"
    ShortString<15> Jmeno; // the user's name
    ShortString<17> Text;  // short free text

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("Akce", r.Akce), v("Datum", r.Datum), v("Cas", r.Cas), v("Jmeno", r.Jmeno), v("Text", r.Text);
    }
};

// One log record; texts longer than their fields are cut.
TMonitor ZaznamMonitoru(const QString& akce, const QString& text, const QString& jmeno, const QDateTime& kdy);

// Creates ProgramDir "MONITOR.RCD" anew, empty (an existing log is replaced).
void ZalozMonitor();

// Appends one record to ProgramDir "MONITOR.RCD" with the current date and time and the user's name. The log
// must exist (EInOutError otherwise); the file is rewritten atomically, so a failed append keeps the old log.
void ZapisMonitor(const QString& akce, const QString& text, const TPristup& uzivatel);
// The same at a given moment (the date and the time are taken from it).
void ZapisMonitor(const QString& akce, const QString& text, const TPristup& uzivatel, const QDateTime& kdy);

} // namespace velorin
