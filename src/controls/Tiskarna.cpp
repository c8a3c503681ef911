#include "Tiskarna.h"

#include <QCoreApplication>
#include <QPrinter>

namespace velorin {

namespace {

QPrinter* tiskarna = nullptr;

void UvolniTiskarnu()
{
    delete tiskarna;
    tiskarna = nullptr;
}

} // namespace

QPrinter& Tiskarna()
{
    // Freed together with the application object, while the print system is still there.
    if (!tiskarna) {
        tiskarna = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(UvolniTiskarnu);
    }
    return *tiskarna;
}

} // namespace velorin
