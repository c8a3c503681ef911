#include "TiskNaTiskarne.h"

#include "common/Vyjimky.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velorin {

QString JmenoTiskarny(const QPrinter& tiskarna)
{
    const QString jmeno = tiskarna.printerName();
    return jmeno.isEmpty() ? QPrinterInfo::defaultPrinterName() : jmeno;
}

namespace {

bool TiskDoSouboru(const QPrinter& tiskarna)
{
    return tiskarna.outputFormat() == QPrinter::PdfFormat && !tiskarna.outputFileName().isEmpty();
}

} // namespace

QString KamTisk(const QPrinter& tiskarna, int kopie)
{
    if (TiskDoSouboru(tiskarna))
        return QStringLiteral("Uloženo do ") + QDir::toNativeSeparators(tiskarna.outputFileName());
    QString text = QStringLiteral("Odesláno na tiskárnu „%1“").arg(JmenoTiskarny(tiskarna));
    if (kopie > 1)
        text += QStringLiteral(", počet kopií: %1").arg(kopie);
    return text;
}

QString VytiskniNaTiskarne(const QPrinter& tiskarna, const TDokument& dokument, int od, int doStrany, int kopie)
{
    kopie = std::max(kopie, 1);
    try {
        if (TiskDoSouboru(tiskarna)) {
            ZapisPdf(dokument, tiskarna.outputFileName(), od, doStrany, kopie);
            return QString();
        }
        const QString jmeno = JmenoTiskarny(tiskarna);
        if (jmeno.isEmpty())
            return QStringLiteral(
                "Není nastavena žádná tiskárna.\nDokument lze uložit jako PDF tlačítkem „Uložit PDF“.");
        const QPrinterInfo info = QPrinterInfo::printerInfo(jmeno);
        if (info.isNull())
            return QStringLiteral("Tiskárna „%1“ není dostupná.").arg(jmeno);
        if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
            return QStringLiteral("Tiskárna „%1“ je zastavena nebo hlásí chybu; dokument nebyl odeslán.").arg(jmeno);
        const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
        if (lp.isEmpty())
            return QStringLiteral("Tiskový systém CUPS není k dispozici (chybí program lp).");

        QTemporaryDir prace;
        if (!prace.isValid())
            return QStringLiteral("Nelze vytvořit dočasnou složku pro tisk: %1").arg(prace.errorString());
        const QString soubor = prace.filePath(QStringLiteral("tisk.pdf"));
        ZapisPdf(dokument, soubor, od, doStrany, 1);

        QProcess p;
        p.start(lp, {QStringLiteral("-d"), jmeno, QStringLiteral("-n"), QString::number(kopie), QStringLiteral("-t"),
                     dokument.Titulek, QStringLiteral("--"), soubor});
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("Tiskárna „%1“ neodpověděla; dokument nebyl vytištěn.").arg(jmeno);
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            const QString duvod = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            return QStringLiteral("Tiskárna „%1“ tisk odmítla.").arg(jmeno) +
                   (duvod.isEmpty() ? QString() : QStringLiteral("\n\n") + duvod);
        }
        return QString();
    } catch (const EVelorin& e) {
        return e.zprava();
    }
}

} // namespace velorin
