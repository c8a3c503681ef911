#pragma once
// Shared pieces of the installer tests: a platform double, a temporary home and XDG folders, kits written by
// the kit maker, and the batch mode run in-process.

#include "TestPomoc.h"

#include "Davka.h"
#include "Instalator.h"
#include "Sada.h"

#include "platform/CilInstalace.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace velorin::test {

class TPlatformaTest : public TPlatformaInstalace
{
public:
    bool tiskarna = true;
    QStringList pisma{QStringLiteral("Courier New")};
    QDateTime ted{QDate(2025, 1, 15), QTime(10, 30, 5)};
    qint64 volne = qint64(10) * 1024 * 1024 * 1024;
    QString plocha, programy;
    bool spravce = false; // run as root
    std::vector<QStringList> tisky;

    bool MaTiskarnu() override { return tiskarna; }
    bool JePismo(const QString& rodina) override { return pisma.contains(rodina); }
    QString VerzeWindows() override { return QStringLiteral("99"); }
    QDateTime Ted() override { return ted; }
    qint64 VolneMisto(const QString&) override { return volne; }
    QString SlozkaPlochy() override { return plocha; }
    QString SlozkaProgramu() override { return programy; }
    bool JeSpravceSystemu() override { return spravce; }
    QString TiskniProtokol(const QStringList& radky, const QString&, bool, const QString&) override
    {
        tisky.push_back(radky);
        return QStringLiteral("Zkusebni");
    }
};

// The installer's messages worded for each system's user, in full: what to do about a missing Courier New
// (Debian's package on Linux; Windows has the font itself), and why a run with the administrator's rights (root
// on Linux, an elevated administrator on Windows) installs only into a folder of the administrator's own.
struct TTextyPlatformy
{
    QString radaPisma, procJenKorenSpravce, spravceBezKorene;
};

inline TTextyPlatformy TextyPlatformy()
{
#ifdef Q_OS_WIN
    return {S("Písmo Courier New patří k systému Windows, v tomto počítači však chybí nebo je poškozené.\n"
              "Přeinstalujte ho (soubory cour.ttf, courbd.ttf, couri.ttf a courbi.ttf do složky C:\\Windows\\Fonts) "
              "nebo se obraťte na správce počítače."),
            S("Instalátor běží s právy správce (administrátora): instaluje jen do složky, která patří správci, protože "
              "soubory instalace by patřily jemu a jiný uživatel by program nemohl spouštět. Program instalujte pod "
              "účtem uživatele, který jej bude používat, a instalátor nespouštějte příkazem „Spustit jako správce“."),
            S("Instalátor běží s právy správce (administrátora). Instalované soubory by patřily správci a jiný "
              "uživatel by program nemohl spouštět; program instalujte pod účtem uživatele, který jej bude používat, "
              "a instalátor nespouštějte příkazem „Spustit jako správce“. S právy správce lze instalovat jen s "
              "parametrem --koren, který uvádí složku patřící správci.")};
#else
    return {S("Nainstalujte písma Liberation: balíček fonts-liberation2 (apt install fonts-liberation2)"),
            S("Instalátor běží pod uživatelem root: instaluje jen do adresáře, který patří uživateli root, protože "
              "soubory instalace by patřily jemu a jiný uživatel by program nemohl spouštět. Program instalujte pod "
              "účtem uživatele, který jej bude používat."),
            S("Instalátor běží pod uživatelem root. Instalované soubory by patřily jemu a jiný uživatel by program "
              "nemohl spouštět; program instalujte pod účtem uživatele, který jej bude používat. Pod uživatelem root "
              "lze instalovat jen s parametrem --koren, který uvádí adresář patřící uživateli root.")};
#endif
}

// Test values of the deployment settings; the installation password is "TAJNE".
// Every file under a folder with its content, by its path relative to the folder.
inline std::map<QString, QByteArray> StavSlozky(const QString& slozka)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(slozka, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString s = it.next();
        out[QDir(slozka).relativeFilePath(s)] = Obsah(s);
    }
    return out;
}

inline QString HashTestu(const QString& heslo)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((QStringLiteral("abc") + heslo + QStringLiteral("12345")).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex());
}

inline QByteArray NastaveniTestu()
{
    return (QStringLiteral("[Nastaveni]\nKlicSeznamu=SeznamTestKlic16\nKlicArchivu=ArchivTestKlic16\n"
                           "KlicSadyOkrsku=OkrskySadaKlic16\nKlicSadyPM=PrebiraciKlic16x\nHesloPredpona=abc\n"
                           "HesloPripona=12345\nInstalacniHeslo=") +
            HashTestu(QStringLiteral("TAJNE")) + QStringLiteral("\nKontaktniAdresa=test@example.invalid\n"))
        .toUtf8();
}

// A small election: a municipality in one district, one in two, one in three, one of another collection point.
inline sada::TPopisSady PopisTestu()
{
    sada::TPopisSady p;
    p.okresy = {{"3201", S("Benešov")}, {"3202", S("Beroun")}};
    p.obce = {
        {"529303", S("Benešov"), "3201", "45", {{"5", {{1, 10}, {12, 12}}}}},
        {"529304", S("Dělená"), "3202", "45", {{"5", {{1, 3}}}, {"8", {{4, 6}}}}},
        {"529305", S("Trojdílná"), "3202", "45", {{"5", {{1, 1}}}, {"8", {{2, 2}}}, {"11", {{3, 3}}}}},
        {"600001", S("Jinde"), "3201", "46", {{"8", {{1, 2}}}}},
    };
    sada::TObvod pet{"5", S("Benešov"), {}};
    for (int k = 1; k <= 9; ++k)
        pet.kandidati.push_back(
            {QString::number(k), S("Jméno%1").arg(k), S("Příjmení%1").arg(k), k == 3 ? "N" : "A", k <= 2 ? "2" : "N"});
    sada::TObvod osm{"8", S("Beroun"), {}};
    for (int k = 1; k <= 12; ++k)
        osm.kandidati.push_back({QString::number(k), S("Osm%1").arg(k), S("Beroun%1").arg(k), "A", "N"});
    sada::TObvod jedenact{"11", S("Praha 11"), {{"1", "A", "B", "A", "N"}}};
    p.obvody = {pet, osm, jedenact};
    p.prebiraciMista = {{"45", S("PM Benešov"), "3201", "529303"}, {"46", S("PM Jinde"), "3201", "600001"}};
    p.chyby = {{1, "F", S("Počet vydaných obálek je větší než počet voličů")}, {14, "W", S("Kandidát bez hlasu")}};
    p.akce = {{"9", S("Devátá akce")}, {"90", S("Instalace programu")}};
    return p;
}

inline sada::TPopisSady PopisPm()
{
    sada::TPopisSady p = PopisTestu();
    p.misto = "PrebiraciMisto";
    p.cisloPm = "045";
    p.md5prog = "0123456789abcdef0123456789abcdef";
    return p;
}

// A temporary home with XDG folders, a kit folder and an installation root.
class TInstalatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        domov = tmp.path() + "/domov/";
        sada = tmp.path() + "/sada/";
        koren = tmp.path() + "/koren/";
        QDir().mkpath(domov);
        qputenv("HOME", domov.toUtf8());
        qputenv("XDG_DATA_HOME", (domov + ".local/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", (domov + ".config").toUtf8());
        // The locks of the installer and of the programs, for this test alone.
        zamky = tmp.path() + "/run";
        QDir().mkpath(zamky);
        QFile::setPermissions(zamky, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", zamky.toUtf8());
        qunsetenv("VELORIN_NASTAVENI");
        platforma.plocha = domov + "Plocha/";
        platforma.programy = domov + ".local/share/applications/";
    }

    // Writes the kit; returns the installer's path in it. The programs are named as on the system ("Velorin",
    // "Velorin.exe"), and so is the installer unless a name is given.
    QString Sada(const sada::TPopisSady& p, const QString& jmeno = QString())
    {
        const QString jmenoInstalatoru = jmeno.isEmpty() ? SouborProgramu("Velorinst") : jmeno;
        QDir().mkpath(tmp.path() + "/zdroj");
        const QString zdroj = tmp.path() + "/zdroj/";
        const QString velorin = zdroj + SouborProgramu("Velorin"), velorpm = zdroj + SouborProgramu("Velorpm");
        ZapisBajty(zdroj + "nastaveni.ini", NastaveniTestu());
        ZapisBajty(velorin, "program okrsku");
        ZapisBajty(velorpm, programPm);
        ZapisBajty(zdroj + jmenoInstalatoru, "instalator");
        sada::VytvorSadu(p, {zdroj + "nastaveni.ini", {velorin, velorpm}, zdroj + jmenoInstalatoru, {}, {}}, sada);
        return sada + jmenoInstalatoru;
    }

    // The batch mode in-process; `vstup` is standard input.
    int Davka(const QStringList& argumenty, const QByteArray& vstup = {})
    {
        QBuffer b;
        b.setData(vstup);
        b.open(QIODevice::ReadOnly);
        hlaseni.clear();
        return SpustDavku(QStringList{"--davka", "--koren", koren} + argumenty, sada + SouborProgramu("Velorinst"),
                          platforma, b, [this](const QString& s) { hlaseni << s; });
    }

    QString Hlaseni() const { return hlaseni.join('\n'); }

    QTemporaryDir tmp;
    QString domov, sada, koren, zamky;
    QByteArray programPm = "program PM 1";
    TPlatformaTest platforma;
    QStringList hlaseni;
};

} // namespace velorin::test
