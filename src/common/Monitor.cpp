#include "Monitor.h"

#include "SElib.h"
#include "Soubory.h"

#include <QFileInfo>

namespace velorin {
namespace {

const QString kMonitor = QStringLiteral("MONITOR.RCD");

} // namespace

TMonitor ZaznamMonitoru(const QString& akce, const QString& text, const QString& jmeno, const QDateTime& kdy)
{
    TMonitor r;
    r.Akce.setText(akce);
    r.Datum.setText(kdy.date().toString(QStringLiteral("yyyyMMdd")));
    r.Cas.setText(kdy.time().toString(QStringLiteral("HH:mm:ss")));
    r.Jmeno.setText(jmeno);
    r.Text.setText(text);
    return r;
}

void ZalozMonitor()
{
    ZapisSouborAtomicky(NajdiSoubor(Volby.ProgramDir, kMonitor), QByteArray());
}

void ZapisMonitor(const QString& akce, const QString& text, const TPristup& uzivatel)
{
    // The date and the time are read separately, as the log has always done.
    const QDate datum = QDate::currentDate();
    const QTime cas = QTime::currentTime();
    ZapisMonitor(akce, text, uzivatel, QDateTime(datum, cas));
}

void ZapisMonitor(const QString& akce, const QString& text, const TPristup& uzivatel, const QDateTime& kdy)
{
    const QString cesta = NajdiSoubor(Volby.ProgramDir, kMonitor);
    if (!QFileInfo(cesta).isFile())
        throw EInOutError(cesta, QStringLiteral("soubor neexistuje"));
    QByteArray obsah = CtiSoubor(cesta);
    // A torn record at the end (not a whole record) is left out so that the new one starts on a record boundary.
    obsah.truncate(obsah.size() / TMonitor::Velikost * TMonitor::Velikost);
    obsah += ZaznamNaBajty(ZaznamMonitoru(akce, text, uzivatel.Jmeno.text(), kdy));
    ZapisSouborAtomicky(cesta, obsah);
}

} // namespace velorin
