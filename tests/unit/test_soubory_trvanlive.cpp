// The durable store every file goes through: each step checked, a failure at any step leaves the old file.

#include "MalyDisk.h"
#include "ModelDisku.h"
#include "TestPomoc.h"

#include "common/Docasne.h"
#include "common/Soubory.h"

#include <QIODevice>

#include <functional>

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

// ---- The order in which the changes reach the disk ------------------------------------------------------------

// Each store of the file layer returns only when all it changed would survive a power loss: the data synced
// before the rename, the folder synced after it; a deletion likewise; new folders on the way synced into their
// parents.
TEST(UlozeniSouboru, WhatAStoreChangedIsOnTheDiskWhenItReturns)
{
    QTemporaryDir tmp;
    const QString slozka = tmp.path() + '/';
    const struct
    {
        const char* popis;
        std::function<void()> ulozeni;
    } pripady[] = {
        {"a new file", [&] { ZapisSouborAtomicky(slozka + "novy.rcd", QByteArray("novy")); }},
        {"a file replaced", [&] { ZapisSouborAtomicky(slozka + "novy.rcd", QByteArray("jiny obsah")); }},
        {"a file written piece by piece",
         [&] {
             ZapisSouborAtomicky(slozka + "po_castech.rcd", [](QIODevice& f) {
                 f.write("a");
                 f.write("b");
             });
         }},
        {"a file deleted", [&] { SmazSoubor(slozka + "novy.rcd"); }},
        {"folders created on the way",
         [&] {
             VytvorSlozky(slozka + "a/b/c");
             ZapisSouborAtomicky(slozka + "a/b/c/soubor.rcd", QByteArray("v nove slozce"));
         }},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        TModelDisku model;
        p.ulozeni();
        EXPECT_GT(model.ukonu, 0);
        EXPECT_EQ(model.Ztratilo(), QStringList());
    }
    EXPECT_EQ(Obsah(slozka + "a/b/c/soubor.rcd"), "v nove slozce");
}
