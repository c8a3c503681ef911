// The installation run through the batch mode: precincts of one municipality, a municipality in two and three
// districts, full and partial collection-point installations, shortcuts, protocol, log and answers refused.

#include "ModelDisku.h"
#include "test_instalator_pomoc.h"

#include "SouboryInstalace.h"

#include "common/Monitor.h"
#include "common/SElib.h"
#include "common/Seznamy.h"
#include "platform/Zastupci.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace velorin;
using namespace velorin::test;

namespace {

class InstalaceTest : public TInstalatorTest
{
protected:
    QString Program() const { return koren + "Velorin.K1/"; }
    QString Skupina() const { return platforma.programy + "Zozuz2024/"; }

    // Every file under a folder, relative, sorted.
    static QStringList Soubory(const QString& slozka)
    {
        QStringList out;
        QDirIterator it(slozka, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(slozka).relativeFilePath(it.next());
        out.sort();
        return out;
    }

    // The records of a record file as the technicians' tool prints them.
    static QJsonArray Zaznamy(const QString& soubor)
    {
        const Beh b = SpustProgram(VELORIN_NASTROJ, {"zaznamy", soubor});
        EXPECT_EQ(b.kod, 0) << b.chyby.toStdString();
        return QJsonDocument::fromJson(b.vystup).array();
    }
};

TEST_F(InstalaceTest, PrecinctInstallationWritesEveryFileReadBackByTheTool)
{
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "12"}), KodHotovo) << Hlaseni().toStdString();
    EXPECT_TRUE(hlaseni.contains("Konec instalace"));
    const QString okrsek = Program() + "Data/00012.05/";
    EXPECT_EQ(Soubory(okrsek), QStringList({"HLASO.RCD", "KANDIDAT.RCD", "OBVODY.RCD", "OKRSKY.RCD", "STANICE.RCD"}));
    EXPECT_TRUE(QFileInfo(Program() + "Export").isDir());
    EXPECT_FALSE(QFileInfo::exists(koren + "temp"));
    EXPECT_TRUE(QFileInfo(Program() + SouborProgramu("Velorin")).isExecutable());
    EXPECT_EQ(Obsah(okrsek + "HLASO.RCD"), QByteArray(1194, '\0'));
    EXPECT_EQ(Obsah(Program() + "setup.log"), "vw=99\n\n");
    // The candidate and voter lists were consumed by the import.
    EXPECT_FALSE(QFile::exists(Program() + "SErk1.xml"));
    EXPECT_FALSE(QFile::exists(Program() + "SErvok1.xml"));
    EXPECT_TRUE(QFile::exists(Program() + "SErk2.xml"));

    const QJsonObject st = Zaznamy(okrsek + "STANICE.RCD")[0].toObject();
    const std::vector<std::pair<const char*, QJsonValue>> ocekavane = {{"CisloStanice", "00"},
                                                                       {"CisloPM", "000"},
                                                                       {"Nazev", S("Benešov")},
                                                                       {"Obec", "529303"},
                                                                       {"Okrsek", 12},
                                                                       {"Okres", "3201"},
                                                                       {"NazevOkresu", S("Benešov")},
                                                                       {"Kolo", "1"},
                                                                       {"Obvod", "05"},
                                                                       {"NazevObvodu", S("Benešov")},
                                                                       {"Obvod2", ""},
                                                                       {"NazevObvodu2", ""},
                                                                       {"MD5Prog", ""},
                                                                       {"MD5Pristupy", ""},
                                                                       {"PismoCE", ""},
                                                                       {"VerzeWindows", "99"},
                                                                       {"Exportovano", ""}};
    for (const auto& [pole, hodnota] : ocekavane)
        EXPECT_EQ(st[pole], hodnota) << pole;
    EXPECT_EQ(Zaznamy(okrsek + "KANDIDAT.RCD").size(), 9);
    EXPECT_EQ(Zaznamy(okrsek + "OBVODY.RCD")[0].toObject()["PocetKandidatu"], " 9");
    EXPECT_EQ(Zaznamy(okrsek + "OKRSKY.RCD").size(), 1);
    EXPECT_EQ(Zaznamy(okrsek + "HLASO.RCD").size(), 1);
    // Every precinct of the kit has its voter count.
    EXPECT_EQ(Zaznamy(Program() + "SERVOK.RCD").size(), 10 + 1 + 6 + 3 + 2);
    const QJsonArray chyby = Zaznamy(Program() + "cischyb.rcd");
    ASSERT_EQ(chyby.size(), 2);
    EXPECT_EQ(chyby[1].toObject()["Chyba"], 14);
    EXPECT_EQ(chyby[1].toObject()["TypChyby"], "W");
    EXPECT_EQ(chyby[1].toObject()["ZkrText"], S("Kandidát bez hlasu"));
    // The error texts are blanks behind their text, as the catalogue has always been written.
    EXPECT_EQ(Obsah(Program() + "cischyb.rcd").mid(72 + 6 + 1 + 18, 3), "   ");
}

// When the installer says it has ended, every file and folder it changed through the durable layer would
// survive a power loss: no rename of data not yet synced, no folder left with changes not synced; also when it
// installs over an earlier installation.
TEST_F(InstalaceTest, AnEndedInstallationIsOnTheDisk)
{
    Sada(PopisTestu());
    for (const char* kolikata : {"first", "over the first"}) {
        SCOPED_TRACE(kolikata);
        TModelDisku model;
        ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "12"}), KodHotovo) << Hlaseni().toStdString();
        EXPECT_GT(model.ukonu, 0);
        EXPECT_EQ(model.Ztratilo(), QStringList());
    }
}

TEST_F(InstalaceTest, ShortcutsStartTheProgramInThePrecinctFolderAlsoFromAFolderWithBlanks)
{
    // Characters a desktop entry must quote; Windows allows no '"' in a file name.
    koren = tmp.path() + "/Moje volby $HOME " + (PriponaZastupce == ".lnk" ? "'x' (2024)" : "\"x\"") + "/";
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "5"}), KodHotovo) << Hlaseni().toStdString();
    const QString jmeno = "Velor-Grp K1 00005.05" + PriponaZastupce;
    for (const QString& slozka : {Skupina(), platforma.plocha}) {
        TShellLinkInfo info;
        NactiZastupce(slozka + jmeno, info);
        EXPECT_EQ(info.PrikazovyRadek, QStringList({Program() + SouborProgramu("Velorin"), "00005.05"}));
        EXPECT_EQ(info.Arguments, "00005.05");
        EXPECT_EQ(info.WorkingDirectory, Program());
    }
    TShellLinkInfo odinstalace;
    NactiZastupce(Skupina() + "Zeridav2024" + PriponaZastupce, odinstalace);
    EXPECT_EQ(odinstalace.PathName, koren + SouborProgramu("Zeridav2024"));
    EXPECT_EQ(odinstalace.WorkingDirectory, koren);
    EXPECT_EQ(odinstalace.Arguments, "");
}

TEST_F(InstalaceTest, ReinstallingOnePrecinctEmptiesItsFolderAndKeepsTheOther)
{
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    // A second precinct of the same municipality: the installation root is known from the uninstall shortcut.
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "2"}), KodHotovo) << Hlaseni().toStdString();
    ZapisBajty(Program() + "Data/00001.05/OS529303.00001", "data prvniho");
    ZapisBajty(Program() + "Data/00002.05/OS529303.00002", "data druheho");
    const QByteArray stanice2 = Obsah(Program() + "Data/00002.05/STANICE.RCD");

    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    EXPECT_FALSE(QFile::exists(Program() + "Data/00001.05/OS529303.00001"));
    EXPECT_TRUE(QFile::exists(Program() + "Data/00001.05/STANICE.RCD"));
    EXPECT_EQ(Obsah(Program() + "Data/00002.05/OS529303.00002"), "data druheho");
    EXPECT_EQ(Obsah(Program() + "Data/00002.05/STANICE.RCD"), stanice2);
    EXPECT_TRUE(QFile::exists(Skupina() + "Velor-Grp K1 00002.05" + PriponaZastupce));
    EXPECT_TRUE(QFile::exists(Skupina() + "Velor-Grp K1 00001.05" + PriponaZastupce));
}

TEST_F(InstalaceTest, MunicipalityInTwoDistrictsRecordsBothAndInThreeOnlyTheFirst)
{
    struct Pripad
    {
        const char* obec;
        const char* okrsek;
        const char* slozka;
        const char* obvod2;
        const char* nazev2;
        int kandidatu;
    };
    for (const Pripad& p : std::vector<Pripad>{{"529304", "5", "00005.08", "08", "Beroun", 9 + 12},
                                               {"529305", "3", "00003.11", "", "", 9}}) {
        SCOPED_TRACE(p.obec);
        tmp.remove();
        ASSERT_TRUE(QDir().mkpath(tmp.path()));
        QDir(domov).removeRecursively();
        Sada(PopisTestu());
        ASSERT_EQ(Davka({"--obec", p.obec, "--okrsek", p.okrsek}), KodHotovo) << Hlaseni().toStdString();
        const QString okrsek = Program() + "Data/" + p.slozka + "/";
        const TStanice st = CtiPrvniZaznam<TStanice>(okrsek + "STANICE.RCD");
        EXPECT_EQ(st.Obvod.text(), "05");
        EXPECT_EQ(st.Obvod2.text(), p.obvod2);
        EXPECT_EQ(st.NazevObvodu2.text(), p.nazev2);
        // The candidates of the second district follow those of the first.
        EXPECT_EQ(CtiZaznamy<TKandidat>(okrsek + "KANDIDAT.RCD").size(), std::size_t(p.kandidatu));
        EXPECT_EQ(CtiZaznamy<TOkrsky>(okrsek + "OKRSKY.RCD").size(), QString(p.obec) == "529304" ? 2u : 3u);
    }
}

TEST_F(InstalaceTest, FullCollectionPointInstallation)
{
    Sada(PopisPm());
    ASSERT_EQ(Davka({"--stanice", "7", "--instaluje", S("Novák")}, "tajne\nheslo123\n"), KodHotovo)
        << Hlaseni().toStdString();
    const QString pm = koren + "Velorpm.K1/";
    const TStanice st = CtiPrvniZaznam<TStanice>(pm + "STANICE.RCD");
    EXPECT_EQ(st.CisloStanice.text(), "07");
    EXPECT_EQ(st.CisloPM.text(), "045");
    EXPECT_EQ(st.Nazev.text(), S("PM Benešov"));
    EXPECT_EQ(st.Obec.text(), "529303");
    EXPECT_EQ(st.Okrsek, 0);
    EXPECT_EQ(st.Okres.text(), "3201");
    // The collection point serves municipalities in three districts: only the first is recorded.
    EXPECT_EQ(st.Obvod.text(), "05");
    EXPECT_EQ(st.Obvod2.text(), "");
    EXPECT_EQ(st.MD5Prog.text(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(st.MD5Pristupy.text(),
              QCryptographicHash::hash(Obsah(pm + "Pristupy.T"), QCryptographicHash::Md5).toHex());
    // The administrator's entry holds the digest of the upper-cased password, never the password.
    Volby.ProgramDir = pm;
    NactiPristupy();
    EXPECT_EQ(Volby.PristupyText, "SPRAVCE        " + HashTestu("HESLO123").toLatin1() + "200;");
    EXPECT_FALSE(Obsah(pm + "Pristupy.T").contains("HESLO123"));
    EXPECT_EQ(QFileInfo(pm + "Seznam.T").size(), 0);
    const auto log = CtiZaznamy<TMonitor>(pm + "MONITOR.RCD");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Akce.text(), "90");
    EXPECT_EQ(log[0].Text.text(), "");
    EXPECT_EQ(log[1].Akce.text(), "31");
    EXPECT_EQ(log[1].Text.text(), "SPRAVCE");
    EXPECT_EQ(log[1].Jmeno.text(), S("Novák"));
    EXPECT_EQ(log[1].Datum.text(), "20250115");
    EXPECT_EQ(log[1].Cas.text(), "10:30:05");
    const auto akce = CtiZaznamy<TAkce>(pm + "cisakce.rcd");
    ASSERT_EQ(akce.size(), 2u);
    EXPECT_EQ(akce[0].Akce.text(), "09");
    EXPECT_EQ(akce[1].NazevAkce.text(), S("Instalace programu"));
    EXPECT_EQ(CtiZaznamy<TOkrsky>(pm + "OKRSKY.RCD").size(), 2u + 1u + 3u);
    EXPECT_EQ(Zaznamy(pm + "MONITOR.RCD").size(), 2);
    EXPECT_EQ(Zaznamy(pm + "cisakce.rcd")[0].toObject()["Akce"], "09");
    EXPECT_EQ(Zaznamy(pm + "STANICE.RCD")[0].toObject()["CisloStanice"], "07");
    EXPECT_TRUE(QFile::exists(Skupina() + "Velor-Grp K1" + PriponaZastupce));
    EXPECT_TRUE(QFile::exists(platforma.plocha + "Velor-Grp K1" + PriponaZastupce));
}

TEST_F(InstalaceTest, CollectionPointReinstalledFullyKeepsPmTxtAndPartiallyOnlyUpdatesTheProgram)
{
    Sada(PopisPm());
    ASSERT_EQ(Davka({"--stanice", "7", "--instaluje", "Jan"}, "tajne\nheslo123\n"), KodHotovo)
        << Hlaseni().toStdString();
    const QString pm = koren + "Velorpm.K1/";
    const QByteArray pmTxt = Obsah(pm + "pm.txt");
    EXPECT_TRUE(pmTxt.contains("STANICE=07\n"));

    // Full reinstallation: the folder is made afresh, pm.txt stays as it was.
    ZapisBajty(pm + "navic.txt", "zmizi");
    ASSERT_EQ(Davka({"--stanice", "07", "--instaluje", "Jan"}, "TAJNE\njineheslo\n"), KodHotovo)
        << Hlaseni().toStdString();
    EXPECT_FALSE(QFile::exists(pm + "navic.txt"));
    EXPECT_EQ(Obsah(pm + "pm.txt"), pmTxt);

    // Partial: the "91" entry, the new digest and program; nothing else changes.
    const QStringList pred = Soubory(pm);
    const QByteArray okrsky = Obsah(pm + "OKRSKY.RCD");
    const QByteArray pristupy = Obsah(pm + "Pristupy.T");
    QDir(domov).removeRecursively(); // shortcuts are not made again ...
    QDir().mkpath(Skupina());
    ASSERT_TRUE(VytvorZastupce(koren + SouborProgramu("Zeridav2024"), {}, Skupina() + "Zeridav2024" + PriponaZastupce,
                               {})); // ... only the root is found
    sada::TPopisSady p = PopisPm();
    p.md5prog = "ffffffffffffffffffffffffffffffff";
    programPm = "program PM 2";
    Sada(p);
    ASSERT_EQ(Davka({"--stanice", "7", "--instaluje", "Jan", "--castecna"}, "TAJNE\n"), KodHotovo)
        << Hlaseni().toStdString();
    EXPECT_EQ(Soubory(pm), pred);
    EXPECT_EQ(Obsah(pm + "OKRSKY.RCD"), okrsky);
    EXPECT_EQ(Obsah(pm + "Pristupy.T"), pristupy);
    EXPECT_EQ(Obsah(pm + SouborProgramu("Velorpm")), "program PM 2");
    EXPECT_EQ(CtiPrvniZaznam<TStanice>(pm + "STANICE.RCD").MD5Prog.text(), "ffffffffffffffffffffffffffffffff");
    const auto log = CtiZaznamy<TMonitor>(pm + "MONITOR.RCD");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].Akce.text(), "91");
    EXPECT_FALSE(QFile::exists(Skupina() + "Velor-Grp K1" + PriponaZastupce));
}

TEST_F(InstalaceTest, CollectionPointOverAnOldStationRecordWithoutPmTxtKeepsTheRecord)
{
    Sada(PopisPm());
    TStanice stara;
    stara.CisloStanice.setText("99");
    stara.CisloPM.setText("045");
    stara.Obec.setText("529303");
    stara.Kolo.setText("1");
    stara.Obvod.setText("05");
    ZapisRecords(koren + "Velorpm.K1/Stanice.rcd", std::vector<TStanice>{stara});
    // The root of an earlier installation, recognised by its uninstaller.
    ZapisBajty(koren + SouborProgramu("Zeridav2024"), "odinstalator");
    ASSERT_EQ(Davka({"--stanice", "7", "--instaluje", "Jan"}, "tajne\nheslo123\n"), KodHotovo)
        << Hlaseni().toStdString();
    const auto st = CtiZaznamy<TStanice>(NajdiSoubor(koren + "Velorpm.K1/", "STANICE.RCD"));
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st[0].CisloStanice.text(), "99");
}

TEST_F(InstalaceTest, OnlyANewOrEmptyFolderOrAnEarlierInstallationBecomesTheRoot)
{
    Sada(PopisTestu());
    struct Pripad
    {
        const char* nazev;
        std::function<void(const QString&)> priprav;
        bool prijato;
    };
    const std::vector<Pripad> pripady = {
        {"new", [](const QString&) {}, true},
        {"empty", [](const QString& k) { QDir().mkpath(k); }, true},
        {"user files", [](const QString& k) { ZapisBajty(k + "lib/moje.so", "moje"); }, false},
        {"a hidden user file", [](const QString& k) { ZapisBajty(k + ".bashrc", "moje"); }, false},
        {"a file, not a folder", [](const QString& k) { ZapisBajty(k.chopped(1), "soubor"); }, false},
        {"earlier installation, by its list",
         [](const QString& k) { ZapisBajty(k + kSeznamInstalace, kHlavickaSeznamu + "\nlib\n"); }, true},
        {"a list of another content", [](const QString& k) { ZapisBajty(k + kSeznamInstalace, "lib\n"); }, false},
        {"earlier installation, by its uninstaller",
         [](const QString& k) { ZapisBajty(k + SouborProgramu(TInstalator::kOdinstalace), "odinstalator"); }, true},
    };
    int i = 0;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        koren = tmp.path() + QStringLiteral("/koren%1/").arg(++i);
        p.priprav(koren);
        const auto pred = StavSlozky(koren);
        const auto plocha = StavSlozky(platforma.plocha);
        const int kod = Davka({"--obec", "529303", "--okrsek", "1"});
        if (p.prijato) {
            EXPECT_EQ(kod, KodHotovo) << Hlaseni().toStdString();
            EXPECT_TRUE(QFile::exists(koren + "Velorin.K1/Data/00001.05/STANICE.RCD"));
            // The root carries the list of what went into it.
            const QStringList seznam = NactiSeznamInstalace(koren);
            for (const QString& nase :
                 {SouborProgramu("Zeridav2024"), QStringLiteral("Velorin.K1"),
                  "Velorin.K1/" + SouborProgramu("Velorin"), QStringLiteral("Velorin.K1/Data/00001.05"),
                  QStringLiteral("Velorin.K1/Data/00001.05/STANICE.RCD")})
                EXPECT_TRUE(seznam.contains(nase)) << nase.toStdString() << " in " << seznam.join(", ").toStdString();
            EXPECT_FALSE(seznam.contains("temp")) << "the work folder went at the end";
            // Then its uninstall shortcut binds the next run to it; the next test names its own root.
            QFile::remove(platforma.programy + "Zozuz2024/Zeridav2024" + PriponaZastupce);
        } else {
            EXPECT_EQ(kod, KodOdmitnuto) << Hlaseni().toStdString();
            EXPECT_TRUE(Hlaseni().contains(S("„%1“").arg(QDir::cleanPath(koren)))) << Hlaseni().toStdString();
            EXPECT_EQ(StavSlozky(koren), pred);
            EXPECT_EQ(StavSlozky(platforma.plocha), plocha);
        }
    }
}

TEST_F(InstalaceTest, AnswersRefusedAndConditionsThatEndTheInstaller)
{
    struct Pripad
    {
        const char* popis;
        bool pm;
        QStringList argumenty;
        QByteArray vstup;
        int kod;
        QString zprava;
        std::function<void(TPlatformaTest&)> platforma;
    };
    const std::vector<Pripad> pripady = {
        {"unknown municipality",
         false,
         {"--obec", "52930", "--okrsek", "1"},
         {},
         KodOdmitnuto,
         S("Chybně zadané číslo obce"),
         {}},
        {"precinct in no range",
         false,
         {"--obec", "529303", "--okrsek", "11"},
         {},
         KodOdmitnuto,
         S("Chybně zadané číslo okrsku"),
         {}},
        {"precinct with letters",
         false,
         {"--obec", "529303", "--okrsek", "1a"},
         {},
         KodOdmitnuto,
         S("Chybně zadané číslo okrsku"),
         {}},
        {"no printer",
         false,
         {"--obec", "529303", "--okrsek", "1"},
         {},
         KodChyba,
         S("Pro použití okrskového programu je potřeba mít instalovánu tiskárnu!!!"),
         [](TPlatformaTest& p) { p.tiskarna = false; }},
        {"no monospaced font",
         false,
         {"--obec", "529303", "--okrsek", "1"},
         {},
         KodChyba,
         S("Nepodařilo se nastavit font\nCourier New (Courier New CE)\n") + TextyPlatformy().radaPisma,
         [](TPlatformaTest& p) { p.pisma.clear(); }},
        {"30 units free",
         false,
         {"--obec", "529303", "--okrsek", "1"},
         {},
         KodChyba,
         S("Málo místa pro instalaci"),
         [](TPlatformaTest& p) { p.volne = 31 * 1028576 - 1; }},
        {"free space unknown",
         false,
         {"--obec", "529303", "--okrsek", "1"},
         {},
         KodChyba,
         S("Volné místo pro instalaci v adresáři %1 nelze zjistit.").arg(koren),
         [](TPlatformaTest& p) { p.volne = -1; }},
        {"wrong installation password",
         true,
         {"--stanice", "7", "--instaluje", "Jan"},
         "JINE\nheslo123\n",
         KodOdmitnuto,
         S("Chybné instalační heslo"),
         {}},
        {"short administrator password",
         true,
         {"--stanice", "7", "--instaluje", "Jan"},
         "TAJNE\nkratke\n",
         KodOdmitnuto,
         S("Heslo pro uživatele SPRAVCE musí mít 7 až 15 znaků"),
         {}},
        {"station 0",
         true,
         {"--stanice", "0", "--instaluje", "Jan"},
         "TAJNE\nheslo123\n",
         KodOdmitnuto,
         S("Chybně zadané číslo stanice"),
         {}},
        {"partial without installation",
         true,
         {"--stanice", "7", "--instaluje", "Jan", "--castecna"},
         "TAJNE\n",
         KodOdmitnuto,
         S("Částečná instalace je možná jen nad existující instalací."),
         {}},
        {"precinct answers for a collection-point kit",
         true,
         {"--obec", "529303", "--okrsek", "1"},
         "TAJNE\n",
         KodChyba,
         {},
         {}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        platforma = TPlatformaTest{};
        platforma.plocha = domov + "Plocha/";
        platforma.programy = domov + ".local/share/applications/";
        if (p.platforma)
            p.platforma(platforma);
        Sada(p.pm ? PopisPm() : PopisTestu());
        EXPECT_EQ(Davka(p.argumenty, p.vstup), p.kod);
        if (!p.zprava.isEmpty()) {
            EXPECT_EQ(hlaseni.last(), p.zprava);
        }
        EXPECT_FALSE(QFile::exists(Skupina() + "Velor-Grp K1 00001.05" + PriponaZastupce));
    }
    // 31 units of 1,028,576 bytes are enough.
    platforma.volne = 31 * 1028576;
    Sada(PopisTestu());
    EXPECT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
}

TEST_F(InstalaceTest, RoundFollowsTheDateAndNamesFoldersAndLinks)
{
    for (const auto& [datum, kolo] :
         std::vector<std::pair<QDate, QString>>{{QDate(2025, 1, 30), "1"}, {QDate(2025, 1, 31), "2"}}) {
        SCOPED_TRACE(kolo.toStdString());
        QDir(domov).removeRecursively();
        platforma.ted = QDateTime(datum, QTime(8, 0));
        Sada(PopisTestu());
        ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "3"}), KodHotovo) << Hlaseni().toStdString();
        EXPECT_EQ(CtiPrvniZaznam<TStanice>(koren + "Velorin.K" + kolo + "/Data/00003.05/STANICE.RCD").Kolo.text(),
                  kolo);
        EXPECT_TRUE(QFile::exists(Skupina() + "Velor-Grp K" + kolo + " 00003.05" + PriponaZastupce));
    }
}

TEST_F(InstalaceTest, ProtocolIsPrintedOnlyWhenTheKitAsks)
{
    sada::TPopisSady p = PopisTestu();
    Sada(p);
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo);
    EXPECT_TRUE(platforma.tisky.empty());
    p.protokol = "A";
    Sada(p);
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo);
    ASSERT_EQ(platforma.tisky.size(), 1u);
    const QStringList r = platforma.tisky[0];
    ASSERT_EQ(r.size(), 12);
    EXPECT_EQ(r[3], QString(20, ' ') + "Protokol o instalaci programu");
    EXPECT_EQ(r[4], QString(20, ' ') + QString(29, '-'));
    EXPECT_EQ(r[6], S("          Program         : Veroz do Senátu Parlamentu ČR -"));
    EXPECT_EQ(r[7], QString(28, ' ') + S("Pořízení výsledků okrskovými volebními komisemi"));
    EXPECT_EQ(r[8], S("          Obec            : 529303 - Benešov"));
    EXPECT_EQ(r[9], S("          Okrsek          : 00001"));
    EXPECT_EQ(r[10], S("          Adresář         : ") + koren);
    EXPECT_EQ(r[11], S("          Instalováno dne : 20250115 v 10:30"));
    // The printer is no part of the log.
    EXPECT_EQ(Obsah(Program() + "setup.log"), "vw=99\n\n");
}

TEST_F(InstalaceTest, DemonstrationKitAndRealPrecinctsExcludeEachOther)
{
    sada::TPopisSady demo = sada::PopisDemo();
    demo.protokol = "N";
    Sada(demo);
    ASSERT_EQ(Davka({"--obec", "999999", "--okrsek", "999"}), KodHotovo) << Hlaseni().toStdString();
    EXPECT_TRUE(QFile::exists(platforma.plocha + "Velor-Grp K1 00999.05" + PriponaZastupce));
    // An ordinary kit removes the demonstration precinct with its shortcuts before it installs.
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    EXPECT_FALSE(QFile::exists(Program() + "Data/00999.05"));
    EXPECT_FALSE(QFile::exists(platforma.plocha + "Velor-Grp K1 00999.05" + PriponaZastupce));
    EXPECT_FALSE(QFile::exists(Skupina() + "Velor-Grp K1 00999.05" + PriponaZastupce));
    // A demonstration kit refuses to install over real precincts.
    Sada(demo);
    EXPECT_EQ(Davka({"--obec", "999999", "--okrsek", "999"}), KodChyba);
    EXPECT_EQ(hlaseni.last(), S("Před instalací demoverze je třeba odebrat aktuálně nainstalované okrsky"));
}

} // namespace

namespace {

TEST_F(InstalaceTest, KitValuesThatWouldLeadOutOfTheirFolderAreRefused)
{
    // A district of the municipality list names the look-up file, the precinct folder and the shortcuts.
    sada::TPopisSady p = PopisTestu();
    p.obce[0].obvody[0].obvod = "5/../../../venku";
    Sada(p);
    EXPECT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodChyba);
    EXPECT_TRUE(hlaseni.last().contains("secoco.xml", Qt::CaseInsensitive)) << Hlaseni().toStdString();
    QDirIterator it(tmp.path(), {"venku*", "*" + PriponaZastupce}, QDir::Files | QDir::Dirs,
                    QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
    // A place of installation the installer does not know.
    Sada(PopisTestu());
    QString ini = QString::fromUtf8(Obsah(sada + "Velorinst.ini"));
    ZapisBajty(sada + "Velorinst.ini", ini.replace("Misto=Okrsek", "Misto=Jinde").toUtf8());
    EXPECT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodChyba);
    EXPECT_TRUE(hlaseni.last().contains("Misto")) << Hlaseni().toStdString();
}

} // namespace
