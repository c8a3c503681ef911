#pragma once
// Handing a document to the print system of the computer. Linux: the pages are written as a PDF and given to
// CUPS (`lp`) with the job title, so that every refusal of the print system comes back as a message. Windows:
// the pages are drawn onto a QPrinter of the chosen printer, which spools them as one job.
//
// The programs reach the printers only through TTiskarny: the system's (the printers Qt's print support lists,
// jobs through OdesliNaTiskarnu), in tests a double whose printers, states and answers are the test's.

#include <QString>
#include <QStringList>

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

// What the print system says of a printer before a job is sent.
enum class TStavTiskarny {
    Neni,       // the print system does not know it (removed, never installed, the name mistyped)
    Pripravena, // idle or printing: it takes jobs
    Zastavena,  // stopped or reporting an error: a job would wait or be lost
};

class TTiskarny
{
public:
    virtual ~TTiskarny() = default;

    // The printers the print system knows, by name.
    virtual QStringList Nazvy() = 0;
    // The default printer's name; empty when there is none.
    virtual QString Vychozi() = 0;
    virtual TStavTiskarny Stav(const QString& jmeno) = 0;
    // Sends the job; an empty text on success, otherwise the Czech reason of the failure.
    virtual QString Odesli(const TTiskovaUloha& uloha) = 0;
};

// The print service of the program: the system's (SystemoveTiskarny) unless another has been put in.
TTiskarny& Tiskarny();
// Puts in another print service (not owned; a test double); nullptr returns to the system's.
void NastavTiskarny(TTiskarny* tiskarny);
// The printers of the system the program runs on.
TTiskarny& SystemoveTiskarny();

} // namespace velorin
