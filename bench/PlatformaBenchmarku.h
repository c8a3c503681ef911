// The installer's platform as the benchmarks see it: a machine with a printer and a monospaced font, plenty of
// free space, and the desktop and menu folders in the benchmark's own home; the clock stands at a given moment.
#pragma once

#include "Instalator.h"

#include "common/Soubory.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace velorin {

class TPlatformaBenchmarku : public TPlatformaInstalace
{
public:
    TPlatformaBenchmarku(const QString& domov, const QDateTime& ted) : m_domov(domov), m_ted(ted) {}
    bool MaTiskarnu() override { return true; }
    bool JePismo(const QString& rodina) override { return rodina == QStringLiteral("Courier New"); }
    QString VerzeWindows() override { return QStringLiteral("99"); }
    bool JeSpravceSystemu() override { return false; }
    QDateTime Ted() override { return m_ted; }
    qint64 VolneMisto(const QString&) override { return qint64(1) << 40; }
    QString SlozkaPlochy() override { return m_domov + QStringLiteral("Plocha/"); }
    QString SlozkaProgramu() override { return m_domov + QStringLiteral("aplikace/"); }
    QString TiskniProtokol(const QStringList&, const QString&, bool, const QString&) override { return {}; }

private:
    QString m_domov;
    QDateTime m_ted;
};

// The settings file of the benchmarks' kits, with test keys and the digest of the password "abcTAJNE12345".
inline void ZapisNastaveniBenchmarku(const QString& soubor)
{
    const QByteArray digest = QCryptographicHash::hash("abcTAJNE12345", QCryptographicHash::Sha256).toHex();
    ZapisSouborAtomicky(soubor, "[Nastaveni]\nKlicSeznamu=BenchSeznam12345\nKlicArchivu=BenchArchiv12345\n"
                                "KlicSadyOkrsku=BenchOkrsky12345\nKlicSadyPM=BenchPrebir12345\nHesloPredpona=abc\n"
                                "HesloPripona=12345\nInstalacniHeslo=" +
                                    digest + "\nKontaktniAdresa=x\n");
}

} // namespace velorin
