/*
 * Prints by writing the job's pages to a temporary PDF and running lp on it, then waiting for its
 * exit code. Whatever lp wrote to standard error is appended to the refusal message.
 */
#include "Tisk.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velorin {

QString OdesliNaTiskarnu(const TTiskovaUloha& uloha)
{
    const QString& jmeno = uloha.Tiskarna;
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        return QStringLiteral("Tiskový systém CUPS není k dispozici (chybí program lp).");

    // Removed with the PDF on every way out, also when ZapisPdf throws; lp must therefore have
    // ended before this function returns.
    QTemporaryDir prace;
    if (!prace.isValid())
        return QStringLiteral("Nelze vytvořit dočasnou složku pro tisk: %1").arg(prace.errorString());
    const QString soubor = prace.filePath(QStringLiteral("tisk.pdf"));
    uloha.ZapisPdf(soubor);

    QProcess p;
    p.start(lp, {QStringLiteral("-d"), jmeno, QStringLiteral("-n"), QString::number(uloha.Kopie), QStringLiteral("-t"),
                 uloha.Titulek, QStringLiteral("--"), soubor});
    // Waits at most 120000 ms, two minutes; an lp that could not be started ends up here too.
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
}

} // namespace velorin
