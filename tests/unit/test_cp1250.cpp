#include "TestPomoc.h"

#include "common/Cp1250.h"

using namespace velorin;
using namespace velorin::test;

TEST(Cp1250, AllCzechLettersRoundTripWithTheirCodePageBytes)
{
    const QString text = S("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    const QByteArray bytes = DoCp1250(text);
    const QByteArray expected("\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF3\xF8\x9A\x9D\xFA\xF9\xFD\x9E"
                              "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8\x8A\x8D\xDA\xD9\xDD\x8E");
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(ZCp1250(bytes), text);
}

TEST(Cp1250, EveryByteDecodesAndEncodesBackToItself)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(DoCp1250(ZCp1250(all)), all);
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // ø and ŋ are not in the code page; a character outside the basic plane is one character, too.
    EXPECT_EQ(DoCp1250(S("aøb中ŋ😀c")), QByteArray("a?b???c"));
    EXPECT_EQ(DoCp1250(S("€„“–")), QByteArray("\x80\x84\x93\x96"));
}

TEST(ShortString, CutsToCapacityAndZeroesTheRest)
{
    ShortString<5> s;
    s.buf.fill('x');
    s.setText(S("Příliš dlouhé"));
    EXPECT_EQ(s.buf[0], 5);
    EXPECT_EQ(s.text(), S("Příli"));
    s.setText(S("ab"));
    EXPECT_EQ(s.buf[0], 2);
    EXPECT_EQ(s.buf[3], 0);
    EXPECT_EQ(s.buf[5], 0);
}

TEST(ShortString, OnlyTheBytesWithinTheLengthAreSignificant)
{
    ShortString<4> a, b;
    a.setText(S("AB"));
    b.setText(S("AB"));
    b.buf[3] = 'Z'; // a byte behind the length
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b.text(), S("AB"));
    b.buf[0] = 200; // a length byte beyond the capacity is read as the capacity
    EXPECT_EQ(b.length(), 4);
}
