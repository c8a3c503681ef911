// The precinct's stored data survive a crash at any step, a full disk, a read-only disk and values too wide
// for the archive line.

#include "MalyDisk.h"
#include "TestPomoc.h"

#include "common/Archiv.h"
#include "common/Kontejner.h"
#include "common/SElib.h"

#include <QDateTime>

#include <functional>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace velorin;
using namespace velorin::test;

namespace {

const char* const kKlic = "Ab3$kL9#mN2@pQ7!";

TDataT5 Zaznam(int zapsanych)
{
    TDataT5 d;
    d.TypVety = 1;
    d.Obec = 529303;
    d.Okrsek = 7;
    d.Obvod = 5;
    d.Kolo = 1;
    d.ZapsOsoby = zapsanych;
    d.VydObalky = 800;
    d.OdevzdObalky = 799;
    d.PlatneHlasy = 790;
    d.KC2 = 5 + 1 + zapsanych + 800 + 799 + 790;
    d.Hlasy[0] = 400;
    d.Hlasy[1] = 390;
    d.Datum.setText("20261010");
    d.Cas.setText("213005");
    return d;
}

// The record as it comes back from the archive line (strings padded to their width).
QByteArray PoArchivu(const TDataT5& d)
{
    return ZaznamNaBajty(ZRadkuArchivu(RadekArchivu(d)));
}

void NastavCas(const QString& cesta, const QDateTime& kdy)
{
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(kdy, QFileDevice::FileModificationTime));
}

class Spolehlivost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        Pripravit(tmp.path() + "/Velorin");
    }
    void TearDown() override
    {
        ZkouskaPadu::Vypni();
        qunsetenv("VELORIN_NASTAVENI");
    }
    void Pripravit(const QString& program)
    {
        NastavAdresare(program, {"00007.05"});
        QDir().mkpath(Volby.DataDir);
        ZapisBajty(tmp.path() + "/nastaveni.ini", QByteArray("[Nastaveni]\nKlicArchivu=") + kKlic + "\n");
        qputenv("VELORIN_NASTAVENI", (tmp.path() + "/nastaveni.ini").toLocal8Bit());
        Volby.Stanice = TStanice{};
        Volby.Stanice.Kolo.setText("1");
        Volby.Stanice.Obec.setText("529303");
        Volby.Stanice.Okrsek = 7;
        ZapisRecords<TStanice>(Volby.StationDir + "STANICE.RCD", {Volby.Stanice});
        ZapisRecords<THlaso>(Volby.DataDir + "HLASO.RCD", {THlaso{}});
        k.Obec.setText("529303");
        k.Okrsek = 7;
    }
    QString Cesta(const char* prefix) const { return Volby.DataDir + JmenoArchivu("529303", 7, prefix); }
    // The archive files and whatever else is not one of the precinct's record files.
    QStringList SouboryDat() const
    {
        QStringList soubory = QDir(Volby.DataDir).entryList(QDir::Files, QDir::Name);
        soubory.removeAll("STANICE.RCD");
        soubory.removeAll("HLASO.RCD");
        return soubory;
    }

    QTemporaryDir tmp;
    TIdentOkrsku k;
};

// Runs `operace` from the state `priprav` makes, failing it at every step the file layer takes: once by an
// exception and once by ending the process at that step (as a power loss would). `over` checks the state on
// the disk after each. An operation that recovers from a failed step by another way (`zotavi`) need not fail.
void KazdyKrok(const std::function<void()>& priprav, const std::function<void()>& operace,
               const std::function<void(int krok, const char* zpusob)>& over, bool zotavi = false)
{
    priprav();
    ZkouskaPadu::Vypni();
    operace();
    const int kroku = ZkouskaPadu::Pocet();
    ASSERT_GT(kroku, 0);
    for (int krok = 1; krok <= kroku; ++krok) {
        priprav();
        ZkouskaPadu::Nastav(krok);
        bool selhalo = false;
        try {
            operace();
        } catch (const EVelorin&) {
            selhalo = true;
        }
        ZkouskaPadu::Vypni();
        EXPECT_TRUE(selhalo || zotavi) << "step " << krok << " of " << kroku;
        over(krok, "exception");

#ifndef _WIN32
        // Ended as by a power loss: in a child process (Windows has no fork; its durable store's test of a process
        // ended at every step starts the test program again).
        priprav();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ZkouskaPadu::Nastav(krok, ZkouskaPadu::Zpusob::Konec, 86);
            try {
                operace();
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int stav = 0;
        ASSERT_EQ(::waitpid(pid, &stav, 0), pid);
        ASSERT_TRUE(WIFEXITED(stav));
        EXPECT_EQ(WEXITSTATUS(stav), 86) << "step " << krok << " of " << kroku;
        over(krok, "kill");
#endif
    }
}

} // namespace

TEST(RadekArchivu, AValueWiderThanItsFieldIsRefusedNamingTheField)
{
    TDataT5 d = Zaznam(99999); // KC2 reaches 102394: six digits in a field of five
    try {
        RadekArchivu(d);
        FAIL() << "a line of another length was written";
    } catch (const EArchiv& e) {
        EXPECT_TRUE(e.zprava().contains("KC2")) << e.zprava().toStdString();
        EXPECT_TRUE(e.zprava().contains("102394")) << e.zprava().toStdString();
    }
    EXPECT_TRUE(PoleMimoSirku(d).contains("KC2"));
    EXPECT_TRUE(PoleMimoSirku(Zaznam(1234)).isEmpty());

    struct Pripad
    {
        const char* pole;
        std::function<void(TDataT5&)> nastav;
    };
    const Pripad pripady[] = {
        {"Obec", [](TDataT5& x) { x.Obec = 1000000; }},
        {"Okrsek", [](TDataT5& x) { x.Okrsek = -12345; }}, // the sign takes a place too
        {"VydObalky", [](TDataT5& x) { x.VydObalky = 10000; }},
        {"Hlasy", [](TDataT5& x) { x.Hlasy[21] = 65535; }},
        {"KontrSoucet", [](TDataT5& x) { x.KontrSoucet = -2000000000; }},
        {"Rezerva", [](TDataT5& x) { x.Rezerva = 1e10; }},
    };
    for (const Pripad& p : pripady) {
        TDataT5 x = Zaznam(1234);
        p.nastav(x);
        EXPECT_TRUE(PoleMimoSirku(x).contains(p.pole)) << p.pole;
        EXPECT_THROW(RadekArchivu(x), EArchiv) << p.pole;
    }
    // The widest values that fit.
    TDataT5 x = Zaznam(1234);
    x.KC2 = 99999;
    x.Okrsek = -9999;
    x.Hlasy[21] = 9999;
    EXPECT_EQ(RadekArchivu(x).size(), DelkaRadkuArchivu);
}

TEST(RadekArchivu, TheReaderDemandsExactly366Characters)
{
    const QByteArray r = RadekArchivu(Zaznam(1234));
    EXPECT_NO_THROW(ZRadkuArchivu(r));
    for (const QByteArray& jiny : {r + ' ', r + "0", r.chopped(1), QByteArray()}) {
        try {
            ZRadkuArchivu(jiny);
            FAIL() << "a line of " << jiny.size() << " characters was read";
        } catch (const EArchiv& e) {
            EXPECT_TRUE(e.zprava().contains(QString::number(jiny.size()))) << e.zprava().toStdString();
        }
    }
}

TEST_F(Spolehlivost, AnOverflowingValueKeepsTheStoredArchive)
{
    Volby.DataT5 = Zaznam(1234);
    ZapisArchiv(k, "E");
    const QByteArray predtim = Obsah(Cesta("E"));
    Volby.DataT5 = Zaznam(99999);
    EXPECT_THROW(ZapisArchiv(k, "E"), EArchiv);
    EXPECT_THROW(ZapisArchiv(k, "O"), EArchiv);
    EXPECT_EQ(Obsah(Cesta("E")), predtim);
    EXPECT_EQ(SouboryDat(), QStringList{JmenoArchivu("529303", 7, "E")});
    NactiDataOkrsku();
    EXPECT_EQ(Volby.DataT5.ZapsOsoby, 1234);
}

TEST_F(Spolehlivost, AnArchiveLineOfAnotherLengthCannotBeLoaded)
{
    QByteArray dlouhy = RadekArchivu(Zaznam(1234));
    dlouhy.insert(50, ' '); // as the old writer made it from a six-digit KC2: every later field shifted
    ZapisKontejner(dlouhy, Cesta("E"), kKlic, Volby.StationDir);
    EXPECT_THROW(NactiArchiv(k, "E"), EArchiv);
}

TEST_F(Spolehlivost, WhenBothFilesExistTheOneWrittenLastIsLoadedAndNamed)
{
    const QDateTime ted = QDateTime::currentDateTime();
    struct Pripad
    {
        int stariO; // seconds before now
        int stariE;
        const char* nacteno;
    };
    for (const Pripad& p : {Pripad{60, 5, "E"}, Pripad{5, 60, "O"}, Pripad{10, 10, "O"}}) {
        Volby.DataT5 = Zaznam(1111);
        ZapisKontejner(RadekArchivu(Volby.DataT5), Cesta("O"), kKlic, Volby.StationDir);
        Volby.DataT5 = Zaznam(2222);
        ZapisKontejner(RadekArchivu(Volby.DataT5), Cesta("E"), kKlic, Volby.StationDir);
        NastavCas(Cesta("O"), ted.addSecs(-p.stariO));
        NastavCas(Cesta("E"), ted.addSecs(-p.stariE));
        EXPECT_EQ(NactiDataOkrsku(), p.nacteno);
        EXPECT_EQ(Volby.DataT5.ZapsOsoby, QString(p.nacteno) == "E" ? 2222 : 1111) << p.nacteno;
    }
    // One file alone: loaded without a note.
    QFile::remove(Cesta("O"));
    EXPECT_EQ(NactiDataOkrsku(), QString());
    EXPECT_EQ(Volby.DataT5.ZapsOsoby, 2222);
}

TEST_F(Spolehlivost, ASaveCutOffAtAnyStepLeavesTheOldOrTheNewDataWhole)
{
    // The save of data with errors, as the data-entry window stores it: "E" first, then "O" goes, then the
    // commission's record.
    const QByteArray stare = PoArchivu(Zaznam(1111));
    const QByteArray nove = PoArchivu(Zaznam(2222));
    const QString hlaso = Volby.DataDir + "HLASO.RCD";
    KazdyKrok(
        [&] {
            for (const char* p : {"O", "E"})
                QFile::remove(Cesta(p));
            Volby.DataT5 = Zaznam(1111);
            ZapisArchiv(k, "O");
            NastavCas(Cesta("O"), QDateTime::currentDateTime().addSecs(-60));
            Volby.Hlaso = THlaso{};
            Volby.Hlaso.Zapisovatel.setText("Stary");
            ZapisHlaso();
            Volby.DataT5 = Zaznam(2222);
            Volby.Hlaso.Zapisovatel.setText("Novy");
        },
        [&] {
            ZapisArchiv(k, "E");
            SmazSoubor(Cesta("O"));
            ZapisHlaso();
        },
        [&](int krok, const char* zpusob) {
            NactiDataOkrsku();
            const QByteArray nacteno = ZaznamNaBajty(Volby.DataT5);
            EXPECT_TRUE(nacteno == stare || nacteno == nove) << zpusob << " at step " << krok;
            const QString zapisovatel = CtiPrvniZaznam<THlaso>(hlaso).Zapisovatel.text().trimmed();
            EXPECT_TRUE(zapisovatel == "Stary" || zapisovatel == "Novy") << zpusob << " at step " << krok;
        });
}

TEST_F(Spolehlivost, AnAcceptanceCutOffAtAnyStepLeavesTheOldOrTheNewDataWhole)
{
    // Data that passed the checks: "O" is written, then "E" goes.
    const QByteArray stare = PoArchivu(Zaznam(1111));
    const QByteArray nove = PoArchivu(Zaznam(2222));
    KazdyKrok(
        [&] {
            for (const char* p : {"O", "E"})
                QFile::remove(Cesta(p));
            Volby.DataT5 = Zaznam(1111);
            ZapisArchiv(k, "E");
            NastavCas(Cesta("E"), QDateTime::currentDateTime().addSecs(-60));
            Volby.DataT5 = Zaznam(2222);
        },
        [&] {
            ZapisArchiv(k, "O");
            SmazSoubor(Cesta("E"));
        },
        [&](int krok, const char* zpusob) {
            NactiDataOkrsku();
            const QByteArray nacteno = ZaznamNaBajty(Volby.DataT5);
            EXPECT_TRUE(nacteno == stare || nacteno == nove) << zpusob << " at step " << krok;
            // Once the accepted file is in place, it is what is loaded.
            if (QFileInfo::exists(Cesta("O"))) {
                EXPECT_EQ(nacteno, nove) << zpusob << " at step " << krok;
            }
        });
}

TEST_F(Spolehlivost, AnExportCopyCutOffAtAnyStepLeavesTheOldOrTheNewCopyWhole)
{
    const QString medium = tmp.path() + "/medium/";
    const QString kopie = medium + JmenoArchivu("529303", 7, "O");
    QByteArray stara;
    QByteArray nova;
    KazdyKrok(
        [&] {
            QDir().mkpath(medium);
            Volby.DataT5 = Zaznam(1111);
            ZapisArchiv(k, "O");
            stara = Obsah(Cesta("O"));
            ZapisBajty(kopie, stara);
            Volby.DataT5 = Zaznam(2222);
            ZapisArchiv(k, "O");
            nova = Obsah(Cesta("O"));
        },
        [&] { KopirujArchiv("", medium, "529303", "O", 7, false); },
        [&](int krok, const char* zpusob) {
            const QByteArray na = Obsah(kopie);
            EXPECT_TRUE(na == stara || na == nova) << zpusob << " at step " << krok;
            EXPECT_EQ(Obsah(Cesta("O")), nova) << zpusob << " at step " << krok;
        },
        /*zotavi=*/true); // the copy falls back to copying by blocks
}

TEST_F(Spolehlivost, NoWorkFileOfTheContainerEverReachesTheDisk)
{
    // The work folder does not even exist: the layers run in memory.
    Volby.DataT5 = Zaznam(1234);
    Volby.StationDir = tmp.path() + "/neni/";
    ZapisArchiv(k, "E");
    NactiArchiv(k, "E");
    EXPECT_EQ(Volby.DataT5.ZapsOsoby, 1234);
    // Work files an older program left behind (they hold plaintext) are removed.
    Volby.StationDir = Volby.DataDir;
    ZapisBajty(Volby.StationDir + "data.temp", "plaintext");
    ZapisBajty(Volby.StationDir + "data.comp", "packed");
    NactiArchiv(k, "E");
    EXPECT_EQ(SouboryDat(), QStringList{JmenoArchivu("529303", 7, "E")});
#ifndef _WIN32
    // The owner's alone (the DACL of a stored file on Windows is checked by the Windows tests of the store).
    EXPECT_EQ(QFile::permissions(Cesta("E")) &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
#endif
}

TEST_F(Spolehlivost, EveryWriterOnAFullDiskFailsClearlyAndKeepsTheOldData)
{
    VELORIN_MALY_DISK(disk);
    Pripravit(disk.Slozka() + "Velorin");
    Volby.DataT5 = Zaznam(1111);
    ZapisArchiv(k, "E");
    Volby.Hlaso = THlaso{};
    Volby.Hlaso.Zapisovatel.setText("Stary");
    ZapisHlaso();
    const QByteArray archiv = Obsah(Cesta("E"));
    const QByteArray hlaso = Obsah(Volby.DataDir + "HLASO.RCD");
    const QStringList predtim = VsechnySoubory(Volby.DataDir);
    disk.Zaplnit();

    Volby.DataT5 = Zaznam(2222);
    Volby.Hlaso.Zapisovatel.setText(QString(30, 'N'));
    // A larger payload than the stored one cannot fit the few bytes left.
    for (const auto& [nazev, zapis] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"archive", [&] { ZapisKontejner(QByteArray(4096, 'x'), Cesta("E"), kKlic, Volby.StationDir); }},
             {"HLASO.RCD", [&] { ZapisHlaso(); }},
             {"STANICE.RCD", [&] { ZapisStanici("N"); }}}) {
        try {
            zapis();
            ADD_FAILURE() << nazev << " written onto a full disk";
        } catch (const EInOutError& e) {
            EXPECT_TRUE(e.zprava().contains(S("není dost místa"))) << nazev << ": " << e.zprava().toStdString();
        }
    }
    EXPECT_EQ(Obsah(Cesta("E")), archiv);
    EXPECT_EQ(Obsah(Volby.DataDir + "HLASO.RCD"), hlaso);
    EXPECT_EQ(VsechnySoubory(Volby.DataDir), predtim);
}

TEST_F(Spolehlivost, EveryWriterOnAReadOnlyDiskFailsClearlyAndKeepsTheOldData)
{
    VELORIN_MALY_DISK(disk);
    Pripravit(disk.Slozka() + "Velorin");
    Volby.DataT5 = Zaznam(1111);
    ZapisArchiv(k, "E");
    ZapisHlaso();
    const QByteArray archiv = Obsah(Cesta("E"));
    disk.JenProCteni();
    Volby.DataT5 = Zaznam(2222);
    const QString medium = tmp.path() + "/medium/";
    QDir().mkpath(medium);
    for (const auto& [nazev, zapis] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"archive E", [&] { ZapisArchiv(k, "E"); }},
             {"archive O", [&] { ZapisArchiv(k, "O"); }},
             {"HLASO.RCD", [&] { ZapisHlaso(); }},
             {"STANICE.RCD", [&] { ZapisStanici("N"); }},
             {"copy back", [&] { KopirujArchiv(medium, "", "529303", "E", 7, false); }}}) {
        if (QString(nazev) == "copy back")
            ZapisBajty(medium + JmenoArchivu("529303", 7, "E"), "jina data");
        EXPECT_THROW(zapis(), EInOutError) << nazev;
    }
    EXPECT_EQ(Obsah(Cesta("E")), archiv);
    NactiDataOkrsku();
    EXPECT_EQ(Volby.DataT5.ZapsOsoby, 1111);
}
