#include "PlatformaQt.h"

#include "SouboryInstalace.h"

#include "platform/CilInstalace.h"
#include "platform/Opravneni.h"
#include "platform/Pisma.h"
#include "platform/Tisk.h"
#include "platform/VerzeSystemu.h"
#include "platform/Zastupci.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace velorin {

QString SkutecnePismo(const QString& rodina)
{
    const QStringList rodiny = QFontDatabase::families();
    auto ma = [&](const QString& r) { return rodiny.contains(r, Qt::CaseInsensitive); };
    if (ma(rodina))
        return rodina;
    // Only the system's own stand-in counts (Liberation Mono for Courier New on Linux; nothing on Windows).
    const QString nahradni = NahradniPismo(rodina);
    if (!nahradni.isEmpty() && ma(nahradni))
        return nahradni;
    return QString();
}

bool TPlatformaQt::MaTiskarnu()
{
    return !Tiskarny().Nazvy().isEmpty();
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
    return KodVerzeSystemu();
}

QDateTime TPlatformaQt::Ted()
{
    return QDateTime::currentDateTime();
}

qint64 TPlatformaQt::VolneMisto(const QString& slozka)
{
    return VolneMistoInstalace(slozka);
}

QString TPlatformaQt::SlozkaPlochy()
{
    return velorin::SlozkaPlochy();
}

QString TPlatformaQt::SlozkaProgramu()
{
    return SlozkaAplikaci();
}

bool TPlatformaQt::JeSpravceSystemu()
{
    return velorin::JeSpravceSystemu();
}

QString TPlatformaQt::TiskniProtokol(const QStringList& radky, const QString& pismo, bool vychodoevropska,
                                     const QString& nahradniPdf)
{
    Q_UNUSED(vychodoevropska) // Qt fonts carry every script; the code page choice has no counterpart here
    QFont f(SkutecnePismo(pismo).isEmpty() ? pismo : SkutecnePismo(pismo));
    f.setPointSize(12);
    // The lines from the top of the page, a new page when one is full.
    const auto kresli = [&](QPainter& p, QPagedPaintDevice& zarizeni, int rozliseni) {
        p.setFont(f);
        const QFontMetrics m(f, &zarizeni);
        const QRect strana = zarizeni.pageLayout().paintRectPixels(rozliseni);
        int y = m.ascent();
        for (const QString& r : radky) {
            if (y + m.descent() > strana.height()) {
                zarizeni.newPage();
                y = m.ascent();
            }
            p.drawText(0, y, r);
            y += m.lineSpacing();
        }
    };
    const QPrinterInfo tiskarna = QPrinterInfo::defaultPrinter();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Protokol o instalaci programu"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!tiskarna.isNull()) {
        printer.setPrinterName(tiskarna.printerName());
        QPainter p;
        if (printer.isValid() && p.begin(&printer)) {
            kresli(p, printer, printer.resolution());
            if (p.end())
                return tiskarna.printerName();
        }
    }
    // No printer took the job: the PDF is made in memory and stored only whole, so that a full disk never leaves
    // a cut file reported as written.
    printer.setOutputFormat(QPrinter::PdfFormat);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter zapisovac(&pdf);
        zapisovac.setTitle(QStringLiteral("Protokol o instalaci programu"));
        zapisovac.setResolution(printer.resolution());
        zapisovac.setPageLayout(printer.pageLayout());
        QPainter p;
        if (!p.begin(&zapisovac))
            throw EVelorin(
                QStringLiteral("Protokol o instalaci nelze vytisknout ani uložit do souboru „%1“.").arg(nahradniPdf));
        kresli(p, zapisovac, zapisovac.resolution());
        if (!p.end())
            throw EVelorin(
                QStringLiteral("Protokol o instalaci nelze vytisknout ani uložit do souboru „%1“.").arg(nahradniPdf));
    }
    ZapisSouborTrvale(nahradniPdf, pdf.data());
    return nahradniPdf;
}

} // namespace velorin
