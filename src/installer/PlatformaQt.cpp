#include "PlatformaQt.h"

#include "platform/Zastupci.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStorageInfo>

namespace velorin {

QString SkutecnePismo(const QString& rodina)
{
    const QStringList rodiny = QFontDatabase::families();
    auto ma = [&](const QString& r) { return rodiny.contains(r, Qt::CaseInsensitive); };
    if (ma(rodina))
        return rodina;
    if (rodina.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0 &&
        ma(QStringLiteral("Liberation Mono")))
        return QStringLiteral("Liberation Mono");
    if (rodina.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0 && ma(QStringLiteral("Liberation Sans")))
        return QStringLiteral("Liberation Sans");
    return QString();
}

bool TPlatformaQt::MaTiskarnu()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool TPlatformaQt::JePismo(const QString& rodina)
{
    const QString skutecne = SkutecnePismo(rodina);
    if (skutecne.isEmpty())
        return false;
    // A monospaced font draws ten "i" as wide as ten "m".
    QFont f(skutecne);
    f.setPixelSize(13);
    const QFontMetrics m(f);
    return m.horizontalAdvance(QString(10, u'i')) == m.horizontalAdvance(QString(10, u'm'));
}

QString TPlatformaQt::VerzeWindows()
{
    return QStringLiteral("99");
}

QDateTime TPlatformaQt::Ted()
{
    return QDateTime::currentDateTime();
}

qint64 TPlatformaQt::VolneMisto(const QString& slozka)
{
    QFileInfo info(QDir(slozka).absolutePath());
    while (!info.exists() && !info.isRoot() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    const QStorageInfo svazek(info.absoluteFilePath());
    return svazek.isValid() ? svazek.bytesAvailable() : -1;
}

QString TPlatformaQt::SlozkaPlochy()
{
    return velorin::SlozkaPlochy();
}

QString TPlatformaQt::SlozkaProgramu()
{
    return SlozkaAplikaci();
}

QString TPlatformaQt::TiskniProtokol(const QStringList& radky, const QString& pismo, bool vychodoevropska,
                                     const QString& nahradniPdf)
{
    Q_UNUSED(vychodoevropska) // Qt fonts carry every script; the code page choice has no counterpart here
    const QPrinterInfo tiskarna = QPrinterInfo::defaultPrinter();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Protokol o instalaci programu"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QString kam;
    if (!tiskarna.isNull()) {
        printer.setPrinterName(tiskarna.printerName());
        kam = tiskarna.printerName();
    }
    QPainter p;
    if (tiskarna.isNull() || !printer.isValid() || !p.begin(&printer)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(nahradniPdf);
        kam = nahradniPdf;
        if (!p.begin(&printer))
            throw EVelorin(
                QStringLiteral("Protokol o instalaci nelze vytisknout ani uložit do souboru „%1“.").arg(nahradniPdf));
    }
    QFont f(SkutecnePismo(pismo).isEmpty() ? pismo : SkutecnePismo(pismo));
    f.setPointSize(12);
    p.setFont(f);
    const QFontMetrics m(f, &printer);
    const QRect strana = printer.pageLayout().paintRectPixels(printer.resolution());
    int y = m.ascent();
    for (const QString& r : radky) {
        if (y + m.descent() > strana.height()) {
            printer.newPage();
            y = m.ascent();
        }
        p.drawText(0, y, r);
        y += m.lineSpacing();
    }
    p.end();
    return kam;
}

} // namespace velorin
