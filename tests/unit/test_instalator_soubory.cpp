// The installer's tree deletion: links are removed, never followed; roots outside the installation are refused.

#include "test_instalator_pomoc.h"

#include "SouboryInstalace.h"

#include <QFile>

#include <unistd.h>

using namespace velorin;
using namespace velorin::test;

namespace {

// Sets up two neighbours in one temporary folder: the installation root koren, and jinde, a folder
// outside it with two known files. The tests fill koren with files and links, hand SmazStrom a
// folder and a root, and then look at what is left on the disk. Many of the links lead into jinde,
// so a deletion that followed one would destroy files which OverJinde reads back. A refused folder
// and an entry that could not be removed both arrive as EInOutError, told apart by the message.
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

    // A failed ASSERT returns only from this helper; the calling test goes on without its link.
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
        // QFile::link does not overwrite, so the second pass can make its link only if the first
        // pass removed it.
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
    // exists() looks at the target and is false for a dangling link even while the link stands, so
    // only isSymLink() tells.
    EXPECT_FALSE(QFileInfo(koren + "mrtvy").isSymLink());
}

TEST_F(SmazStromTest, RootReachedThroughALinkIsTheSameRoot)
{
    Odkaz(tmp.path() + "/koren", tmp.path() + "/odkazNaKoren");
    ZapisBajty(koren + "a/x.txt", "x");
    ZapisBajty(koren + "b/y.txt", "y");
    // The link stands once in the folder and once in the root. Compared as text, "odkazNaKoren/a/"
    // is not under "koren/", so both sides must be resolved first.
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
    // Text alone would let some rows through: koren + "../jinde" begins with koren yet ends up in
    // jinde. And domov does lie inside domov + "..", so being inside the root is not enough there.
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
            // The wording matters because the same exception type also reports a deletion that ran
            // and left something.
            EXPECT_TRUE(e.zprava().contains(S("složku nelze smazat"))) << e.zprava().toStdString();
        }
    }
    EXPECT_EQ(Obsah(domov + "temp/domaci.txt"), "doma");
    EXPECT_EQ(Obsah(koren + "zustane.txt"), "z");
    EXPECT_TRUE(QFileInfo(koren + "odkaz").isSymLink());
    OverJinde();
}

TEST_F(SmazStromTest, WhatCannotBeRemovedIsNamed)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser removes entries of a read-only folder";
    ZapisBajty(koren + "strom/zamceno/x.txt", "x");
    ZapisBajty(koren + "strom/volne.txt", "v");
    // Removing a name needs write permission on its folder, not on the file; read and execute
    // still let the deletion list zamceno and find x.txt.
    QFile::setPermissions(koren + "strom/zamceno", QFile::ReadOwner | QFile::ExeOwner);
    try {
        SmazStrom(koren + "strom", koren);
        ADD_FAILURE() << "reported as deleted";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.zprava().contains("zamceno/x.txt")) << e.zprava().toStdString();
    }
    // The right to write comes back so that the temporary folder can be cleared afterwards.
    QFile::setPermissions(koren + "strom/zamceno", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(QFileInfo::exists(koren + "strom/volne.txt"));
}

} // namespace
