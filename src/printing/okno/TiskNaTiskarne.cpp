/*
 * Decides where a document goes: into the PDF file the printer is set to, or as a job to a named
 * system printer whose state is checked first. Both the printing and the status text ask
 * TiskDoSouboru, so they agree on the destination. Failures come back as text, including a caught
 * EVelorin.
 */
#include "TiskNaTiskarne.h"

#include "common/Vyjimky.h"
#include "platform/Tisk.h"

#include <QDir>
#include <QPrinter>

namespace velorin {

QString JmenoTiskarny(const QPrinter& tiskarna)
{
    const QString jmeno = tiskarna.printerName();
    return jmeno.isEmpty() ? Tiskarny().Vychozi() : jmeno;
}

namespace {

bool TiskDoSouboru(const QPrinter& tiskarna)
{
    // Both conditions are needed: PDF format without a file name is treated as a real printer.
    return tiskarna.outputFormat() == QPrinter::PdfFormat && !tiskarna.outputFileName().isEmpty();
}

} // namespace

QString KamTisk(const QPrinter& tiskarna, int kopie)
{
    if (TiskDoSouboru(tiskarna))
        return QStringLiteral("Uloženo do ") + QDir::toNativeSeparators(tiskarna.outputFileName());
    QString text = QStringLiteral("Odesláno na tiskárnu „%1“").arg(JmenoTiskarny(tiskarna));
    if (kopie > 1)
        text += QStringLiteral(", počet kopií: %1").arg(kopie);
    return text;
}

QString VytiskniNaTiskarne(const QPrinter& tiskarna, const TDokument& dokument, int od, int doStrany, int kopie)
{
    // Zero or negative counts print one copy.
    kopie = std::max(kopie, 1);
    try {
        if (TiskDoSouboru(tiskarna)) {
            // No print system is involved here, so the copies have to be written into the file
            // itself.
            ZapisPdf(dokument, tiskarna.outputFileName(), od, doStrany, kopie);
            return QString();
        }
        const QString jmeno = JmenoTiskarny(tiskarna);
        if (jmeno.isEmpty())
            return QStringLiteral(
                "Není nastavena žádná tiskárna.\nDokument lze uložit jako PDF tlačítkem „Uložit PDF“.");
        TTiskarny& tiskarny = Tiskarny();
        const TStavTiskarny stav = tiskarny.Stav(jmeno);
        if (stav == TStavTiskarny::Neni)
            return QStringLiteral("Tiskárna „%1“ není dostupná.").arg(jmeno);
        if (stav == TStavTiskarny::Zastavena)
            return QStringLiteral("Tiskárna „%1“ je zastavena nebo hlásí chybu; dokument nebyl odeslán.").arg(jmeno);
        TTiskovaUloha uloha;
        uloha.Tiskarna = jmeno;
        uloha.Titulek = dokument.Titulek;
        uloha.Kopie = kopie;
        // One copy only, because uloha.Kopie already carries the count; passing kopie here too
        // would turn 3 copies into 9 if both were applied. Both callbacks capture by reference, so
        // they are valid only until this function returns.
        uloha.ZapisPdf = [&](const QString& soubor) { ZapisPdf(dokument, soubor, od, doStrany, 1); };
        uloha.Kresli = [&](QPagedPaintDevice& zarizeni, int dpi, int pocet) {
            return PrehrajDokument(zarizeni, dpi, dokument, od, doStrany, pocet);
        };
        return tiskarny.Odesli(uloha);
    } catch (const EVelorin& e) {
        return e.zprava();
    }
}

} // namespace velorin
