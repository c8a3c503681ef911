// The drive layer of Windows over a double of its Windows calls: which drives are listed and in which order, the
// safe removal (lock, dismount, allow removal, eject) with its retries while the volume is busy, the volume
// closed on every path, a drive that is not listed never touched; the positions a person types and the outside
// removal tool. Runs on every platform: no Windows call is made.

#include "TestPomoc.h"

#include "ApiDiskuDvojnik.h"

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

using namespace velorin;
using namespace velorin::test;

namespace {

using TApi = TWinApiDisku;

TEST(DiskyWindows, ListsRemovableDrivesAndUsbDisksInLetterOrder)
{
    TApiDvojnik api;
    Kancelar(api);
    TDiskyPismena disky(api);
    struct Ocekavany
    {
        const char* pozice;
        qint64 size, free;
        std::optional<quint64> id;
    };
    const Ocekavany ocekavane[] = {
        {"A:", -1, -1, std::nullopt}, // no medium: listed, never offered by the export dialog
        {"D:", 1'000'000'000'000, 900'000'000, 0xD0D0},
        {"E:", 8'000'000'000, 4'000'000'000, 0x1234ABCD},
        {"F:", -1, -1, std::nullopt},
    };
    const QList<TZarExp> vypsane = disky.VymenneDisky();
    ASSERT_EQ(vypsane.size(), std::size(ocekavane));
    for (qsizetype i = 0; i < vypsane.size(); ++i) {
        SCOPED_TRACE(ocekavane[i].pozice);
        EXPECT_EQ(vypsane[i].Pozice, S(ocekavane[i].pozice));
        EXPECT_EQ(vypsane[i].Size, ocekavane[i].size);
        EXPECT_EQ(vypsane[i].Free, ocekavane[i].free);
        EXPECT_EQ(vypsane[i].IdSvazku, ocekavane[i].id);
    }
    // The bus of a fixed disk is asked through a volume opened without rights, which is closed again; nothing
    // else is opened and no request is issued.
    EXPECT_EQ(api.otevreno, api.zavreno);
    EXPECT_TRUE(api.Pozadavky().isEmpty()) << api.volani.join('\n').toStdString();

    // Windows booted from a USB disk: that disk is no export medium.
    api.system = u'D';
    const QList<TZarExp> bezSystemu = disky.VymenneDisky();
    ASSERT_EQ(bezSystemu.size(), 3);
    EXPECT_EQ(bezSystemu[0].Pozice, "A:");
    EXPECT_EQ(bezSystemu[1].Pozice, "E:");

    // The functions of the export over the layer.
    NastavDisky(&disky);
    EXPECT_EQ(NactiZarizeni(), QStringList({"A:", "E:", "F:"}));
    EXPECT_EQ(Mechaniky.ZarExp[1].Free, 4'000'000'000);
    api.mechaniky.clear();
    EXPECT_TRUE(SeznamVymennychDisku().isEmpty());
    EXPECT_TRUE(Mechaniky.ZarExp.isEmpty());
    NastavDisky(nullptr);
}

TEST(DiskyWindows, SafeRemovalLocksDismountsAllowsRemovalAndEjectsRetryingWhileBusy)
{
    using P = TApi::TPozadavek;
    const quint32 kBusy = chyba_windows::PristupOdepren;
    const quint32 kNepripraveno = 21; // ERROR_NOT_READY: the medium is gone
    const QStringList kVse = {"otevri E rw", "zamknout E", "odpojit E", "povolit E", "vysunout E", "zavri E"};
    struct Pripad
    {
        const char* jak;
        std::map<P, QList<quint32>> odpovedi;
        bool vysledek;
        int zamceni; // lock attempts
        QStringList poZamceni;
    };
    const QList<quint32> busy19(19, kBusy);
    const QList<quint32> busy20(20, kBusy);
    const Pripad pripady[] = {
        {"at once", {}, true, 1, {"odpojit E", "povolit E", "vysunout E", "zavri E"}},
        {"busy three ways, then locked",
         {{P::Zamknout,
           {chyba_windows::PristupOdepren, chyba_windows::PoruseniZamku, chyba_windows::PoruseniSdileni,
            chyba_windows::Obsazeno}}},
         true,
         5,
         {"odpojit E", "povolit E", "vysunout E", "zavri E"}},
        {"busy 19 times, the 20th attempt locks", {{P::Zamknout, busy19}}, true, 20, kVse.mid(2)},
        {"busy 20 times: given up, not dismounted", {{P::Zamknout, busy20}}, false, 20, {"zavri E"}},
        {"the lock refused for another reason", {{P::Zamknout, {kNepripraveno}}}, false, 1, {"zavri E"}},
        {"the dismount fails", {{P::Odpojit, {kNepripraveno}}}, false, 1, {"odpojit E", "zavri E"}},
        {"the removal cannot be allowed", {{P::PovolitVysunuti, {1}}}, false, 1, {"odpojit E", "povolit E", "zavri E"}},
        {"the eject fails", {{P::Vysunout, {1}}}, false, 1, kVse.mid(2)},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.jak);
        TApiDvojnik api;
        Kancelar(api);
        api.odpovedi = p.odpovedi;
        TDiskyPismena disky(api);
        EXPECT_EQ(disky.Odpoj("E:"), p.vysledek);
        // The requests in their order: every lock attempt, 500 ms between two of them, then the rest.
        QStringList ocekavane{"otevri E rw"};
        for (int i = 0; i < p.zamceni; ++i) {
            if (i > 0)
                ocekavane << "cekej 500";
            ocekavane << "zamknout E";
        }
        ocekavane += p.poZamceni;
        EXPECT_EQ(api.Pozadavky(), ocekavane) << api.volani.join('\n').toStdString();
        EXPECT_EQ(api.otevreno, api.zavreno);
    }
}

TEST(DiskyWindows, VolumeIsClosedOnEveryPathAndAFailedOpenTouchesNothing)
{
    TApiDvojnik api;
    Kancelar(api);
    TDiskyPismena disky(api);
    api.vyhodi = TApi::TPozadavek::Odpojit;
    EXPECT_THROW(disky.Odpoj("E:"), std::runtime_error);
    EXPECT_EQ(api.volani.last(), "zavri E");
    EXPECT_EQ(api.otevreno, api.zavreno);

    // A USB disk: its bus query and its removal each close their volume.
    api.vyhodi.reset();
    api.volani.clear();
    EXPECT_TRUE(disky.Odpoj("D:"));
    EXPECT_EQ(api.otevreno, api.zavreno);
    EXPECT_EQ(api.Pozadavky(),
              QStringList({"otevri D rw", "zamknout D", "odpojit D", "povolit D", "vysunout D", "zavri D"}));

    api.volani.clear();
    api.otevreniSelze = true;
    EXPECT_FALSE(disky.Odpoj("E:"));
    EXPECT_EQ(api.volani, QStringList{"otevri E rw"});
}

TEST(DiskyWindows, OnlyAListedDriveIsTouched)
{
    TApiDvojnik api;
    Kancelar(api);
    TDiskyPismena disky(api);
    NastavDisky(&disky);
    for (const char* pozice : {"C:", "G:", "H:", "N:", "S:", "U:", "W:", "Z:", "e:", "E", "E:\\", "E:/",
                               " E:", "EE:", "\\\\.\\E:", "/media/komise/USB", ""}) {
        EXPECT_FALSE(disky.Odpoj(pozice)) << pozice;
        EXPECT_FALSE(BezpecneVysun(pozice)) << pozice;
    }
    EXPECT_TRUE(api.Pozadavky().isEmpty()) << api.volani.join('\n').toStdString();
    api.system = u'E';
    EXPECT_FALSE(BezpecneVysun("E:"));
    EXPECT_TRUE(api.Pozadavky().isEmpty()) << api.volani.join('\n').toStdString();
    api.system = u'C';
    EXPECT_TRUE(BezpecneVysun("E:"));
    EXPECT_EQ(api.Pozadavky(),
              QStringList({"otevri E rw", "zamknout E", "odpojit E", "povolit E", "vysunout E", "zavri E"}));
    NastavDisky(nullptr);
}

TEST(DiskyWindows, VolumeIdentityIsTheSerialNumberOfTheVolumeInTheDrive)
{
    TApiDvojnik api;
    Kancelar(api);
    TDiskyPismena disky(api);
    NastavDisky(&disky);
    ASSERT_EQ(NactiZarizeni(), QStringList({"A:", "D:", "E:", "F:"}));
    const TZarExp usb = Mechaniky.ZarExp[2];
    EXPECT_EQ(disky.IdSvazku("E:"), quint64(0x1234ABCD));
    EXPECT_TRUE(TentyzSvazek(usb));
    api.mechaniky[u'E'].svazek->SeriovCislo = 0x0BADF00D; // another stick in the same slot
    EXPECT_FALSE(TentyzSvazek(usb));
    api.mechaniky[u'E'].svazek.reset(); // pulled out
    EXPECT_FALSE(disky.IdSvazku("E:"));
    EXPECT_FALSE(TentyzSvazek(usb));
    for (const char* pozice : {"C:", "N:", "e:", "E"})
        EXPECT_FALSE(disky.IdSvazku(pozice)) << pozice;
    NastavDisky(nullptr);
}

TEST(DiskyWindows, TypedPositionsAndTheRemovalTool)
{
    TApiDvojnik api;
    TDiskyPismena disky(api);
    const std::pair<const char*, const char*> pozice[] = {
        {"e", "E:"},
        {"E", "E:"},
        {"e:", "E:"},
        {" E:\\ ", "E:"},
        {"E:/", "E:"},
        {"Z", "Z:"},
        {"EE", "EE"},
        {"1", "1"},
        {"E:\\Data", "E:\\Data"},
        {"", ""},
        {"/media/x", "/media/x"},
    };
    for (const auto& [zadani, ocekavana] : pozice)
        EXPECT_EQ(disky.PoziceZeZadani(zadani), S(ocekavana)) << zadani;

    QTemporaryDir tmp;
    const QString program = tmp.path() + "/";
    EXPECT_FALSE(disky.NastrojOdebrani(program, "E:"));
    ZapisBajty(program + "removedrive.exe", "MZ");
    const std::optional<TNastrojOdebrani> nastroj = disky.NastrojOdebrani(program, "E:");
    ASSERT_TRUE(nastroj);
    EXPECT_EQ(nastroj->Program, QDir::toNativeSeparators(program + "removedrive.exe"));
    EXPECT_EQ(nastroj->Argumenty, QStringList{"E:"});
    // Only a drive position goes to the tool as its argument.
    for (const char* jina : {"", "E", "E: & del", "-h", "/media/x"})
        EXPECT_FALSE(disky.NastrojOdebrani(program, jina)) << jina;
    EXPECT_FALSE(disky.NastrojOdebrani(QString(), "E:"));
}

} // namespace
