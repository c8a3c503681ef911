// What the installer must never do, where Linux's owners, modes and symbolic links decide it: a work folder that
// is a link, roots that others can change or that are named through a link, the superuser's batch mode, modes of
// the installed folders.

#include "test_instalator_bezpecnost.h"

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

void velorin::test::DejZapisVsem(const QString& slozka)
{
    ASSERT_EQ(::chmod(QFile::encodeName(slozka).constData(), 0777), 0) << slozka.toStdString();
}

namespace {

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
