// The routines of the export over the drive layer, the double the tests put in, and the flush of a written file:
// the same on every platform.

#include "TestPomoc.h"

#include "platform/Disky.h"
#include "platform/DiskyDvojnik.h"

#include <QTemporaryDir>

using namespace velorin;
using namespace velorin::test;

namespace {

TEST(Disky, DriveListsOfTheExportComeFromTheLayer)
{
    QTemporaryDir a, b;
    TDiskyDvojnik dvojnik;
    // The two volumes get different sizes, and the folder names are random, so the expected order
    // is worked out from the paths instead of from the order of attaching.
    dvojnik.Pripoj(b.path(), 1000, 0);
    dvojnik.Pripoj(a.path(), 2000, 500);
    NastavDisky(&dvojnik);
    const QStringList serazene =
        a.path() < b.path() ? QStringList{a.path(), b.path()} : QStringList{b.path(), a.path()};

    EXPECT_EQ(SeznamVymennychDisku(), serazene);
    ASSERT_EQ(Mechaniky.ZarExp.size(), 2);
    EXPECT_EQ(Mechaniky.ZarExp[0].Pozice, serazene[0]);
    // This listing leaves the size at -1 although the double was given one; NactiZarizeni below
    // fills in 2000 and 500.
    EXPECT_EQ(Mechaniky.ZarExp[0].Size, -1);

    EXPECT_EQ(NactiZarizeni(), serazene);
    // A reference into the shared list, good only until the next listing refills it.
    const TZarExp& za = Mechaniky.ZarExp[serazene.indexOf(a.path())];
    EXPECT_EQ(za.Size, 2000);
    EXPECT_EQ(za.Free, 500);

    dvojnik.Vytahni(a.path());
    dvojnik.Vytahni(b.path());
    EXPECT_TRUE(NactiZarizeni().isEmpty());
    EXPECT_TRUE(Mechaniky.ZarExp.isEmpty());
    // The layer was set by the address of a local double, so it is taken out before that double is
    // destroyed.
    NastavDisky(nullptr);
}

TEST(Disky, DoubleGivesEachVolumeItsOwnIdAndForgetsAPulledOne)
{
    QTemporaryDir a;
    TDiskyDvojnik dvojnik;
    NastavDisky(&dvojnik);
    dvojnik.Pripoj(a.path());
    ASSERT_EQ(NactiZarizeni(), QStringList{a.path()});
    // Copied, so the id from this listing stays at hand while the volume behind the path changes.
    const TZarExp vypsany = Mechaniky.ZarExp[0];
    ASSERT_TRUE(vypsany.IdSvazku);
    EXPECT_TRUE(TentyzSvazek(vypsany));
    dvojnik.Vymen(a.path());
    EXPECT_FALSE(TentyzSvazek(vypsany));
    // Attaching at the same path again does not bring the listed id back.
    dvojnik.Pripoj(a.path());
    EXPECT_FALSE(TentyzSvazek(vypsany));
    dvojnik.Vytahni(a.path());
    EXPECT_FALSE(dvojnik.IdSvazku(a.path()));
    EXPECT_FALSE(TentyzSvazek(vypsany));
    // The path holds no volume now, so both ids are empty; two empty optionals compare equal, yet
    // this must not count as the same volume.
    EXPECT_FALSE(TentyzSvazek(TZarExp{a.path(), 1, 1, std::nullopt})); // an id that was never known
    NastavDisky(nullptr);
}

TEST(Disky, FlushOfAWrittenFileReportsAMissingFile)
{
    QTemporaryDir tmp;
    const QString soubor = tmp.path() + "/OS500011.00002";
    ZapisBajty(soubor, "data");
    EXPECT_NO_THROW(SynchronizujSoubor(soubor));
    EXPECT_EQ(Obsah(soubor), "data");
    EXPECT_THROW(SynchronizujSoubor(tmp.path() + "/nic"), EInOutError);
    EXPECT_THROW(SynchronizujSoubor(tmp.path() + "/nic/OS500011.00002"), EInOutError);
}

} // namespace
