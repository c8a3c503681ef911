/*
 * Provides the print service backed by Qt and the drawing of a job onto a QPrinter. Callers get
 * their service from Tiskarny(), which picks the replacement held in g_tiskarny or else the
 * system's; the latter passes its jobs on to the platform's OdesliNaTiskarnu.
 */
#include "Tisk.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace velorin {

namespace {

// The printers Qt's print support lists (CUPS on Linux, the spooler on Windows).
class TSystemoveTiskarny final : public TTiskarny
{
public:
    QStringList Nazvy() override { return QPrinterInfo::availablePrinterNames(); }
    QString Vychozi() override { return QPrinterInfo::defaultPrinterName(); }
    TStavTiskarny Stav(const QString& jmeno) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(jmeno);
        if (info.isNull())
            return TStavTiskarny::Neni;
        if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
            return TStavTiskarny::Zastavena;
        return TStavTiskarny::Pripravena;
    }
    QString Odesli(const TTiskovaUloha& uloha) override { return OdesliNaTiskarnu(uloha); }
};

// Not owned: whoever puts a service in must reset this to nullptr before destroying it.
TTiskarny* g_tiskarny = nullptr;

} // namespace

TTiskarny& SystemoveTiskarny()
{
    // Constructed on first use and then shared by all callers.
    static TSystemoveTiskarny tiskarny;
    return tiskarny;
}

TTiskarny& Tiskarny()
{
    return g_tiskarny ? *g_tiskarny : SystemoveTiskarny();
}

void NastavTiskarny(TTiskarny* tiskarny)
{
    g_tiskarny = tiskarny;
}

QString TiskniPresQPrinter(QPrinter& tiskarna, const TTiskovaUloha& uloha)
{
    // A count of zero or less prints one copy.
    const int kopie = std::max(uloha.Kopie, 1);
    tiskarna.setDocName(uloha.Titulek);
    tiskarna.setFullPage(true);
    tiskarna.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    tiskarna.setCollateCopies(true);
    tiskarna.setCopyCount(kopie);
    // With Kopie 3, a printer that makes copies itself gets the pages drawn once, any other has
    // Kresli draw them three times.
    const int kresleneKopie = tiskarna.supportsMultipleCopies() ? 1 : kopie;
    if (!tiskarna.isValid() || !uloha.Kresli(tiskarna, tiskarna.resolution(), kresleneKopie))
        return QStringLiteral("Tiskárna „%1“ tisk odmítla.").arg(uloha.Tiskarna);
    return QString();
}

} // namespace velorin
