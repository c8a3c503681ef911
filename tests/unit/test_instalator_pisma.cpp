// Fonts as the installer finds them: on Linux the metric twins of Courier New and Arial stand in for them; the
// Windows build never substitutes ("Courier New" and "Courier New CE" count only as found), and the message about a
// missing Courier New tells each system's user what to do.

#include "platform/Pisma.h"

#include "Pomucky.h"

#include <QFont>

#include <gtest/gtest.h>

using namespace velorin;
using velorin::test::S;

namespace {

TEST(Pisma, SubstitutesOnlyWhereTheSystemLacksTheFonts)
{
    NastavNahradniPisma();
#ifdef Q_OS_WIN
    const char* mono = "";
    const char* sans = "";
#else
    const char* mono = "Liberation Mono";
    const char* sans = "Liberation Sans";
#endif
    EXPECT_EQ(NahradniPismo("Courier New"), mono);
    EXPECT_EQ(NahradniPismo("courier new"), mono);
    EXPECT_EQ(NahradniPismo("Arial"), sans);
    EXPECT_EQ(NahradniPismo("Courier New CE"), "");
    // The font database keeps the substitutes in lower case.
    EXPECT_EQ(QFont::substitutes("Courier New"), mono[0] ? QStringList{QString(mono).toLower()} : QStringList{});
    EXPECT_EQ(QFont::substitutes("Arial"), sans[0] ? QStringList{QString(sans).toLower()} : QStringList{});
    // Nothing stands in for the CE variant: the station's suffix stays empty unless the font is really there.
    EXPECT_TRUE(QFont::substitutes("Courier New CE").isEmpty());
}

TEST(Pisma, TheMissingFontMessageSaysWhatThisSystemsUserCanDo)
{
    const QString rada = RadaChybejicihoPisma();
#ifdef Q_OS_WIN
    EXPECT_FALSE(rada.contains("apt")) << rada.toStdString();
    EXPECT_TRUE(rada.contains(S("součástí systému Windows")) || rada.contains(S("patří k systému Windows")));
    EXPECT_TRUE(rada.contains(S("C:\\Windows\\Fonts")));
    EXPECT_TRUE(rada.contains(S("správce počítače")));
#else
    EXPECT_EQ(rada, S("Nainstalujte písma Liberation: balíček fonts-liberation2 (apt install fonts-liberation2)"));
#endif
}

} // namespace
