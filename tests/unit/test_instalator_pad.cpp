// A reinstallation stopped after each of its changes on the disk, as a crash or a power loss would stop it: the
// installation must afterwards be the old one or the new one, each complete, and the next run must finish it.

#include "test_instalator_pomoc.h"

#include "SouboryInstalace.h"
#include "platform/Trvanlivost.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>

#include <map>
#include <vector>

using namespace velorin;
using namespace velorin::test;

// Gives `cil` the rights of `zdroj`: its mode on Linux, its owner and DACL on Windows (test_instalator_pad_*.cpp).
void KopirujPrava(const QString& zdroj, const QString& cil);

// The changes on the disk before which a crash is tried (1-based), out of the `pohled.size()` changes of the
// reinstallation; `pohled[i]` is what the target folders show before change i + 1. Linux tries every change;
// Windows a spread that keeps the first, the last and both sides of every change that alters what the folders
// show (test_instalator_pad_*.cpp).
std::vector<int> KrokyPadu(const std::vector<QByteArray>& pohled);

namespace {

// A copy of a tree made in-process (a process start costs a second under Wine, and Windows has no "cp -a"),
// keeping of every entry what the installer looks at: the content, the time of the last change, and who may
// change it (KopirujPrava). The trees of these tests hold no symbolic links; one would fail the copy.
void KopirujStrom(const QString& zdroj, const QString& cil)
{
    ASSERT_TRUE(QDir().mkdir(cil)) << cil.toStdString();
    QDirIterator it(zdroj, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString z = it.next();
        const QFileInfo info = it.fileInfo();
        const QString c = cil + '/' + info.fileName();
        ASSERT_FALSE(info.isSymbolicLink()) << z.toStdString();
        if (info.isDir()) {
            KopirujStrom(z, c);
            if (::testing::Test::HasFatalFailure())
                return;
            continue;
        }
        QFile vstup(z), vystup(c);
        ASSERT_TRUE(vstup.open(QIODevice::ReadOnly)) << z.toStdString();
        ASSERT_TRUE(vystup.open(QIODevice::NewOnly | QIODevice::WriteOnly)) << c.toStdString();
        const QByteArray obsah = vstup.readAll();
        ASSERT_EQ(vystup.write(obsah), obsah.size()) << c.toStdString();
        ASSERT_TRUE(vystup.flush()) << c.toStdString();
        ASSERT_TRUE(vystup.setFileTime(info.lastModified(), QFileDevice::FileModificationTime)) << c.toStdString();
        vystup.close();
        KopirujPrava(z, c);
    }
    KopirujPrava(zdroj, cil);
}

// Thrown by the watcher of the file layer; nothing in the installer catches it, as nothing survives a crash.
struct TPad
{
};

struct TVariantaPadu
{
    const char* nazev;
    bool pm;              // the collection point's program folder, else a precinct's folder
    bool dvePrejmenovani; // the way of file systems that cannot swap two folders in one step
};

class PadTest : public TInstalatorTest, public ::testing::WithParamInterface<TVariantaPadu>
{
protected:
    void TearDown() override
    {
        NastavHlidaceOperaci({});
        NastavVymenuDvemaPrejmenovanimi(false);
    }

    static QString Rozdil(const std::map<QString, QByteArray>& a, const std::map<QString, QByteArray>& b)
    {
        QStringList r;
        for (const auto& [jmeno, obsah] : a) {
            const auto it = b.find(jmeno);
            if (it == b.end())
                r << "-" + jmeno;
            else if (it->second != obsah)
                r << "~" + jmeno;
        }
        for (const auto& [jmeno, obsah] : b) {
            if (!a.count(jmeno))
                r << "+" + jmeno;
        }
        return r.join(' ');
    }

    static QStringList Skryte(const QString& slozka)
    {
        return QDir(slozka)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            .filter(QRegularExpression("^\\."));
    }

    void Zalohuj()
    {
        for (const QString& s : {QStringLiteral("koren"), QStringLiteral("domov")})
            KopirujStrom(tmp.path() + "/" + s, tmp.path() + "/zaloha-" + s);
    }

    void Obnov()
    {
        for (const QString& s : {QStringLiteral("koren"), QStringLiteral("domov")}) {
            ASSERT_TRUE(QDir(tmp.path() + "/" + s).removeRecursively());
            KopirujStrom(tmp.path() + "/zaloha-" + s, tmp.path() + "/" + s);
        }
    }

    // Whether the file system of the test swaps two folders in one step (never on Windows); where it cannot, every
    // replacement takes the two-rename way.
    bool VymenaJednimKrokem()
    {
        const QString a = tmp.path() + "/vymena-a", b = tmp.path() + "/vymena-b";
        EXPECT_TRUE(QDir().mkdir(a) && QDir().mkdir(b));
        const bool jednim = trvanlivost::VymenJmena(a, b) == 0;
        EXPECT_TRUE(QDir().rmdir(a) && QDir().rmdir(b));
        return jednim;
    }

    int Reinstaluj()
    {
        if (GetParam().pm)
            return Davka({"--stanice", "7", "--instaluje", "Jan"}, "TAJNE\nheslo123\n");
        return Davka({"--obec", "529303", "--okrsek", "1"});
    }
};

TEST_P(PadTest, AfterAStopAtAnyStepTheOldOrTheNewInstallationIsComplete)
{
    const bool pm = GetParam().pm;
    NastavVymenuDvemaPrejmenovanimi(GetParam().dvePrejmenovani);
    const bool dvaKroky = GetParam().dvePrejmenovani || !VymenaJednimKrokem();
    Sada(pm ? PopisPm() : PopisTestu());
    const QString program = koren + (pm ? "Velorpm.K1/" : "Velorin.K1/");
    const QString cil = pm ? program : program + "Data/00001.05/";
    const QString druhy = program + "Data/00002.05/";
    // The old installation, with work of its own.
    if (pm) {
        ASSERT_EQ(Reinstaluj(), KodHotovo) << Hlaseni().toStdString();
        ZapisBajty(program + "Data/prevzato.dat", "prevzata data");
    } else {
        ASSERT_EQ(Davka({"--obec", "529303", "--okrsek", "2"}), KodHotovo) << Hlaseni().toStdString();
        ASSERT_EQ(Reinstaluj(), KodHotovo) << Hlaseni().toStdString();
        ZapisBajty(cil + "OS529303.00001", "data komise");
        ZapisBajty(druhy + "OS529303.00002", "data druhe komise");
    }
    const auto stary = StavSlozky(cil);
    const auto druhyStav = StavSlozky(druhy);
    Zalohuj();

    // The reinstallation run whole, counting its changes on the disk and noting what the target folders (and the
    // old one under its hidden name) show before each.
    std::vector<QByteArray> pohled;
    NastavHlidaceOperaci([&] {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& slozka : {cil, StaraSlozka(cil), druhy}) {
            for (const auto& [jmeno, obsah] : StavSlozky(slozka)) {
                h.addData(jmeno.toUtf8() + '\0');
                h.addData(QCryptographicHash::hash(obsah, QCryptographicHash::Sha256));
            }
            h.addData("|");
        }
        pohled.push_back(h.result());
    });
    ASSERT_EQ(Reinstaluj(), KodHotovo) << Hlaseni().toStdString();
    NastavHlidaceOperaci({});
    const int operaci = int(pohled.size());
    const auto novy = StavSlozky(cil);
    ASSERT_NE(stary, novy);
    ASSERT_GT(operaci, 20);
    const std::vector<int> kroky = KrokyPadu(pohled);
    ASSERT_FALSE(kroky.empty());
    EXPECT_EQ(kroky.front(), 1);
    EXPECT_EQ(kroky.back(), operaci);

    int staryVidet = 0, novyVidet = 0;
    for (const int n : kroky) {
        SCOPED_TRACE("stop before change " + std::to_string(n) + " of " + std::to_string(operaci));
        Obnov();
        int citac = 0;
        NastavHlidaceOperaci([&] {
            if (++citac == n)
                throw TPad{};
        });
        bool zastaveno = false;
        try {
            Reinstaluj();
        } catch (const TPad&) {
            zastaveno = true;
        }
        NastavHlidaceOperaci({});
        EXPECT_TRUE(zastaveno);

        // Between the two renames of a file system that cannot swap, the old folder waits complete under its
        // hidden name for the next run to bring it back.
        const bool mezi = dvaKroky && !QFileInfo::exists(cil);
        const auto ted = StavSlozky(mezi ? StaraSlozka(cil) : cil);
        if (ted == stary) {
            ++staryVidet;
        } else if (ted == novy) {
            ++novyVidet;
        } else {
            ADD_FAILURE() << "neither old nor new; against the old: " << Rozdil(stary, ted).toStdString()
                          << "; against the new: " << Rozdil(novy, ted).toStdString();
        }
        if (!pm) {
            EXPECT_EQ(StavSlozky(druhy), druhyStav);
        }

        // The next run finishes the installation and leaves nothing of the interrupted one.
        ASSERT_EQ(Reinstaluj(), KodHotovo) << Hlaseni().toStdString();
        EXPECT_EQ(StavSlozky(cil), novy) << Rozdil(novy, StavSlozky(cil)).toStdString();
        if (!pm) {
            EXPECT_EQ(StavSlozky(druhy), druhyStav);
        }
        EXPECT_EQ(Skryte(koren), QStringList());
        EXPECT_EQ(Skryte(program + "Data"), QStringList());
        EXPECT_EQ(QDir(koren).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter("temp"), QStringList());
    }
    // Both sides of the replacement were reached.
    EXPECT_GT(staryVidet, 0);
    EXPECT_GT(novyVidet, 0);
}

// A replacement stopped between its two renames in the first round is finished by the next run even when that
// run installs the second round: the folder with the commission's data returns to its place, nothing hidden stays.
TEST_F(TInstalatorTest, AReplacementInterruptedInTheFirstRoundIsRecoveredInTheSecond)
{
    struct Pripad
    {
        const char* popis;
        bool pm;
    };
    for (const Pripad& p : {Pripad{"precinct folder", false}, Pripad{"collection point's program folder", true}}) {
        SCOPED_TRACE(p.popis);
        // Each case with a kit and a root of its own, and no installation known to the home.
        sada = tmp.path() + (p.pm ? "/sada-pm/" : "/sada-okrsek/");
        koren = tmp.path() + (p.pm ? "/koren-pm/" : "/koren-okrsek/");
        QDir(domov + ".local").removeRecursively();
        platforma.ted = QDateTime(QDate(2025, 1, 15), QTime(10, 0));
        Sada(p.pm ? PopisPm() : PopisTestu());
        const auto instaluj = [&] {
            return p.pm ? Davka({"--stanice", "7", "--instaluje", "Jan"}, "TAJNE\nheslo123\n")
                        : Davka({"--obec", "529303", "--okrsek", "1"});
        };
        ASSERT_EQ(instaluj(), KodHotovo) << Hlaseni().toStdString();
        const QString cil = p.pm ? koren + "Velorpm.K1" : koren + "Velorin.K1/Data/00001.05";
        ZapisBajty(cil + "/data-komise.dat", "data komise");
        const auto stav = StavSlozky(cil);
        // The state the two renames leave between them: the old folder under its hidden name, the new one
        // complete beside it.
        ASSERT_TRUE(QDir().rename(cil, StaraSlozka(cil)));
        ZapisBajty(NovaSlozka(cil) + "/STANICE.RCD", "nova");

        platforma.ted = QDateTime(QDate(2025, 2, 5), QTime(10, 0)); // the second round
        ASSERT_EQ(instaluj(), KodHotovo) << Hlaseni().toStdString();
        EXPECT_EQ(StavSlozky(cil), stav);
        EXPECT_FALSE(QFileInfo::exists(StaraSlozka(cil)));
        EXPECT_FALSE(QFileInfo::exists(NovaSlozka(cil)));
        EXPECT_TRUE(
            QFileInfo::exists(koren + (p.pm ? "Velorpm.K2/STANICE.RCD" : "Velorin.K2/Data/00001.05/STANICE.RCD")));
    }
}

INSTANTIATE_TEST_SUITE_P(Reinstalace, PadTest,
                         ::testing::Values(TVariantaPadu{"Okrsek", false, false},
                                           TVariantaPadu{"OkrsekDvePrejmenovani", false, true},
                                           TVariantaPadu{"PrebiraciMisto", true, false},
                                           TVariantaPadu{"PrebiraciMistoDvePrejmenovani", true, true}),
                         [](const auto& info) { return std::string(info.param.nazev); });

} // namespace
