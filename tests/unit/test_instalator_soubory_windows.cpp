// The installer's tree deletion on Windows: through handles, the mark last, read-only files too; what another
// program holds open stays and is named; a folder being emptied cannot be moved away; a link is removed as
// itself or left, never followed.

#include "OdkazyWindows.h"
#include "TestPomoc.h"

#include "SouboryInstalace.h"
#include "platform/MazaniStromu.h"

#include <windows.h>

using namespace velorin;
using namespace velorin::test;

namespace {

// Deletes small trees under koren and checks two things against each other: the full paths that
// SmazVeSlozce names as left, and what really stands on the disk. Smaz wraps that call, taking a
// path relative to koren; an empty list means that nothing stayed. The predKrokem callback of
// TVolbyMazani runs inside the deletion, which lets a test record the order of steps or interfere
// between them. jinde lies outside koren, and its one file must survive the attempts to reach it.
class SmazaniWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        koren = tmp.path() + "/koren";
        jinde = tmp.path() + "/jinde/";
        ZapisBajty(jinde + "cizi.txt", "cizi data");
        QDir().mkpath(koren);
    }
    QStringList Smaz(const QString& cesta, TVolbyMazani volby = {})
    {
        QStringList zbylo;
        SmazVeSlozce(koren, cesta, volby, zbylo);
        return zbylo;
    }

    QTemporaryDir tmp;
    QString koren, jinde;
};

TEST_F(SmazaniWindows, ATreeGoesWholeWithTheMarkLastInEachFolderAndReadOnlyFilesToo)
{
    // The mark's name sorts before b.txt and z.txt, so plain name order would not put it last in
    // pod.
    for (const char* s : {"/strom/a.txt", "/strom/.velorinst-pracovni", "/strom/pod/b.txt",
                          "/strom/pod/.velorinst-pracovni", "/strom/pod/z.txt"})
        ZapisBajty(koren + s, "x");
    ASSERT_TRUE(::SetFileAttributesW(W(koren + "/strom/pod/b.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    TVolbyMazani volby;
    volby.posledni = kZnackaPracovni;
    QStringList poradi;
    volby.predKrokem = [&](const QString& cesta) { poradi << cesta.mid(koren.size() + 1); };
    EXPECT_EQ(Smaz("strom", volby), QStringList());
    EXPECT_FALSE(QFileInfo::exists(koren + "/strom"));
    // Five files and two folders, one step for each.
    ASSERT_EQ(poradi.size(), 7) << poradi.join(", ").toStdString();
    EXPECT_EQ(poradi.last(), "strom");
    EXPECT_EQ(poradi[poradi.size() - 2], "strom/.velorinst-pracovni");
    EXPECT_EQ(poradi.indexOf("strom/pod/.velorinst-pracovni"), poradi.indexOf("strom/pod") - 1);
    EXPECT_EQ(Obsah(jinde + "cizi.txt"), "cizi data");
}

TEST_F(SmazaniWindows, AFileHeldOpenByAnotherProgramStaysAndIsNamedWithItsFolder)
{
    ZapisBajty(koren + "/strom/drzeny.txt", "d");
    ZapisBajty(koren + "/strom/volny.txt", "v");
    // FILE_SHARE_DELETE is left out of the share mode, so as long as this handle is open Windows
    // refuses to delete the file.
    const HANDLE h = ::CreateFileW(W(koren + "/strom/drzeny.txt").c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The lists are compared in order: the file comes first, then its folder, which stays because
    // it is not empty.
    EXPECT_EQ(Smaz("strom"), QStringList({koren + "/strom/drzeny.txt", koren + "/strom"}));
    ::CloseHandle(h);
    EXPECT_EQ(Obsah(koren + "/strom/drzeny.txt"), "d");
    EXPECT_FALSE(QFileInfo::exists(koren + "/strom/volny.txt"));
}

TEST_F(SmazaniWindows, AFolderBeingEmptiedCannotBeMovedAwayNorReplaced)
{
    ZapisBajty(koren + "/strom/a/1.txt", "1");
    ZapisBajty(koren + "/strom/a/2.txt", "2");
    // Starts as true, so the test also fails if the callback never meets 1.txt and no move is
    // tried.
    bool presunuto = true;
    TVolbyMazani volby;
    volby.predKrokem = [&](const QString& cesta) {
        if (cesta.endsWith("/1.txt"))
            presunuto = ::MoveFileExW(W(koren + "/strom/a").c_str(), W(koren + "/jinam").c_str(), 0);
    };
    EXPECT_EQ(Smaz("strom", volby), QStringList());
    EXPECT_FALSE(presunuto);
    EXPECT_FALSE(QFileInfo::exists(koren + "/strom"));
    EXPECT_FALSE(QFileInfo::exists(koren + "/jinam"));
}

TEST_F(SmazaniWindows, ALinkIsRemovedAsItselfOrLeftAndNeverFollowed)
{
    ZapisBajty(koren + "/strom/nase.txt", "n");
    const QString odkaz = koren + "/strom/odkaz";
    // The Unix link is tried only when no junction could be made, and spojeni later picks the
    // expected outcome. chopped(1) drops the final "/" of jinde.
    const bool spojeni = Spojeni(jinde.chopped(1), odkaz);
    if (!spojeni && !UnixOdkaz(jinde.chopped(1), odkaz))
        GTEST_SKIP() << "no junction and no symbolic link can be made here";
    ASSERT_NE(::GetFileAttributesW(W(odkaz).c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    // Through a link on the way nothing is reached.
    EXPECT_EQ(Smaz("strom/odkaz/cizi.txt"), QStringList{odkaz});
    EXPECT_EQ(Obsah(jinde + "cizi.txt"), "cizi data");
    // A junction goes as itself; a Unix link, which Wine opens only as its target, stays and is named.
    const QStringList zbylo = Smaz("strom");
    EXPECT_EQ(Obsah(jinde + "cizi.txt"), "cizi data");
    if (spojeni) {
        EXPECT_EQ(zbylo, QStringList());
        EXPECT_FALSE(QFileInfo::exists(koren + "/strom"));
    } else {
        // The link is still in strom, so strom cannot go either; nase.txt beside it does.
        EXPECT_EQ(zbylo, QStringList({odkaz, koren + "/strom"}));
        EXPECT_FALSE(QFileInfo::exists(koren + "/strom/nase.txt"));
    }
}

TEST_F(SmazaniWindows, SmazStromRefusesWhatLiesOutsideTheRootAndDeletesWhatLiesInIt)
{
    ZapisBajty(koren + "/strom/x.txt", "x");
    EXPECT_THROW(SmazStrom(jinde, koren), EInOutError);
    // As text this path begins with koren, but it resolves to the existing jinde, so the refusal
    // rests on where it leads.
    EXPECT_THROW(SmazStrom(koren + "/../jinde", koren), EInOutError);
    EXPECT_THROW(SmazStrom(koren, koren), EInOutError);
    EXPECT_EQ(Obsah(jinde + "cizi.txt"), "cizi data");
    SmazStrom(koren + "/strom", koren);
    EXPECT_FALSE(QFileInfo::exists(koren + "/strom"));
}

} // namespace
