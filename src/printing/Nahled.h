#pragma once
// The preview as the print routines see it: the print-preview component that keeps the pages of the current
// document (or sends them straight to the printer in direct-print mode) and the three methods of the preview
// window through which every page is obtained. The window itself (TpreviewF) adds the widgets; a quiet
// preview without a window serves the command-line tools and the tests.

#include "Stranky.h"

#include <QString>

#include <vector>

namespace velorin {

// The print-preview component.
struct TPrintPreview
{
    TDokument Dokument;
    bool DirectPrint = false;                        // pages go straight to the printer
    QString PrintJobTitle = QStringLiteral("REVIV"); // offered by a PDF printer as the file name
    bool Portrait = true;
    bool A4 = true;
    bool Zacato = false; // a document has been begun and not ended
};

class TNahledTisku
{
public:
    virtual ~TNahledTisku() = default;

    int PocetStran = 0; // pages begun in the current document
    int PocetKopii = 1; // copies chosen in the printer dialog (at least 1)
    int odStrany = 1;
    int doStrany = 1;
    TPrintPreview PrintPreview;

    // A new document follows.
    void ZacatekTisku();
    // The canvas of a new page; the first call begins the document.
    TStranka& VratCanvas();
    // Ends the document; in direct-print mode its pages go to the printer now.
    void KonecTisku();
    // The page being drawn: the last one begun, or the one chosen by PrepniNaStranku.
    TStranka& AktualniStranka();
    // Draws on page `index` (from 0) of the document from now on; -1 returns to the last page.
    void PrepniNaStranku(int index) { m_index = index; }

    // Shows the window modally with the document drawn for preview.
    virtual void ZobrazModalne() = 0;
    // Name of the printer the document would go to, and the fonts it has, as the test page shows them.
    virtual QString JmenoTiskarny() const = 0;
    // Pixels per inch, width and height in pixels of the preview window (a diagnostic line of the test page).
    virtual QString RozmeryOkna() const = 0;

protected:
    int m_index = -1;
    // Sends the document straight to the printer; reports its own failures.
    virtual void VytiskniPrimo(const TDokument& dokument) = 0;
};

// A preview without a window: keeps what would be shown and printed.
class TTichyNahled : public TNahledTisku
{
public:
    explicit TTichyNahled(QString tiskarna = QString()) : m_tiskarna(std::move(tiskarna)) {}

    void ZobrazModalne() override { Zobrazeno.push_back(PrintPreview.Dokument); }
    QString JmenoTiskarny() const override { return m_tiskarna; }
    QString RozmeryOkna() const override;

    std::vector<TDokument> Zobrazeno; // documents shown in the preview, in order
    std::vector<TDokument> Vytisteno; // documents sent straight to the printer, in order

protected:
    void VytiskniPrimo(const TDokument& dokument) override { Vytisteno.push_back(dokument); }

private:
    QString m_tiskarna;
};

} // namespace velorin
