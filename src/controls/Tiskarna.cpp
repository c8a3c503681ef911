#include "Tiskarna.h"

#include "platform/Tisk.h"

#include <QCoreApplication>
#include <QPrinter>

namespace velorin {

namespace {

QPrinter* tiskarna = nullptr;
bool uvolneniPripraveno = false;

} // namespace

void ZapomenTiskarnu()
{
    delete tiskarna;
    tiskarna = nullptr;
}

QPrinter& Tiskarna()
{
    // Freed together with the application object, while the print system is still there.
    if (!tiskarna) {
        tiskarna = new QPrinter(QPrinter::HighResolution);
        // A name the print support of Qt does not know leaves the printer without a name; the print service's
        // default is then taken when the document is printed (JmenoTiskarny).
        tiskarna->setPrinterName(Tiskarny().Vychozi());
        if (!uvolneniPripraveno) {
            qAddPostRoutine(ZapomenTiskarnu);
            uvolneniPripraveno = true;
        }
    }
    return *tiskarna;
}

} // namespace velorin
