// The durable store on Linux: a process killed at any step, the modes of stored files and folders, a link in
// the place of the temporary file, full and read-only disks.

#include "MalyDisk.h"
#include "TestPomoc.h"

#include "common/Soubory.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velorin;
using namespace velorin::test;

namespace {

// Returns the permission bits together with setuid, setgid and sticky, so an unexpected special
// bit fails a comparison too. If stat fails the result is 0, which differs from each mode expected
// in these tests.
mode_t Prava(const QString& cesta)
{
    struct stat info;
    return ::stat(QFile::encodeName(cesta).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

// The save runs in a forked child that ends at the chosen step without any cleanup, and the parent
// then looks at what is left on the disk.
TEST(UlozeniSouboru, AProcessKilledAtAnyStepLeavesTheOldOrTheNewFileWhole)
{
    QTemporaryDir tmp;
    const QString cesta = tmp.path() + "/KOMISE.RCD";
    // The two contents differ in length as well as in letters, so a mixture or a shortened file
    // equals neither.
    const QByteArray stary(5000, 's');
    const QByteArray novy(7000, 'n');
    for (int krok = 1; krok <= 5; ++krok) {
        ZapisBajty(cesta, stary);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // From here the child ends itself with status 86 when it reaches the step. The switch
            // is set after the fork, so the parent's own saves are not affected.
            ZkouskaPadu::Nastav(krok, ZkouskaPadu::Zpusob::Konec, 86);
            ZapisSouborAtomicky(cesta, novy);
            ::_exit(0);
        }
        int stav = 0;
        ASSERT_EQ(::waitpid(pid, &stav, 0), pid);
        ASSERT_TRUE(WIFEXITED(stav));
        // Status 86 proves that the step was reached; a save that ran to its end would give 0 and
        // the case would have tested nothing.
        EXPECT_EQ(WEXITSTATUS(stav), 86) << krok;
        const QByteArray po = Obsah(cesta);
        EXPECT_TRUE(po == stary || po == novy) << krok;
        // Step 4 is the rename and step 5 the sync of the folder. A process that ends at step 4
        // has not renamed yet, so the new content shows from step 5 on.
        EXPECT_EQ(po == novy, krok >= 5) << krok;
    }
    // A temporary file left by a killed save is replaced by the next save, never piles up.
    ZapisSouborAtomicky(cesta, novy);
    EXPECT_EQ(VsechnySoubory(tmp.path()), QStringList{"KOMISE.RCD"});
}

TEST(UlozeniSouboru, StoredFilesAreTheOwnersAloneUnlessReadableByAllIsAsked)
{
    QTemporaryDir tmp;
    const QString tajny = tmp.path() + "/STANICE.RCD";
    ZapisBajty(tajny, "x");
    // The old file is made readable by group and others, so the 0600 expected below has to come
    // from the save and not from the file it replaces.
    QFile::setPermissions(tajny, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    ZapisSouborAtomicky(tajny, QByteArray("y"));
    EXPECT_EQ(Prava(tajny), mode_t(0600));
    ZapisSouborAtomicky(tmp.path() + "/novy.rcd", QByteArray("y"));
    EXPECT_EQ(Prava(tmp.path() + "/novy.rcd"), mode_t(0600));

    // A document for everybody keeps the mode of the file it replaces.
    const QString pdf = tmp.path() + "/zapis.pdf";
    ZapisBajty(pdf, "x");
    ::chmod(QFile::encodeName(pdf).constData(), 0640);
    // Mode 0640 is neither the private 0600 nor the usual 0644, so finding it afterwards shows
    // that it was taken over from the old file.
    ZapisSouborAtomicky(pdf, QByteArray("y"), PristupKSouboru::Vsichni);
    EXPECT_EQ(Prava(pdf), mode_t(0640));
}

TEST(UlozeniSouboru, NewFoldersAreTheOwnersAlone)
{
    QTemporaryDir tmp;
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
    // Three levels are created in one call, and the ones in between must be as private as the
    // last.
    VytvorSlozky(tmp.path() + "/a/b/c");
    for (const char* s : {"/a", "/a/b", "/a/b/c"})
        EXPECT_EQ(Prava(tmp.path() + s), mode_t(0700)) << s;
    EXPECT_EQ(Prava(tmp.path()), mode_t(0755)); // an existing folder stays as it is
    ZapisBajty(tmp.path() + "/soubor", "x");
    // A plain file stands where a folder is needed, so the path cannot be created and the call has
    // to report it.
    EXPECT_THROW(VytvorSlozky(tmp.path() + "/soubor/d"), EInOutError);
}

TEST(UlozeniSouboru, ALinkInThePlaceOfTheTemporaryFileIsNotFollowed)
{
    QTemporaryDir tmp;
    const QString cizi = tmp.path() + "/cizi.txt";
    ZapisBajty(cizi, "cizi obsah");
    // The link takes the name the save uses for its temporary file, a dot, the file name and
    // ".novy". Opening it for writing in the ordinary way would overwrite cizi.txt.
    ASSERT_TRUE(QFile::link(cizi, tmp.path() + "/.HLASO.RCD.novy"));
    ZapisSouborAtomicky(tmp.path() + "/HLASO.RCD", QByteArray("nove"));
    EXPECT_EQ(Obsah(cizi), QByteArray("cizi obsah"));
    // The link must not make the save fail either: it is replaced and the new content arrives.
    EXPECT_EQ(Obsah(tmp.path() + "/HLASO.RCD"), QByteArray("nove"));
}

TEST(UlozeniSouboru, AFullDiskIsAnErrorAndKeepsTheOldFile)
{
    VELORIN_MALY_DISK(disk);
    const QString cesta = disk.Slozka() + "HLASO.RCD";
    // The old file is stored while there is still room, so there is something to lose when the
    // next save fails.
    ZapisSouborAtomicky(cesta, QByteArray(1000, 's'));
    disk.Zaplnit();
    try {
        ZapisSouborAtomicky(cesta, QByteArray(20000, 'n'));
        FAIL() << "a write onto a full disk succeeded";
    } catch (const EInOutError& e) {
        // The message has to name the cause, as a user can act on a full disk but not on a general
        // write error.
        EXPECT_TRUE(e.zprava().contains(S("na disku není dost místa"))) << e.zprava().toStdString();
    }
    EXPECT_EQ(Obsah(cesta), QByteArray(1000, 's'));
    // The unfinished temporary file has to go too, or it would keep occupying the full disk.
    EXPECT_EQ(VsechnySoubory(disk.Slozka()), QStringList{"HLASO.RCD"});
}

TEST(UlozeniSouboru, AReadOnlyDiskIsAnErrorForWritingAndDeleting)
{
    VELORIN_MALY_DISK(disk);
    const QString cesta = disk.Slozka() + "HLASO.RCD";
    // This has to come before the disk turns read-only, since the file could not be created
    // afterwards.
    ZapisSouborAtomicky(cesta, QByteArray("stary"));
    disk.JenProCteni();
    try {
        ZapisSouborAtomicky(cesta, QByteArray("novy"));
        FAIL() << "a write onto a read-only disk succeeded";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.zprava().contains(S("chráněn proti zápisu"))) << e.zprava().toStdString();
    }
    // A deletion that did not happen must be reported, or the caller would take the file for gone.
    EXPECT_THROW(SmazSoubor(cesta), EInOutError);
    EXPECT_EQ(Obsah(cesta), QByteArray("stary"));
}
