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
        // Qt's print support starts the printer on the system's default; the print service in use decides. A
        // printer Qt does not know (another service's) leaves the printer without a name, and the service's
        // default is then taken when a document is printed (JmenoTiskarny).
        const QString vychozi = Tiskarny().Vychozi();
        tiskarna->setPrinterName(vychozi);
        if (tiskarna->printerName() != vychozi)
            tiskarna->setPrinterName(QString());
        if (!uvolneniPripraveno) {
            qAddPostRoutine(ZapomenTiskarnu);
            uvolneniPripraveno = true;
        }
    }
    return *tiskarna;
}

} // namespace velorin
