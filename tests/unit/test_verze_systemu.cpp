// The Windows version code: the mapping of every version, and the code of the system the test runs on.

#include "TestPomoc.h"

#include "platform/VerzeSystemu.h"

using namespace velorin;

TEST(VerzeSystemu, EveryWindowsVersionHasItsCode)
{
    struct Pripad
    {
        TVerzeWindows verze;
        const char* kod;
    };
    const Pripad pripady[] = {
        {{4, 0, 1381}, "00"},   {{4, 90, 3000}, "00"},  {{5, 0, 2195}, "08"},   {{5, 1, 2600}, "10"},
        {{5, 2, 3790}, "11"},   {{5, 3, 0}, "00"},      {{6, 0, 6002}, "12"},   {{6, 1, 7601}, "14"},
        {{6, 2, 9200}, "16"},   {{6, 3, 9600}, "17"},   {{6, 4, 9841}, "99"},   {{10, 0, 10240}, "18"},
        {{10, 0, 19045}, "18"}, {{10, 0, 21999}, "18"}, {{10, 0, 22000}, "19"}, {{10, 0, 26100}, "19"},
        {{10, 1, 22000}, "99"}, {{11, 0, 22000}, "99"}, {{7, 0, 0}, "99"},
    };
    for (const Pripad& p : pripady) {
        EXPECT_EQ(KodVerzeWindows(p.verze), QString::fromLatin1(p.kod))
            << p.verze.hlavni << '.' << p.verze.vedlejsi << '.' << p.verze.sestaveni;
    }
}

TEST(VerzeSystemu, TheRunningSystemGivesItsCode)
{
#ifdef Q_OS_WIN
    // The test prefix of Wine reports Windows 10 (10.0.19041 or similar); a real Windows 10 gives "18" and
    // Windows 11 "19".
    const QString kod = KodVerzeSystemu();
    EXPECT_TRUE(kod == "18" || kod == "19") << kod.toStdString();
#else
    EXPECT_EQ(KodVerzeSystemu(), "99");
#endif
}
