#include "Tisk.h"

#include <QPrinter>

namespace velorin {

QString OdesliNaTiskarnu(const TTiskovaUloha& uloha)
{
    // The Windows spooler takes the pages drawn onto the printer; the driver gets the copies and the job name.
    QPrinter tiskarna(QPrinter::HighResolution);
    tiskarna.setPrinterName(uloha.Tiskarna);
    if (tiskarna.printerName() != uloha.Tiskarna)
        return QStringLiteral("Tiskárna „%1“ není dostupná.").arg(uloha.Tiskarna);
    return TiskniPresQPrinter(tiskarna, uloha);
}

} // namespace velorin
