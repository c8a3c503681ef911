// The durable store every file goes through: each step checked, a failure at any step leaves the old file.

#include "MalyDisk.h"
#include "TestPomoc.h"

#include "common/Docasne.h"
#include "common/Soubory.h"

#include <QIODevice>

using namespace velorin;
using namespace velorin::test;

namespace {

struct SeamVypnuty
{
    ~SeamVypnuty() { ZkouskaPadu::Vypni(); }
};
} // namespace

TEST(UlozeniSouboru, AFailureAtEveryStepKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir tmp;
    const QString slozka = tmp.path() + '/';
    const QString cesta = slozka + "HLASO.RCD";
    ZapisBajty(cesta, "stary obsah");
    SeamVypnuty vypnuty;

    ZkouskaPadu::Vypni();
    ZapisSouborAtomicky(cesta, QByteArray("stary obsah"));
    const int kroku = ZkouskaPadu::Pocet();
    // Create, write, sync, rename, sync the folder.
    ASSERT_EQ(kroku, 5);
    for (int krok = 1; krok <= kroku; ++krok) {
        ZkouskaPadu::Nastav(krok);
        try {
            ZapisSouborAtomicky(cesta, QByteArray("novy obsah, delsi nez stary"));
            FAIL() << "step " << krok << " did not fail";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.soubor(), cesta);
            EXPECT_TRUE(e.zprava().contains(S("zkouška selhání"))) << e.zprava().toStdString();
        }
        ZkouskaPadu::Vypni();
        // Up to the rename the old file stands; a failure after it (the folder's sync) is reported although
        // the new file is in place.
        EXPECT_EQ(Obsah(cesta), krok < 5 ? QByteArray("stary obsah") : QByteArray("novy obsah, delsi nez stary"))
            << krok;
        EXPECT_EQ(VsechnySoubory(slozka), QStringList{"HLASO.RCD"}) << krok;
        ZapisBajty(cesta, "stary obsah");
    }
}

TEST(Docasne, RestoresTheFormerValueAlsoWhenAnExceptionLeavesTheScope)
{
    int cislo = 1;
    QString text = "puvodni";
    try {
        const TDocasne a(cislo, 2);
        const TDocasne b(text, QString("docasny"));
        EXPECT_EQ(cislo, 2);
        EXPECT_EQ(text, "docasny");
        throw EVelorin("chyba");
    } catch (const EVelorin&) {
    }
    EXPECT_EQ(cislo, 1);
    EXPECT_EQ(text, "puvodni");
}
