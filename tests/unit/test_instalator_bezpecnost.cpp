// What the installer must never do: empty a folder it did not create, trust an installation root it cannot
// confirm, lose an installation when a reinstallation fails, or report an incomplete installation as done.

#include "test_instalator_bezpecnost.h"

#include "SouboryInstalace.h"

#include "common/Monitor.h"
#include "common/SElib.h"
#include "platform/JedinaInstance.h"
#include "platform/Zastupci.h"

#include <QBuffer>
#include <QDirIterator>

using namespace velorin;
using namespace velorin::test;

namespace {

TEST_F(BezpecnostTest, AUsersTempFolderInTheInstallationRootIsLeftAlone)
{
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "2"}), KodHotovo) << Hlaseni().toStdString();
    // The user puts a "temp" of their own into the root.
    ZapisBajty(koren + "temp/moje.txt", "moje");
    ZapisBajty(koren + "temp/pod/dalsi.txt", "dalsi");
    for (const char* okrsek : {"1", "1"}) { // an installation and a reinstallation
        ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", okrsek}), KodHotovo) << Hlaseni().toStdString();
        EXPECT_EQ(Obsah(koren + "temp/moje.txt"), "moje");
        EXPECT_EQ(Obsah(koren + "temp/pod/dalsi.txt"), "dalsi");
        EXPECT_EQ(QDir(koren + "temp").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
        EXPECT_TRUE(QFile::exists(koren + "Velorin.K1/Data/00001.05/STANICE.RCD"));
        // Nothing of the user's folder went into the program, and the installer's own work folder is gone.
        EXPECT_FALSE(QFile::exists(koren + "Velorin.K1/moje.txt"));
        EXPECT_FALSE(QFile::exists(koren + "Velorin.K1/" + kZnackaPracovni));
        EXPECT_FALSE(QFileInfo::exists(koren + "temp.velorinst"));
    }
}

TEST_F(BezpecnostTest, AnInstallationRootFromTheUninstallShortcutIsTrustedOnlyWithTheUninstaller)
{
    Sada(PopisTestu());
    const QString jinde = tmp.path() + "/jinde/";
    QDir().mkpath(jinde);
    QDir().mkpath(Skupina());
    // A shortcut naming a folder without the uninstaller, and one naming a relative folder.
    VytvorZastupce(jinde + SouborProgramu("Zeridav2024"), {}, Skupina() + "Zeridav2024" + PriponaZastupce, QString());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    EXPECT_TRUE(QFile::exists(koren + "Velorin.K1/Data/00001.05/STANICE.RCD"));

    const QString relativni = "[Desktop Entry]\nType=Application\nExec=Zeridav2024\nPath=koren/\n";
    ZapisBajty(Skupina() + "Zeridav2024" + PriponaZastupce, relativni.toUtf8());
    TInstalator inst(platforma, sada + SouborProgramu("Velorinst"));
    inst.Inicializace([] { return true; });
    EXPECT_FALSE(inst.KorenZnam());

    // The shortcut the installation writes names a root that holds the uninstaller: it binds the next run.
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "2"}), KodHotovo) << Hlaseni().toStdString();
    koren = jinde;
    EXPECT_EQ(Davka({"--obec", "529303", "--okrsek", "3"}), KodOdmitnuto) << Hlaseni().toStdString();
}

TEST_F(BezpecnostTest, AFailedPrecinctReinstallationKeepsTheOldPrecinctFolder)
{
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    const QString okrsek = koren + "Velorin.K1/Data/00001.05/";
    ZapisBajty(okrsek + "OS529303.00001", "data komise");
    const auto pred = StavSlozky(okrsek);

    // The district list is gone from the work folder: the run fails after the program folder was updated.
    auto inst = PripravOkrsek("529303", "1");
    ASSERT_TRUE(QFile::remove(NajdiSoubor(inst->PracovniSlozka(), "secobv.xml")));
    EXPECT_THROW(inst->BInstalovat(), EVelorin);
    EXPECT_EQ(StavSlozky(okrsek), pred);

    // The next run replaces it whole and leaves nothing of the replacement behind.
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    EXPECT_FALSE(QFile::exists(okrsek + "OS529303.00001"));
    EXPECT_TRUE(QFile::exists(okrsek + "HLASO.RCD"));
    EXPECT_EQ(QDir(koren + "Velorin.K1/Data").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"00001.05"});
}

TEST_F(BezpecnostTest, AFailedCollectionPointReinstallationKeepsTheOldFolder)
{
    Sada(PopisPm());
    ASSERT_EQ(Davka({"--stanice", "7", "--instaluje", "Jan"}, "TAJNE\nheslo123\n"), KodHotovo)
        << Hlaseni().toStdString();
    const QString pm = koren + "Velorpm.K1/";
    Volby.ProgramDir = pm;
    ZapisMonitor(QStringLiteral("9"), QString(), TPristup{}, platforma.ted); // an entry of its own work
    Volby.ProgramDir.clear();
    const auto pred = StavSlozky(pm);
    ASSERT_TRUE(pred.count("pm.txt"));
    ASSERT_TRUE(pred.count("MONITOR.RCD"));

    auto inst = PripravPm();
    ASSERT_TRUE(QFile::remove(NajdiSoubor(inst->PracovniSlozka(), "secoco.xml")));
    EXPECT_THROW(inst->BInstalovat(), EVelorin);
    EXPECT_EQ(StavSlozky(pm), pred);
}

TEST_F(BezpecnostTest, AFileThatCouldNotBeCopiedFailsTheInstallation)
{
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "2"}), KodHotovo) << Hlaseni().toStdString();
    // A folder in the place of the program file: the copy of the program cannot land.
    ASSERT_TRUE(QFile::remove(koren + "Velorin.K1/" + SouborProgramu("Velorin")));
    QDir().mkpath(koren + "Velorin.K1/" + SouborProgramu("Velorin") + "/");
    EXPECT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodChyba) << Hlaseni().toStdString();
    EXPECT_TRUE(Hlaseni().contains(S("nebyl zkopírován"))) << Hlaseni().toStdString();
    EXPECT_FALSE(Hlaseni().contains("Konec instalace")) << Hlaseni().toStdString();
    EXPECT_FALSE(QFile::exists(koren + "Velorin.K1/Data/00001.05/STANICE.RCD"));
}

// Another installer or a running program: the batch mode refuses as the wizard does and changes nothing; its
// own locks are held from its start to its end, so that neither can start while it works.
TEST_F(BezpecnostTest, TheBatchModeRefusesARunningInstallerOrProgramAndHoldsTheirLocksToTheEnd)
{
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    ZapisBajty(koren + "Velorin.K1/Data/00001.05/OS529303.00001", "data komise");
    const auto pred = StavSlozky(koren);
    const auto predDomov = StavSlozky(domov);
    for (const QString& titulek : {ZamekInstalatoru, S("SE - okrskový program"),
                                   S("Veroz do Senátu Parlamentu ČR - pořízení dat na přebíracím místě")}) {
        SCOPED_TRACE(titulek.toStdString());
        TJedinaInstance bezi(titulek); // named as the programs name it (SetUp gives the runtime folder)
        ASSERT_TRUE(bezi.Zamkni());
        EXPECT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodOdmitnuto) << Hlaseni().toStdString();
        EXPECT_TRUE(Hlaseni().contains(S("Aplikace je spuštěna!!!"))) << Hlaseni().toStdString();
        EXPECT_FALSE(Hlaseni().contains("Konec instalace")) << Hlaseni().toStdString();
        EXPECT_EQ(StavSlozky(koren), pred);
        EXPECT_EQ(StavSlozky(domov), predDomov);
    }

    // During the run, at every change on the disk, neither the program nor another installer can start.
    int zmen = 0, volnych = 0;
    NastavHlidaceOperaci([&] {
        ++zmen;
        for (const QString& titulek : {ZamekInstalatoru, S("SE - okrskový program")}) {
            TJedinaInstance pokus(titulek);
            if (pokus.Zamkni())
                ++volnych;
        }
    });
    const int kod = Davka({"--obec", "529303", "--okrsek", "1"});
    NastavHlidaceOperaci({});
    ASSERT_EQ(kod, KodHotovo) << Hlaseni().toStdString();
    EXPECT_GT(zmen, 20);
    EXPECT_EQ(volnych, 0);
    // Released at the end.
    TJedinaInstance velorin(S("SE - okrskový program"));
    EXPECT_TRUE(velorin.Zamkni());
}

// Run with the administrator's rights, the installer says so in this system's own words: the batch mode without
// --koren is refused before anything is written, and a root refused for the rights of others tells into which
// folder such a run installs; without those rights the same root gets the ordinary advice.
TEST_F(BezpecnostTest, RunAsAdministratorTheMessagesNameThisSystemsAdministrator)
{
    Sada(PopisTestu());
    const TTextyPlatformy texty = TextyPlatformy();
    platforma.spravce = true;
    QBuffer vstup;
    vstup.open(QIODevice::ReadOnly);
    hlaseni.clear();
    EXPECT_EQ(SpustDavku({"--davka", "--obec", "529303", "--okrsek", "1"}, sada + SouborProgramu("Velorinst"),
                         platforma, vstup, [this](const QString& s) { hlaseni << s; }),
              KodOdmitnuto);
    EXPECT_EQ(hlaseni, QStringList{texty.spravceBezKorene});
    EXPECT_FALSE(QFileInfo::exists(domov + "Veroz"));
    EXPECT_FALSE(QFileInfo::exists(platforma.programy + "Zozuz2024"));

    VytvorSlozku(koren);
    DejZapisVsem(koren);
    const QString zacatek = S("Adresář „%1“ nelze použít pro instalaci: ").arg(QDir::cleanPath(koren));
    struct Pripad
    {
        bool spravce;
        QString zaver; // the message's last line
    };
    for (const Pripad& p :
         {Pripad{true, texty.procJenKorenSpravce},
          Pripad{false,
                 S("Jiný uživatel by mohl instalované programy nahradit. Zvolte adresář, který patří jen vám.")}}) {
        SCOPED_TRACE(p.spravce ? "administrator" : "user");
        platforma.spravce = p.spravce;
        EXPECT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodOdmitnuto) << Hlaseni().toStdString();
        ASSERT_FALSE(hlaseni.isEmpty());
        const QString zprava = hlaseni.last(); // after the log line and the title
        EXPECT_TRUE(zprava.startsWith(zacatek)) << zprava.toStdString();
        EXPECT_TRUE(zprava.endsWith(u'\n' + p.zaver)) << zprava.toStdString();
        EXPECT_EQ(zprava.count(u'\n'), 1) << zprava.toStdString();
    }
    EXPECT_EQ(QDir(koren).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
