#include "Tisk.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace velorin {

QString TiskniPresQPrinter(QPrinter& tiskarna, const TTiskovaUloha& uloha)
{
    const int kopie = std::max(uloha.Kopie, 1);
    tiskarna.setDocName(uloha.Titulek);
    tiskarna.setFullPage(true);
    tiskarna.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    tiskarna.setCollateCopies(true);
    tiskarna.setCopyCount(kopie);
    const int kresleneKopie = tiskarna.supportsMultipleCopies() ? 1 : kopie;
    if (!tiskarna.isValid() || !uloha.Kresli(tiskarna, tiskarna.resolution(), kresleneKopie))
        return QStringLiteral("Tiskárna „%1“ tisk odmítla.").arg(uloha.Tiskarna);
    return QString();
}

} // namespace velorin
