// The installer's tree deletion: links are removed, never followed; roots outside the installation are refused.

#include "test_instalator_pomoc.h"

#include "SouboryInstalace.h"
#include "platform/MazaniStromu.h"

#include "BeznyUzivatel.h"

#include <QFile>

#include <unistd.h>

using namespace velorin;
using namespace velorin::test;

namespace {

class SmazStromTest : public TInstalatorTest
{
protected:
    void SetUp() override
    {
        TInstalatorTest::SetUp();
        jinde = tmp.path() + "/jinde/";
        ZapisBajty(jinde + "cizi.txt", "cizi data");
        ZapisBajty(jinde + "hloubka/dalsi.txt", "dalsi");
        QDir().mkpath(koren);
    }

    void OverJinde() const
    {
        EXPECT_EQ(Obsah(jinde + "cizi.txt"), "cizi data");
        EXPECT_EQ(Obsah(jinde + "hloubka/dalsi.txt"), "dalsi");
    }

    static void Odkaz(const QString& cil, const QString& odkaz)
    {
        ASSERT_TRUE(QFile::link(cil, odkaz)) << odkaz.toStdString();
    }

    QString jinde;
};

TEST_F(SmazStromTest, LinkAsTheFolderOrInsideItIsRemovedAndWhatItPointsToStays)
{
    // The folder itself is a link, named with and without the trailing "/".
    for (const QString& jmeno : {QStringLiteral("temp/"), QStringLiteral("temp")}) {
        SCOPED_TRACE(jmeno.toStdString());
        Odkaz(tmp.path() + "/jinde", koren + "temp");
        SmazStrom(koren + jmeno, koren);
        EXPECT_FALSE(QFileInfo(koren + "temp").isSymLink());
        EXPECT_FALSE(QFileInfo::exists(koren + "temp"));
        OverJinde();
    }
    // Links inside a tree, to a folder, to a file and dangling, hidden files and subfolders.
    ZapisBajty(koren + "strom/a.txt", "a");
    ZapisBajty(koren + "strom/.skryty", "s");
    ZapisBajty(koren + "strom/pod/b.txt", "b");
    Odkaz(tmp.path() + "/jinde", koren + "strom/pod/odkaz");
    Odkaz(jinde + "cizi.txt", koren + "strom/odkazNaSoubor");
    Odkaz(tmp.path() + "/nikde", koren + "strom/mrtvy");
    SmazStrom(koren + "strom/", koren);
    EXPECT_FALSE(QFileInfo::exists(koren + "strom"));
    EXPECT_TRUE(QFileInfo::exists(koren)) << "the root stays";
    OverJinde();

    // A missing folder is no error; a dangling link as the folder is removed.
    EXPECT_NO_THROW(SmazStrom(koren + "neni/", koren));
    Odkaz(tmp.path() + "/nikde", koren + "mrtvy");
    SmazStrom(koren + "mrtvy", koren);
    EXPECT_FALSE(QFileInfo(koren + "mrtvy").isSymLink());
}

TEST_F(SmazStromTest, RootReachedThroughALinkIsTheSameRoot)
{
    Odkaz(tmp.path() + "/koren", tmp.path() + "/odkazNaKoren");
    ZapisBajty(koren + "a/x.txt", "x");
    ZapisBajty(koren + "b/y.txt", "y");
    SmazStrom(tmp.path() + "/odkazNaKoren/a/", koren);
    SmazStrom(koren + "b", tmp.path() + "/odkazNaKoren/");
    EXPECT_FALSE(QFileInfo::exists(koren + "a"));
    EXPECT_FALSE(QFileInfo::exists(koren + "b"));
}

TEST_F(SmazStromTest, RootsThatAreNotInsideTheInstallationAreRefusedAndKept)
{
    ZapisBajty(domov + "temp/domaci.txt", "doma");
    ZapisBajty(koren + "zustane.txt", "z");
    Odkaz(tmp.path() + "/jinde", koren + "odkaz");
    struct Pripad
    {
        QString slozka, koren;
    };
    const std::vector<Pripad> pripady = {
        {"", koren},
        {"  ", koren},
        {"/", koren},
        {"/", "/"},
        {domov, koren},
        {domov.chopped(1), koren},
        {domov, domov + ".."},
        {domov + "temp/", koren},         // the home's temp, with --koren elsewhere
        {tmp.path() + "/jinde/", koren},  // outside the root
        {koren + "../jinde", koren},      // outside by ".."
        {koren + "odkaz/hloubka", koren}, // outside through a link inside the root
        {koren, koren},                   // the root itself
        {koren + "temp/", ""},            // no root
        {jinde + "hloubka", "/"},         // the file system as root
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE((p.slozka + " | " + p.koren).toStdString());
        try {
            SmazStrom(p.slozka, p.koren);
            ADD_FAILURE() << "not refused";
        } catch (const EInOutError& e) {
            EXPECT_TRUE(e.zprava().contains(S("složku nelze smazat"))) << e.zprava().toStdString();
        }
    }
    EXPECT_EQ(Obsah(domov + "temp/domaci.txt"), "doma");
    EXPECT_EQ(Obsah(koren + "zustane.txt"), "z");
    EXPECT_TRUE(QFileInfo(koren + "odkaz").isSymLink());
    OverJinde();
}

// What an ordinary user cannot remove stays and is named, each entry that stayed and no other: a file and an
// empty folder in a read-only folder, that folder and the tree above it. The deletion runs as an ordinary user
// (the superuser removes entries of a read-only folder).
TEST_F(SmazStromTest, WhatCannotBeRemovedIsNamed)
{
    const QString prace = tmp.path() + "/uzivatel";
    ASSERT_TRUE(QDir().mkpath(prace));
    ASSERT_TRUE(PristupnaBeznemuUzivateli(tmp.path(), prace));
    const QString vysledek = prace + "/zbylo.txt";
    const int kod = JakoBeznyUzivatel([&] {
        const QString strom = prace + "/koren/strom";
        if (!QDir().mkpath(strom + "/zamceno/prazdna") || !QDir().mkpath(strom + "/volna/pod"))
            return 1;
        for (const char* soubor : {"/volne.txt", "/zamceno/x.txt", "/volna/pod/y.txt"}) {
            QFile f(strom + soubor);
            if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
                return 2;
        }
        if (::chmod(QFile::encodeName(strom + "/zamceno").constData(), 0555) != 0)
            return 3;
        QStringList zbylo;
        SmazVeSlozce(prace + "/koren", "strom", {}, zbylo);
        SmazVeSlozce(prace + "/koren", "strom/zamceno/prazdna", {TRozsahMazani::PrazdnaSlozka, {}, {}}, zbylo);
        ::chmod(QFile::encodeName(strom + "/zamceno").constData(), 0755);
        QFile f(vysledek);
        if (!f.open(QIODevice::WriteOnly) || f.write(zbylo.join(u'\n').toUtf8()) < 0)
            return 4;
        return 0;
    });
    ASSERT_EQ(kod, 0) << "125: no ordinary user; 1-4: the tree could not be made";
    const QString k = prace + "/koren/";
    QStringList zbylo = QString::fromUtf8(Obsah(vysledek)).split(u'\n');
    std::sort(zbylo.begin(), zbylo.end());
    EXPECT_EQ(zbylo, QStringList({k + "strom", k + "strom/zamceno", k + "strom/zamceno/prazdna",
                                  k + "strom/zamceno/prazdna", k + "strom/zamceno/x.txt"}));
    EXPECT_TRUE(QFileInfo::exists(k + "strom/zamceno/x.txt"));
    EXPECT_TRUE(QFileInfo(k + "strom/zamceno/prazdna").isDir());
    for (const char* pryc : {"strom/volne.txt", "strom/volna"})
        EXPECT_FALSE(QFileInfo::exists(k + pryc)) << pryc;

    // The installer's deletion reports what stayed as an error naming it.
    const int smazani = JakoBeznyUzivatel([&] {
        const QByteArray zamceno = QFile::encodeName(k + "strom/zamceno");
        if (::chmod(zamceno.constData(), 0555) != 0)
            return 3;
        int vysledek = 1;
        try {
            SmazStrom(k + "strom", k);
        } catch (const EInOutError& e) {
            vysledek = e.zprava().contains("zamceno/x.txt") && e.zprava().contains("zamceno/prazdna") ? 0 : 2;
        }
        ::chmod(zamceno.constData(), 0755);
        return vysledek;
    });
    EXPECT_EQ(smazani, 0) << "1: reported as deleted; 2: the message does not name what stayed";
}

TEST_F(SmazStromTest, AFolderSwappedForALinkDuringTheDeletionLeadsNowhere)
{
    // Someone renames a folder of the tree at the n-th step of the deletion and puts a link to a folder outside
    // the root in its place; outside there are files of the same names.
    for (const QString& vymeneny : {QStringLiteral("strom"), QStringLiteral("strom/pod")}) {
        for (int krok = 1; krok <= 4; ++krok) {
            SCOPED_TRACE((vymeneny + " at step " + QString::number(krok)).toStdString());
            const QString venku = tmp.path() + "/venku/";
            for (const char* soubor : {"a.txt", "b.txt", "pod/a.txt", "pod/b.txt"})
                ZapisBajty(venku + soubor, "venku");
            const auto predtim = StavSlozky(venku);
            for (const char* soubor : {"strom/a.txt", "strom/b.txt", "strom/pod/a.txt", "strom/pod/b.txt"})
                ZapisBajty(koren + soubor, "strom");
            int kroky = 0;
            NastavHlidaceOperaci([&] {
                // Only a folder still there can be swapped.
                if (++kroky == krok && QDir().rename(koren + vymeneny, koren + "presunuto")) {
                    EXPECT_TRUE(QFile::link(venku.chopped(1), koren + vymeneny));
                }
            });
            try {
                SmazStrom(koren + "strom", koren);
            } catch (const EInOutError&) {
                // What took the place of a folder being deleted is named as left; the point is where nothing went.
            }
            NastavHlidaceOperaci({});
            EXPECT_EQ(StavSlozky(venku), predtim);
            QDir(koren).removeRecursively();
            QDir(venku).removeRecursively();
            QDir().mkpath(koren);
        }
    }
}

TEST_F(SmazStromTest, DeletionInsideAFolderRemovesLinksAsLinksAndEmptyFoldersOnly)
{
    ZapisBajty(koren + "lib/nase.so", "nase");
    ZapisBajty(koren + "lib/pod/moje.txt", "uzivatel");
    QDir().mkpath(koren + "lib/prazdna");
    Odkaz(tmp.path() + "/jinde", koren + "lib/odkaz");
    Odkaz(jinde + "cizi.txt", koren + "lib/odkazNaSoubor");
    const auto smaz = [&](const QString& cesta) {
        QStringList zbylo;
        TVolbyMazani volby;
        volby.rozsah = TRozsahMazani::PrazdnaSlozka;
        SmazVeSlozce(koren, cesta, volby, zbylo);
        EXPECT_TRUE(zbylo.isEmpty()) << zbylo.join(", ").toStdString();
    };
    for (const char* cesta :
         {"lib/nase.so", "lib/odkaz", "lib/odkazNaSoubor", "lib/prazdna", "lib/pod", "lib", "lib/neni", "neni/neni"})
        smaz(cesta);
    // A folder that holds something stays, and so does what it holds; links went as links.
    EXPECT_EQ(QDir(koren + "lib").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"pod"});
    EXPECT_EQ(Obsah(koren + "lib/pod/moje.txt"), "uzivatel");
    OverJinde();
    // Through a link on the way nothing is reached.
    Odkaz(tmp.path() + "/jinde", koren + "odkaz");
    QStringList zbylo;
    SmazVeSlozce(koren, "odkaz/cizi.txt", {}, zbylo);
    EXPECT_EQ(zbylo, QStringList{QDir::cleanPath(koren + "odkaz")});
    OverJinde();
}

} // namespace
