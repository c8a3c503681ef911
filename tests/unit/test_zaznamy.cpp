/*
 * Pins the binary layout of the fixed-size records that are exchanged as raw files. Field names,
 * offsets and total sizes are first compared with literal tables, then single values are checked
 * byte by byte, and finally whole records go through ZaznamZBajtu and ZaznamNaBajty and back. A
 * short string takes one length byte plus its full capacity, and wider numbers are aligned, which
 * leaves padding bytes between some fields. Moving, resizing or renaming a field therefore needs a
 * matching change in the tables here.
 */
#include "TestPomoc.h"

#include "common/Zaznamy.h"

#include <map>
#include <string>

using namespace velorin;
using namespace velorin::test;

namespace {

using Offsets = std::map<std::string, int>;

template <class T> void ExpectLayout(const Offsets& expected, int expectedSize)
{
    int size = 0;
    const auto layout = RozlozeniZaznamu<T>(&size);
    EXPECT_EQ(size, expectedSize);
    EXPECT_EQ(T::Velikost, expectedSize);
    // Equal counts together with the lookup of each name below catch both a missing and an extra
    // field. The fatal check also keeps a wrong table from producing a flood of follow-up
    // failures.
    ASSERT_EQ(layout.size(), expected.size());
    for (const auto& pole : layout) {
        const auto it = expected.find(pole.jmeno);
        // Must be fatal, because the next line dereferences the iterator.
        ASSERT_NE(it, expected.end()) << pole.jmeno;
        EXPECT_EQ(pole.pozice, it->second) << pole.jmeno;
    }
}

} // namespace

// Offsets as the record-file tables give them.
TEST(RecordLayout, EveryFieldSitsAtItsDocumentedOffset)
{
    // Obec takes 7 bytes from 48, so byte 55 is padding that brings Okrsek to a multiple of 4.
    // Exportovano ends at 273 and the record is rounded up to 276.
    ExpectLayout<TStanice>({{"CisloStanice", 0},
                            {"CisloPM", 3},
                            {"Nazev", 7},
                            {"Obec", 48},
                            {"Okrsek", 56},
                            {"Okres", 60},
                            {"NazevOkresu", 65},
                            {"Kolo", 86},
                            {"Obvod", 88},
                            {"NazevObvodu", 91},
                            {"Obvod2", 112},
                            {"NazevObvodu2", 115},
                            {"MD5Prog", 136},
                            {"MD5Pristupy", 169},
                            {"Rezerva1", 202},
                            {"Rezerva2", 213},
                            {"PismoCE", 264},
                            {"VerzeWindows", 268},
                            {"Exportovano", 271}},
                           276);
    // An array appears once, at its first item: MinOkrsek spans 51 to 111, ten items of 6 bytes.
    // With no wide number in the record, nothing is padded.
    ExpectLayout<TOkrsky>({{"Obec", 0},
                           {"NazevObce", 7},
                           {"Obvod", 48},
                           {"MinOkrsek", 51},
                           {"MaxOkrsek", 111},
                           {"Okres", 171},
                           {"NazevOkresu", 176}},
                          197);
    ExpectLayout<TObvody>({{"Obvod", 0}, {"NazevObvodu", 3}, {"PocetKandidatu", 24}}, 27);
    ExpectLayout<TKandidat>({{"Obvod", 0}, {"CisloKandidata", 3}, {"Jmeno", 6}, {"Prijmeni", 47}}, 88);
    ExpectLayout<TServok>({{"Obec", 0}, {"Okrsek", 8}, {"VolSeznam", 12}}, 16);
    ExpectLayout<TChybaInfo>({{"Chyba", 0}, {"TypChyby", 4}, {"ZkrText", 6}}, 72);
    ExpectLayout<TAkce>({{"Akce", 0}, {"NazevAkce", 3}}, 34);
    ExpectLayout<TIdentOkrsku>({{"Obec", 0}, {"Okrsek", 8}}, 12);
    // Text fields alone, so they follow each other without gaps: Zapisovatel starts at 1158 and
    // its 36 bytes end at 1194.
    ExpectLayout<THlaso>(
        {{"DatumVoleb", 0},       {"Zahajeno1", 11},       {"Ukonceno1", 17},         {"Zahajeno2", 23},
         {"Ukonceno2", 29},       {"Odroceno", 35},        {"OdrocenoDne", 37},       {"OdrocenoHod", 61},
         {"OdrocenoMin", 64},     {"DuvodOdroceni", 67},   {"Prodlouzeno", 268},      {"ProdlouzenoDne", 270},
         {"ProdlouzenoHod", 294}, {"ProdlouzenoMin", 297}, {"DuvodProdlouzeni", 300}, {"Preruseno", 501},
         {"PrerusenoDne", 503},   {"PrerusenoOd", 527},    {"PrerusenoDo", 533},      {"DuvodPreruseni", 539},
         {"Stiznosti", 740},      {"StiznostiListu", 742}, {"Schranka", 745},         {"Rezerva", 747},
         {"ClenuCelkem", 750},    {"ClenuPritomno", 753},  {"Ostatni", 756},          {"PoverenaOsoba", 957},
         {"Zapisovatel", 1158}},
        1194);
    ExpectLayout<TKomise>({{"clen", 0}}, 51);
    // Eight-byte numbers start at multiples of 8, which is why KontrSoucet2 sits at 288 although
    // PmCislo4 starts at 280.
    ExpectLayout<TDataT5>(
        {{"TypVety", 0},       {"Oprava", 2},       {"ChybaDat", 4},     {"Obec", 8},           {"Okrsek", 12},
         {"KC1", 16},          {"Obvod", 18},       {"Kolo", 20},        {"ZapsOsoby", 24},     {"VydObalky", 28},
         {"OdevzdObalky", 30}, {"PlatneHlasy", 32}, {"KC2", 36},         {"Hlasy", 40},         {"KC3", 84},
         {"KC4", 88},          {"PoslKand", 92},    {"KontrSoucet", 96}, {"SeznamChyb", 100},   {"Datum", 151},
         {"Cas", 160},         {"Rezerva", 168},    {"Puvod", 176},      {"VerzeWindows", 178}, {"PmZnak", 180},
         {"PmCislo1", 182},    {"PmJmeno1", 184},   {"PmDatum1", 200},   {"PmCas1", 209},       {"PmHodnota1", 216},
         {"PmCislo2", 224},    {"PmJmeno2", 226},   {"PmDatum2", 242},   {"PmCas2", 251},       {"PmHodnota2", 264},
         {"Nahodne", 272},     {"PmCislo3", 276},   {"PmCislo4", 280},   {"KontrSoucet2", 288}, {"PmHodnota3", 296},
         {"PmHodnota4", 304}},
        312);
}

TEST(RecordLayout, NumbersAreLittleEndianAndArrayItemsFollowEachOther)
{
    TServok s;
    s.Obec.setText(S("529303"));
    // Four different bytes make the order visible: the lowest, 04, must come first. The -2 below
    // is FFFFFFFE in two's complement, stored as FE FF FF FF.
    s.Okrsek = 0x01020304;
    s.VolSeznam = -2;
    const QByteArray b = ZaznamNaBajty(s);
    ASSERT_EQ(b.size(), 16);
    // The length byte and the digits are separate literals because a hex escape would otherwise
    // swallow the digits that follow it.
    EXPECT_EQ(b.mid(0, 7), QByteArray("\x06"
                                      "529303"));
    EXPECT_EQ(b.mid(8, 4), QByteArray("\x04\x03\x02\x01"));
    EXPECT_EQ(b.mid(12, 4), QByteArray("\xFE\xFF\xFF\xFF"));

    TOkrsky o;
    o.MinOkrsek[1].setText(S("12"));
    o.MaxOkrsek[9].setText(S("99999"));
    const QByteArray ob = ZaznamNaBajty(o);
    // Item 1 begins at 51 + 6 = 57. Its length byte and two characters are compared; the unused
    // rest of the item is not.
    EXPECT_EQ(ob.mid(51 + 6, 3), QByteArray("\x02"
                                            "12"));
    // The last item begins at 111 + 54 = 165 and fills its 6 bytes exactly up to Okres at 171.
    EXPECT_EQ(ob.mid(111 + 6 * 9, 6), QByteArray("\x05"
                                                 "99999"));
}

TEST(RecordLayout, ReadingAndWritingBackKeepsEveryByte)
{
    // A station record with noise in every padding byte and behind every short string.
    QByteArray raw(TStanice::Velikost, '\0');
    for (int i = 0; i < raw.size(); ++i)
        raw[i] = char((i * 37 + 11) & 0xFF);
    // The pattern would give 11 here, too long for CisloStanice with its two characters. Other
    // length bytes keep their pattern value, such as 122 for CisloPM at offset 3, and must survive
    // as well.
    raw[0] = 2;
    const TStanice s = ZaznamZBajtu<TStanice>(raw.constData());
    // Given the original bytes as second argument, the writer keeps the padding from them.
    EXPECT_EQ(ZaznamNaBajty(s, raw), raw);
    // Without them the padding becomes zero: byte 55 and bytes 273 to 275. The noise behind the
    // short strings still comes back, since it belongs to the fields.
    EXPECT_EQ(ZaznamNaBajty(s), raw.left(55) + '\0' + raw.mid(56, 217) + QByteArray(3, '\0'));
}

TEST(RecordLayout, HlasoRoundTripKeepsFullLengthTexts)
{
    THlaso h;
    // These texts fill their fields completely: 23 letters in 24 bytes, 200 in 201, 35 in 36. They
    // fit only if each accented letter is stored as a single byte.
    h.OdrocenoDne.setText(QString(23, u'ď'));
    h.DuvodOdroceni.setText(QString(200, u'ž'));
    h.DuvodPreruseni.setText(S("Výpadek proudu"));
    h.Zapisovatel.setText(QString(35, u'Ř'));
    h.Schranka.setText(S("B"));
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // while the record is read.
    const THlaso zpet = ZaznamZBajtu<THlaso>(ZaznamNaBajty(h).constData());
    EXPECT_EQ(zpet.OdrocenoDne.text(), QString(23, u'ď'));
    EXPECT_EQ(zpet.DuvodOdroceni.text(), QString(200, u'ž'));
    EXPECT_EQ(zpet.DuvodPreruseni.text(), S("Výpadek proudu"));
    EXPECT_EQ(zpet.Zapisovatel.text(), QString(35, u'Ř'));
    EXPECT_EQ(zpet.Schranka.text(), S("B"));
    // A field that was never set must read back as empty.
    EXPECT_TRUE(zpet.Odroceno.isEmpty());
}
