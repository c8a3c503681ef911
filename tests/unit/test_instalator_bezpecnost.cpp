// What the installer must never do: empty a folder it did not create, trust an installation root it cannot
// confirm, lose an installation when a reinstallation fails, or report an incomplete installation as done.

#include "test_instalator_pomoc.h"

#include "SouboryInstalace.h"

#include "common/Monitor.h"
#include "common/SElib.h"
#include "platform/JedinaInstance.h"
#include "platform/Zastupci.h"

#include <QDirIterator>

#include <sys/stat.h>
#include <unistd.h>

using namespace velorin;
using namespace velorin::test;

namespace {

class BezpecnostTest : public TInstalatorTest
{
protected:
    QString Skupina() const { return platforma.programy + "Zozuz2024/"; }

    // The engine driven as the wizard drives it, up to the installation run.
    std::unique_ptr<TInstalator> PripravOkrsek(const QString& obec, const QString& okrsek)
    {
        auto inst = std::make_unique<TInstalator>(platforma, sada + "Velorinst");
        inst->Inicializace([] { return true; });
        if (!inst->KorenZnam())
            inst->Pokracovat(koren);
        inst->Kolo(inst->PrepniKolo());
        EXPECT_TRUE(inst->ECisloObce(obec).prijato);
        EXPECT_TRUE(inst->ECisloOkrsku(okrsek).prijato);
        return inst;
    }

    std::unique_ptr<TInstalator> PripravPm()
    {
        auto inst = std::make_unique<TInstalator>(platforma, sada + "Velorinst");
        inst->Inicializace([] { return true; });
        if (!inst->KorenZnam())
            inst->Pokracovat(koren);
        const bool existuje = inst->Kolo(inst->PrepniKolo());
        inst->NastavCastecnou(false);
        if (!existuje) {
            EXPECT_TRUE(inst->EStanice("7").prijato);
        }
        EXPECT_TRUE(inst->EHesloSpravce("heslo123", "heslo123").prijato);
        EXPECT_TRUE(inst->EInstaluje("Jan").prijato);
        return inst;
    }
};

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

TEST_F(BezpecnostTest, AWorkFolderThatIsALinkOrUnmarkedIsNeverEmptied)
{
    Sada(PopisTestu());
    const QString jinde = tmp.path() + "/jinde/";
    ZapisBajty(jinde + "cizi.txt", "cizi");
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "2"}), KodHotovo) << Hlaseni().toStdString();
    ASSERT_TRUE(QFile::link(tmp.path() + "/jinde", koren + "temp"));
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    EXPECT_TRUE(QFileInfo(koren + "temp").isSymLink());
    EXPECT_EQ(QDir(jinde).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"cizi.txt"});

    // The file-layer routines themselves refuse a folder without the mark, touching nothing.
    ZapisBajty(koren + "cizi/soubor.txt", "s");
    EXPECT_THROW(VyprazdniPracovniSlozku(koren + "cizi/"), EInOutError);
    EXPECT_THROW(SmazPracovniSlozku(koren + "cizi/", koren), EInOutError);
    EXPECT_THROW(SmazPracovniSlozku(koren + "temp/", koren), EInOutError);
    EXPECT_EQ(Obsah(koren + "cizi/soubor.txt"), "s");
    EXPECT_EQ(Obsah(jinde + "cizi.txt"), "cizi");
    // A mark with another content is no mark.
    ZapisBajty(koren + "cizi/" + kZnackaPracovni, "jiny obsah");
    EXPECT_FALSE(JePracovniSlozka(koren + "cizi/"));
    EXPECT_THROW(VytvorPracovniSlozku(koren + "cizi"), EInOutError);
}

TEST_F(BezpecnostTest, AnInstallationRootFromTheUninstallShortcutIsTrustedOnlyWithTheUninstaller)
{
    Sada(PopisTestu());
    const QString jinde = tmp.path() + "/jinde/";
    QDir().mkpath(jinde);
    QDir().mkpath(Skupina());
    // A shortcut naming a folder without the uninstaller, and one naming a relative folder.
    VytvorZastupce(jinde + "Zeridav2024", {}, Skupina() + "Zeridav2024.desktop", QString());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    EXPECT_TRUE(QFile::exists(koren + "Velorin.K1/Data/00001.05/STANICE.RCD"));

    const QString relativni = "[Desktop Entry]\nType=Application\nExec=Zeridav2024\nPath=koren/\n";
    ZapisBajty(Skupina() + "Zeridav2024.desktop", relativni.toUtf8());
    TInstalator inst(platforma, sada + "Velorinst");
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
    ASSERT_TRUE(QFile::remove(koren + "Velorin.K1/Velorin"));
    QDir().mkpath(koren + "Velorin.K1/Velorin/");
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
        TJedinaInstance bezi(titulek, zamky);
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
            TJedinaInstance pokus(titulek, zamky);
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
    TJedinaInstance velorin(S("SE - okrskový program"), zamky);
    EXPECT_TRUE(velorin.Zamkni());
}

// A root that another user could change is refused, with the folder and the reason, before anything is written.
TEST_F(BezpecnostTest, ARootThatOthersCanChangeIsRefused)
{
    Sada(PopisTestu());
    const bool spravce = ::geteuid() == 0; // only root can give a folder to another user
    const uid_t cizi = 65534;              // nobody
    struct Pripad
    {
        const char* popis;
        const char* koren; // under the case's folder
        std::function<void(const QString& slozka)> priprav;
        const char* slozka; // the folder the message names, under the case's folder ("" = none)
        const char* duvod;  // part of the message; empty: accepted
        bool jenSpravce = false;
    };
    auto mod = [](const QString& cesta, mode_t m) {
        QDir().mkpath(cesta);
        ASSERT_EQ(::chmod(QFile::encodeName(cesta).constData(), m), 0);
    };
    const std::vector<Pripad> pripady = {
        {"root writable by all", "Veroz", [&](const QString& s) { mod(s + "Veroz", 0777); }, "Veroz",
         "mohou zapisovat i jiní uživatelé (práva 0777)"},
        {"sticky root writable by all", "Veroz", [&](const QString& s) { mod(s + "Veroz", 01777); }, "Veroz",
         "mohou zapisovat i jiní uživatelé (práva 1777)"},
        {"root writable by a group of others", "Veroz",
         [&](const QString& s) {
             mod(s + "Veroz", 0770);
             ASSERT_EQ(::chown(QFile::encodeName(s + "Veroz").constData(), uid_t(-1), cizi), 0);
         },
         "Veroz", "mohou zapisovat i jiní uživatelé (práva 0770)", true},
        {"parent writable by all", "sdilena/Veroz", [&](const QString& s) { mod(s + "sdilena", 0777); }, "sdilena",
         "mohou zapisovat i jiní uživatelé (práva 0777)"},
        {"grandparent writable by all", "sdilena/moje/Veroz",
         [&](const QString& s) {
             mod(s + "sdilena/moje", 0700);
             mod(s + "sdilena", 0757);
         },
         "sdilena", "mohou zapisovat i jiní uživatelé (práva 0757)"},
        {"sticky parent, like /tmp", "sdilena/Veroz", [&](const QString& s) { mod(s + "sdilena", 01777); }, "", ""},
        {"parent of another user", "cizi/Veroz",
         [&](const QString& s) {
             mod(s + "cizi", 0755);
             ASSERT_EQ(::chown(QFile::encodeName(s + "cizi").constData(), cizi, cizi), 0);
         },
         "cizi", "patří jinému uživateli (nobody)", true},
        {"root of another user", "Veroz",
         [&](const QString& s) {
             mod(s + "Veroz", 0700);
             ASSERT_EQ(::chown(QFile::encodeName(s + "Veroz").constData(), cizi, cizi), 0);
         },
         "Veroz", "patří jinému uživateli (nobody)", true},
        {"an entry of another user in the root", "Veroz",
         [&](const QString& s) {
             ZapisBajty(s + "Veroz/Zeridav2024", "podvrh");
             ASSERT_EQ(::chown(QFile::encodeName(s + "Veroz/Zeridav2024").constData(), cizi, cizi), 0);
         },
         "Veroz/Zeridav2024", "patří jinému uživateli (nobody)", true},
        {"percent sign", "100%/Veroz", [](const QString&) {}, "100%/Veroz", "obsahuje znak „%“"},
    };
    int cislo = 0;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        if (p.jenSpravce && !spravce)
            continue;
        const QString slozka = tmp.path() + QStringLiteral("/pripad%1/").arg(++cislo);
        QDir().mkpath(slozka);
        p.priprav(slozka);
        koren = slozka + p.koren;
        const auto pred = StavSlozky(slozka);
        const int kod = Davka({"--obec", "529303", "--okrsek", "1"});
        if (QString(p.duvod).isEmpty()) {
            EXPECT_EQ(kod, KodHotovo) << Hlaseni().toStdString();
            EXPECT_TRUE(QFile::exists(koren + "/Velorin.K1/Data/00001.05/STANICE.RCD"));
            // The next case starts without an installation.
            QDir(domov + ".local").removeRecursively();
            continue;
        }
        EXPECT_EQ(kod, KodOdmitnuto) << Hlaseni().toStdString();
        EXPECT_TRUE(Hlaseni().contains(S("„%1“").arg(slozka + p.slozka))) << Hlaseni().toStdString();
        EXPECT_TRUE(Hlaseni().contains(S(p.duvod))) << Hlaseni().toStdString();
        EXPECT_EQ(StavSlozky(slozka), pred);
        EXPECT_FALSE(QFileInfo::exists(koren + "/Velorin.K1"));
        EXPECT_FALSE(QFileInfo::exists(platforma.programy + "Zozuz2024"));
    }
}

// A root named through a link: the installation and its shortcuts use the real folder, so that whoever can
// change the link cannot lead the shortcuts elsewhere later.
TEST_F(BezpecnostTest, ARootNamedThroughALinkIsTakenByItsRealPath)
{
    Sada(PopisTestu());
    const QString skutecna = tmp.path() + "/skutecna";
    QDir().mkpath(skutecna);
    ASSERT_TRUE(QFile::link(skutecna, tmp.path() + "/odkaz"));
    koren = tmp.path() + "/odkaz/Veroz";
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    TShellLinkInfo info;
    NactiZastupce(platforma.plocha + "Velor-Grp K1 00001.05.desktop", info);
    EXPECT_EQ(info.PathName, skutecna + "/Veroz/Velorin.K1/Velorin");
}

// Run as root, the batch mode installs only into a folder named with --koren that is root's own.
TEST_F(BezpecnostTest, RunAsRootTheBatchModeNeedsARootOfRootsOwn)
{
    Sada(PopisTestu());
    platforma.spravce = true;
    QBuffer vstup;
    vstup.open(QIODevice::ReadOnly);
    hlaseni.clear();
    EXPECT_EQ(SpustDavku({"--davka", "--obec", "529303", "--okrsek", "1"}, sada + "Velorinst", platforma, vstup,
                         [this](const QString& s) { hlaseni << s; }),
              KodOdmitnuto);
    EXPECT_TRUE(Hlaseni().contains(S("Instalátor běží pod uživatelem root"))) << Hlaseni().toStdString();
    EXPECT_TRUE(Hlaseni().contains("--koren")) << Hlaseni().toStdString();
    EXPECT_FALSE(QFileInfo::exists(domov + "Veroz"));
    EXPECT_FALSE(QFileInfo::exists(platforma.programy + "Zozuz2024"));

    if (::geteuid() == 0) {
        // A folder of another user: refused, and the message says why root may not install there.
        const QString cizi = tmp.path() + "/clerk";
        QDir().mkpath(cizi);
        ASSERT_EQ(::chown(QFile::encodeName(cizi).constData(), 65534, 65534), 0);
        koren = cizi + "/Veroz";
        EXPECT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodOdmitnuto) << Hlaseni().toStdString();
        EXPECT_TRUE(Hlaseni().contains(S("patří jinému uživateli (nobody)"))) << Hlaseni().toStdString();
        EXPECT_TRUE(Hlaseni().contains(S("pod uživatelem root"))) << Hlaseni().toStdString();
        EXPECT_FALSE(QFileInfo::exists(koren));
        koren = tmp.path() + "/koren/";
    }
    // A folder of its own, named on purpose.
    EXPECT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
}

// The installed files are the user's alone (0600), and so are the folders the installation creates.
TEST_F(BezpecnostTest, TheFoldersOfTheInstallationAreTheUsersAlone)
{
    Sada(PopisTestu());
    ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "1"}), KodHotovo) << Hlaseni().toStdString();
    QStringList slozky{QDir::cleanPath(koren), platforma.programy + "Zozuz2024", QDir::cleanPath(platforma.plocha)};
    for (const QString& s : {QDir::cleanPath(koren), domov + ".local"}) {
        QDirIterator it(s, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            slozky << it.next();
    }
    ASSERT_GT(slozky.size(), 8);
    for (const QString& s : slozky) {
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(s).constData(), &st), 0) << s.toStdString();
        EXPECT_EQ(st.st_mode & 0777, 0700u) << s.toStdString();
    }
}

} // namespace
