#pragma once
// Handing a document to the print system of the computer. Linux: the pages are written as a PDF and given to
// CUPS (`lp`) with the job title, so that every refusal of the print system comes back as a message. Windows:
// the pages are drawn onto a QPrinter of the chosen printer, which spools them as one job.

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace velorin {

// One print job: the printer (named, already checked to exist), the job name and the copies, and the two ways of
// producing the pages; the system uses the one it needs.
struct TTiskovaUloha
{
    QString Tiskarna;
    QString Titulek;
    int Kopie = 1;
    // Writes the pages once as a PDF file (the print system makes the copies); throws EVelorin on failure.
    std::function<void(const QString& soubor)> ZapisPdf;
    // Draws the pages `kopie` times onto a paged device set to A4 without margins, `dpi` device pixels per inch;
    // false when the device cannot be painted on.
    std::function<bool(QPagedPaintDevice& zarizeni, int dpi, int kopie)> Kresli;
};

// Sends the job to the printer. Returns an empty text on success, otherwise the Czech reason of the failure.
QString OdesliNaTiskarnu(const TTiskovaUloha& uloha);

// The Qt way of printing (the Windows spooler): draws the job onto `tiskarna` (already pointed at the printer or
// at a file) with the job name, A4 without margins and the copies - left to the printer when it makes copies
// itself, else drawn as many times, each copy whole. Empty text on success, otherwise the reason.
QString TiskniPresQPrinter(QPrinter& tiskarna, const TTiskovaUloha& uloha);

} // namespace velorin
