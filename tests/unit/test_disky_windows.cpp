// The drive layer with the real Windows calls, on the machine the tests run on (Windows, or Wine with its fixed
// drives C: and Z: and no removable one): the drive of Windows is seen as the fixed disk it is, is never listed
// and never touched, and the texts show a drive's root as Windows writes it.

#include "TestPomoc.h"

#include "platform/DiskyWindows.h"

using namespace velorin;
using namespace velorin::test;

namespace {

TEST(DiskyWindowsSystem, TheDriveOfWindowsIsAFixedDiskThatIsNeverListedNorTouched)
{
    TWinApiDiskuSystem api;
    const QChar system = api.SystemovyDisk();
    ASSERT_TRUE(system >= u'A' && system <= u'Z') << QString(system).toStdString();
    EXPECT_TRUE(api.LogickeDisky() & (quint32(1) << (system.unicode() - u'A')));
    EXPECT_EQ(api.TypDisku(system), TWinApiDisku::TTyp::Pevny);
    qint64 celkem = -1, volno = -1;
    ASSERT_TRUE(api.Velikost(system, celkem, volno));
    EXPECT_GT(celkem, 0);
    EXPECT_GE(volno, 0);
    EXPECT_LE(volno, celkem);
    EXPECT_TRUE(api.InfoSvazku(system));
    EXPECT_EQ(api.TypDisku(u'!'), TWinApiDisku::TTyp::BezKorene);

    const QString pozice = QString(system) + u':';
    for (const TZarExp& z : SystemoveDisky().VymenneDisky()) {
        EXPECT_NE(z.Pozice, pozice);
        EXPECT_TRUE(z.Pozice.size() == 2 && z.Pozice[1] == u':') << z.Pozice.toStdString();
    }
    NastavDisky(nullptr);
    EXPECT_FALSE(SeznamVymennychDisku().contains(pozice));
    EXPECT_FALSE(BezpecneVysun(pozice));
    EXPECT_FALSE(SystemoveDisky().IdSvazku(pozice));
}

TEST(DiskyWindowsSystem, RootOfADriveAsTheTextsShowIt)
{
    EXPECT_EQ(KorenDisku("E:"), "E:/");
    EXPECT_EQ(KorenDiskuProUzivatele("E:"), "E:\\");
    EXPECT_EQ(SystemoveDisky().PoziceZeZadani("e"), "E:");
}

} // namespace
