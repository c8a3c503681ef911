/*
 * Checks the layer that finds, reads and replaces files, and the strict conversion of text to
 * numbers. NajdiSoubor matches names without regard to case, so data written with another spelling
 * is still found. Reading and writing failures arrive as EInOutError and bad numbers as
 * EConvertError, and a failed replacement must leave the old content in place.
 */
#include "TestPomoc.h"

#include "common/Prevody.h"
#include "common/Soubory.h"

#include <QIODevice>

using namespace velorin;
using namespace velorin::test;

TEST(NajdiSoubor, FindsFilesAndFoldersWhateverTheirCase)
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + '/';
    ZapisBajty(root + "Data/00007.05/Stanice.rcd", "x");

    // The folder part may stand in either argument; each of its components is matched against the
    // disk, so "data" becomes "Data".
    EXPECT_EQ(NajdiSoubor(root, "data/00007.05/STANICE.RCD"), root + "Data/00007.05/Stanice.rcd");
    EXPECT_EQ(NajdiSoubor(root + "data/00007.05/", "stanice.rcd"), root + "Data/00007.05/Stanice.rcd");
    EXPECT_TRUE(SouborExistuje(root + "DATA/00007.05/", "STANICE.RCD"));
    // A file that does not exist keeps the spelling it was asked for, under the folders that do exist.
    EXPECT_EQ(NajdiSoubor(root + "data/00007.05/", "HLASO.RCD"), root + "Data/00007.05/HLASO.RCD");
    // Where even the first folder is missing, the whole path comes back as asked for, ready to be
    // created.
    EXPECT_EQ(NajdiSoubor(root, "Export/x/O.1"), root + "Export/x/O.1");
    EXPECT_FALSE(SouborExistuje(root, "Data")); // a folder is not a file
}

TEST(Soubory, MissingFileRaisesInOutErrorNamingIt)
{
    QTemporaryDir tmp;
    const QString cesta = tmp.path() + "/NENI.RCD";
    try {
        CtiSoubor(cesta);
        FAIL() << "no error raised";
    } catch (const EInOutError& e) {
        // The exception carries the full path separately from its message, so a caller can name
        // the file without parsing the text.
        EXPECT_EQ(e.soubor(), cesta);
        EXPECT_TRUE(e.zprava().contains(cesta));
        EXPECT_TRUE(e.zprava().contains(S("neexistuje")));
    }
    EXPECT_THROW(CtiPrvniZaznam<TStanice>(cesta), EInOutError);
}

TEST(Soubory, FileShorterThanOneRecordIsAReadError)
{
    QTemporaryDir tmp;
    const QString cesta = tmp.path() + "/STANICE.RCD";
    // One byte less than the 276 of a station record.
    ZapisBajty(cesta, QByteArray(275, '\0'));
    EXPECT_THROW(CtiPrvniZaznam<TStanice>(cesta), EInOutError);
    // Bytes behind the first record do not matter when just that record is wanted.
    ZapisBajty(cesta, QByteArray(276 + 30, '\0'));
    EXPECT_NO_THROW(CtiPrvniZaznam<TStanice>(cesta));
    EXPECT_EQ(CtiZaznamy<TKomise>(cesta).size(), 6u); // 306 / 51: whole records only
}

TEST(Soubory, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporaryFile)
{
    QTemporaryDir tmp;
    const QString cesta = tmp.path() + "/HLASO.RCD";
    ZapisBajty(cesta, "stary obsah");
    EXPECT_THROW(ZapisSouborAtomicky(cesta,
                                     [](QIODevice& f) {
                                         // Part of the new content has been written by the time
                                         // the error is thrown, so writing straight into the
                                         // target would have destroyed the old text.
                                         f.write("nove");
                                         throw EInOutError("HLASO.RCD", "disk odpojen");
                                     }),
                 EInOutError);
    EXPECT_EQ(Obsah(cesta), QByteArray("stary obsah"));
    // The exception must also have removed the partly written temporary file.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"HLASO.RCD"});

    // A failed save must not block the next one to the same path.
    ZapisSouborAtomicky(cesta, QByteArray("novy"));
    EXPECT_EQ(Obsah(cesta), QByteArray("novy"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"HLASO.RCD"});
}

// A save does not create the folder it writes into; that has to be done beforehand.
TEST(Soubory, WriteIntoAMissingFolderIsAnInOutError)
{
    QTemporaryDir tmp;
    EXPECT_THROW(ZapisSouborAtomicky(tmp.path() + "/neni/HLASO.RCD", QByteArray("x")), EInOutError);
}

TEST(StrToInt, AcceptsLeadingBlanksOnly)
{
    struct Pripad
    {
        const char* text;
        int hodnota;
    };
    // Both ends of the 32-bit range are accepted. The smallest is written as a subtraction because
    // 2147483648 does not fit an int before the minus is applied.
    for (const Pripad& p : {Pripad{"7", 7},
                            {" 7", 7},
                            {"   42", 42},
                            {"05", 5},
                            {"0", 0},
                            {"-3", -3},
                            {"+3", 3},
                            {"2147483647", 2147483647},
                            {"-2147483648", -2147483647 - 1}}) {
        EXPECT_EQ(StrToInt(QString::fromLatin1(p.text)), p.hodnota) << p.text;
    }
    // A blank is refused behind the number and after the sign, hex notation is not understood, and
    // 2147483648 is one past the largest int, so it must raise an error and not wrap round.
    for (const char* spatne : {"", " ", "7 ", "1a", "a1", "0x10", "$10", "1.5", "2147483648", "-", "- 1"}) {
        EXPECT_THROW(StrToInt(QString::fromLatin1(spatne)), EConvertError) << '"' << spatne << '"';
    }
}
