/*
 * Gathers the pages of a print run into one document: ZacatekTisku resets the count, VratCanvas
 * adds a page per call, and KonecTisku closes the document and, in direct mode, hands it to
 * VytiskniPrimo.
 */
#include "Nahled.h"

#include <QGuiApplication>
#include <QScreen>

namespace velorin {

void TNahledTisku::ZacatekTisku()
{
    // Pages of the previous document stay until the first VratCanvas replaces it.
    PocetStran = 0;
}

TStranka& TNahledTisku::VratCanvas()
{
    if (PocetStran == 0) {
        PrintPreview.Dokument = TDokument{PrintPreview.PrintJobTitle, {}};
        PrintPreview.Zacato = true;
    }
    PrintPreview.Dokument.Stranky.emplace_back();
    // Drops a page chosen by PrepniNaStranku, so drawing moves to the new one.
    m_index = -1;
    ++PocetStran;
    odStrany = 1;
    doStrany = PocetStran;
    return PrintPreview.Dokument.Stranky.back();
}

void TNahledTisku::KonecTisku()
{
    PrintPreview.Zacato = false;
    PrintPreview.Dokument.Titulek = PrintPreview.PrintJobTitle;
    if (PrintPreview.DirectPrint)
        VytiskniPrimo(PrintPreview.Dokument);
}

TStranka& TNahledTisku::AktualniStranka()
{
    auto& stranky = PrintPreview.Dokument.Stranky;
    if (stranky.empty())
        return VratCanvas();
    if (m_index >= 0 && m_index < int(stranky.size()))
        return stranky[std::size_t(m_index)];
    return stranky.back();
}

QString TTichyNahled::RozmeryOkna() const
{
    // No window: the A4 page at 96 dpi.
    return QStringLiteral("96 794 1123");
}

} // namespace velorin
