#pragma once
// Shared by the end-to-end tests: a process run to its end, and the demonstration kit carrying the built
// Velorin and Velorinst, made and installed by the installer's batch mode under a fake date.

#include "common/Soubory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velorin::e2e {

struct TVysledek
{
    int kod = -1;
    QString vystup; // standard output and error together
};

inline TVysledek Spust(const QString& program, const QStringList& argumenty, const QProcessEnvironment& prostredi,
                       const QByteArray& vstup = {})
{
    QProcess p;
    p.setProcessEnvironment(prostredi);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, argumenty);
    p.write(vstup);
    p.closeWriteChannel();
    if (!p.waitForFinished(180000))
        return {-1, QStringLiteral("nedoběhl: ") + program};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Deployment settings of the test kit in `slozka` + "nastaveni.ini" and the demonstration kit (municipality
// 999999, precinct 999) with the built programs in `slozka` + "sada/"; returns the kit folder.
inline QString VytvorUkazkovouSadu(const QString& slozka, const QProcessEnvironment& prostredi)
{
    const QByteArray digest = QCryptographicHash::hash("e2eTAJNE12345", QCryptographicHash::Sha256).toHex();
    ZapisSouborAtomicky(slozka + "nastaveni.ini",
                        "[Nastaveni]\nKlicSeznamu=E2eSeznamKlic16x\nKlicArchivu=E2eArchivKlic16x\n"
                        "KlicSadyOkrsku=E2eOkrskyKlic16x\nKlicSadyPM=E2ePrebirKlic16xx\nHesloPredpona=e2e\n"
                        "HesloPripona=12345\nInstalacniHeslo=" +
                            digest + "\nKontaktniAdresa=x\n");
    const QString sada = slozka + "sada/";
    const TVysledek s = Spust(VELORIN_SADA,
                              {"--demo", sada, "--nastaveni", slozka + "nastaveni.ini", "--program", VELORIN_PROGRAM,
                               "--instalator", VELORINST},
                              prostredi);
    EXPECT_EQ(s.kod, 0) << s.vystup.toStdString();
    return sada;
}

// The kit's precinct installed under `koren` by the batch mode, on the date `datum` ("2025-01-20 09:30:00":
// the first round).
inline TVysledek InstalujUkazku(const QString& sada, const QString& koren, const QString& datum,
                                const QProcessEnvironment& prostredi)
{
    return Spust("faketime",
                 {datum, sada + "Velorinst", "--davka", "--koren", koren, "--obec", "999999", "--okrsek", "999"},
                 prostredi);
}

#ifdef TISKARNA_SKRIPT
// Starts a private CUPS queue under `slozka` (the caller stops it once `tiskarnaBezi` is set) and gives the
// programs a home of their own there: `prostredi` is the environment they run in, on the Qt platform `platforma`.
inline void SpustTiskarnuADomov(const QString& slozka, const char* platforma, bool& tiskarnaBezi, QString& domov,
                                QProcessEnvironment& prostredi)
{
    const TVysledek cups =
        Spust(TISKARNA_SKRIPT, {"start", slozka + "/cups"}, QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(cups.kod, 0) << cups.vystup.toStdString();
    tiskarnaBezi = true;
    domov = slozka + "/domov/";
    QDir().mkpath(domov + "run");
    QFile::setPermissions(domov + "run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert("HOME", domov);
    prostredi.insert("XDG_DATA_HOME", domov + ".local/share");
    prostredi.insert("XDG_CONFIG_HOME", domov + ".config");
    prostredi.insert("XDG_RUNTIME_DIR", domov + "run");
    prostredi.insert("CUPS_SERVER", cups.vystup.trimmed().split('\n').last());
    prostredi.insert("QT_QPA_PLATFORM", platforma);
    prostredi.remove("VELORIN_NASTAVENI");
    // faketime preloads its library; a sanitizer build must not insist on coming first.
    const QString asan = prostredi.value("ASAN_OPTIONS");
    prostredi.insert("ASAN_OPTIONS", (asan.isEmpty() ? QString() : asan + ':') + "verify_asan_link_order=0");
}

// A test with its own CUPS server and printer, and a home, menu and runtime folder of its own for the programs it
// starts (offscreen, without the developer's settings file).
class TE2ESTiskarnou : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        for (const char* nastroj : {"faketime", "cupsd", "lpadmin"}) {
            if (QStandardPaths::findExecutable(nastroj).isEmpty() &&
                QStandardPaths::findExecutable(nastroj, {"/usr/sbin"}).isEmpty())
                GTEST_SKIP() << nastroj << " není nainstalován (./dev deps)";
        }
        SpustTiskarnuADomov(tmp.path(), "offscreen", tiskarnaBezi, domov, prostredi);
    }

    void TearDown() override
    {
        if (tiskarnaBezi)
            Spust(TISKARNA_SKRIPT, {"stop", tmp.path() + "/cups"}, QProcessEnvironment::systemEnvironment());
    }

    QTemporaryDir tmp;
    QString domov;
    QProcessEnvironment prostredi;
    bool tiskarnaBezi = false;
};
#endif

} // namespace velorin::e2e
