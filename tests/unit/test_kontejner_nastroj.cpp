// velorin-nastroj kontejner-zapis / kontejner-cti as a process: keys named by their settings, exit status.

#include "TestPomoc.h"

#include "common/Kontejner.h"

using namespace velorin;
using namespace velorin::test;

namespace {

// Runs the command-line tool as a separate process and judges it by its exit status, its error
// text and the files it leaves behind. The fixture writes a settings file into a temporary folder
// before each test, and Spust hands its path to every run, so the tests name keys by setting and
// do not pass the key text. The library calls use the constant below directly, which ties the
// tool's results to those of the library.
const QString kKlicSeznamu = QStringLiteral("Lst7#kQ2!mZ9@pW4");

class NastrojKontejner : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    // Must stay declared after tmp, because members are initialised in declaration order and this
    // one reads tmp.path().
    QString dir = tmp.path() + '/';

    void SetUp() override
    {
        // KlicSadyOkrsku gets only six characters and KlicSadyPM is absent; the failure cases
        // below depend on both.
        ZapisBajty(dir + "nastaveni.ini", "[Nastaveni]\nKlicSeznamu=" + kKlicSeznamu.toLatin1() +
                                              "\nKlicArchivu=Arc5%hT8&nB1*vX6\nKlicSadyOkrsku=kratky\n");
    }

    Beh Spust(const QStringList& argumenty) { return SpustProgram(VELORIN_NASTROJ, argumenty, dir + "nastaveni.ini"); }
};

} // namespace

TEST_F(NastrojKontejner, WritesAndReadsAContainerWithTheNamedKey)
{
    const QByteArray payload = DoCp1250(S("529303    7NN 529303   12AA ; Příklad"));
    ZapisBajty(dir + "payload", payload);
    Beh v = Spust({"kontejner-zapis", dir + "payload", dir + "Seznam.T", "--klic", "KlicSeznamu"});
    ASSERT_EQ(v.kod, 0) << v.chyby.toStdString();
    // Read back through the library, so an error shared by both tool commands cannot cancel itself
    // out.
    EXPECT_EQ(CtiKontejner(dir + "Seznam.T", kKlicSeznamu, dir), payload);

    // Here the option stands before the paths, above it stood after them; both orders must work.
    v = Spust({"kontejner-cti", "--klic", "KlicSeznamu", dir + "Seznam.T", dir + "zpet"});
    ASSERT_EQ(v.kod, 0) << v.chyby.toStdString();
    EXPECT_EQ(Obsah(dir + "zpet"), payload);
    EXPECT_EQ(QDir(dir).entryList({"data.*"}), QStringList{});
}

TEST_F(NastrojKontejner, FailuresExitWithTwoAndACzechMessageAndWriteNothing)
{
    ZapisBajty(dir + "payload", "obsah");
    // A valid container, so that the first case can fail only because of the other key.
    ZapisKontejner("obsah", dir + "Seznam.T", kKlicSeznamu, dir);
    struct Pripad
    {
        QStringList argumenty;
        const char* zprava;
    };
    const Pripad pripady[] = {
        {{"kontejner-cti", dir + "Seznam.T", dir + "vystup", "--klic", "KlicArchivu"}, "chybný klíč"},
        {{"kontejner-cti", dir + "Seznam.T", dir + "vystup", "--klic", "KlicSadyPM"}, "KlicSadyPM"},
        {{"kontejner-zapis", dir + "payload", dir + "vystup", "--klic", "KlicSadyOkrsku"}, "16"},
        {{"kontejner-zapis", dir + "payload", dir + "vystup", "--klic", "Heslo"}, "Neznámý klíč „Heslo“"},
        {{"kontejner-zapis", dir + "chybi", dir + "vystup", "--klic", "KlicSeznamu"}, "chybi"},
        {{"kontejner-zapis", dir + "payload", "--klic", "KlicSeznamu"}, "Použití"},
    };
    for (const Pripad& p : pripady) {
        const Beh v = Spust(p.argumenty);
        EXPECT_EQ(v.kod, 2) << p.argumenty.join(' ').toStdString();
        EXPECT_TRUE(v.chyby.contains(S(p.zprava))) << v.chyby.toStdString();
        // All cases share this output name, so a file left by one would also fail the cases after
        // it.
        EXPECT_FALSE(QFileInfo::exists(dir + "vystup")) << p.argumenty.join(' ').toStdString();
    }
}

TEST_F(NastrojKontejner, LeavesTheUsersOwnDataCompAndDataTempAlone)
{
    // Files of the user that happen to bear the names of the container's work files, beside the output.
    ZapisBajty(dir + "data.comp", "komprese uživatele");
    ZapisBajty(dir + "data.temp", "poznámky uživatele");
    ZapisBajty(dir + "payload", "obsah");
    Beh v = Spust({"kontejner-zapis", dir + "payload", dir + "Seznam.T", "--klic", "KlicSeznamu"});
    ASSERT_EQ(v.kod, 0) << v.chyby.toStdString();
    v = Spust({"kontejner-cti", dir + "Seznam.T", dir + "zpet", "--klic", "KlicSeznamu"});
    ASSERT_EQ(v.kod, 0) << v.chyby.toStdString();
    // Both directions have run by now, so work files written over the user's files by either would
    // show below.
    EXPECT_EQ(Obsah(dir + "zpet"), "obsah");
    EXPECT_EQ(Obsah(dir + "data.comp"), "komprese uživatele");
    EXPECT_EQ(Obsah(dir + "data.temp"), "poznámky uživatele");
}
