#pragma once
// Fixed-size record types of the record files and their byte layout.
//
// Each record lists its fields once, in declaration order, through `pole(record, visitor)`. The layout follows
// the rules of the record files: fields in order, each number aligned to its own size from the record start,
// the record size rounded up to the largest alignment; all numbers little-endian. Reading, writing, the JSON
// dump and the layout test all walk that one list, so a field cannot be laid out in two different ways.

#include "Cp1250.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace velorin {

using Word = std::uint16_t; // 16-bit unsigned
using Bajty51 = std::array<std::uint8_t, 51>;

namespace rozlozeni {

template <class T> struct Typ;
template <int N> struct Typ<ShortString<N>>
{
    static constexpr int velikost = N + 1, zarovnani = 1;
};
template <> struct Typ<std::int32_t>
{
    static constexpr int velikost = 4, zarovnani = 4;
};
template <> struct Typ<Word>
{
    static constexpr int velikost = 2, zarovnani = 2;
};
template <> struct Typ<double>
{
    static constexpr int velikost = 8, zarovnani = 8;
};
template <> struct Typ<std::uint8_t>
{
    static constexpr int velikost = 1, zarovnani = 1;
};
template <class E, std::size_t K> struct Typ<std::array<E, K>>
{
    static constexpr int velikost = int(K) * Typ<E>::velikost, zarovnani = Typ<E>::zarovnani;
};

// Walks the fields and hands out their offsets.
struct Pozice
{
    int konec = 0;
    int maxZarovnani = 1;
    template <class F> int dalsi()
    {
        constexpr int z = Typ<F>::zarovnani;
        const int p = (konec + z - 1) / z * z;
        konec = p + Typ<F>::velikost;
        maxZarovnani = std::max(maxZarovnani, z);
        return p;
    }
    int velikostZaznamu() const { return (konec + maxZarovnani - 1) / maxZarovnani * maxZarovnani; }
};

template <int N> void zapis(char* kam, const ShortString<N>& s)
{
    std::memcpy(kam, s.buf.data(), s.buf.size());
}
inline void zapis(char* kam, std::int32_t v)
{
    qToLittleEndian(v, kam);
}
inline void zapis(char* kam, Word v)
{
    qToLittleEndian(v, kam);
}
inline void zapis(char* kam, std::uint8_t v)
{
    *kam = char(v);
}
inline void zapis(char* kam, double v)
{
    qToLittleEndian(std::bit_cast<std::uint64_t>(v), kam);
}
template <class E, std::size_t K> void zapis(char* kam, const std::array<E, K>& a)
{
    for (std::size_t i = 0; i < K; ++i)
        zapis(kam + i * Typ<E>::velikost, a[i]);
}

template <int N> void cti(const char* odkud, ShortString<N>& s)
{
    std::memcpy(s.buf.data(), odkud, s.buf.size());
}
inline void cti(const char* odkud, std::int32_t& v)
{
    v = qFromLittleEndian<std::int32_t>(odkud);
}
inline void cti(const char* odkud, Word& v)
{
    v = qFromLittleEndian<Word>(odkud);
}
inline void cti(const char* odkud, std::uint8_t& v)
{
    v = std::uint8_t(*odkud);
}
inline void cti(const char* odkud, double& v)
{
    v = std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(odkud));
}
template <class E, std::size_t K> void cti(const char* odkud, std::array<E, K>& a)
{
    for (std::size_t i = 0; i < K; ++i)
        cti(odkud + i * Typ<E>::velikost, a[i]);
}

struct PolePopis
{
    const char* jmeno;
    int pozice;
    int velikost;
};

} // namespace rozlozeni

// STANICE.RCD: the station record of one installation.
struct TStanice
{
    static constexpr int Velikost = 276;
    ShortString<2> CisloStanice;
    ShortString<3> CisloPM;
    ShortString<40> Nazev;
    ShortString<6> Obec;
    std::int32_t Okrsek = 0;
    ShortString<4> Okres;
    ShortString<20> NazevOkresu;
    ShortString<1> Kolo;
    ShortString<2> Obvod;
    ShortString<20> NazevObvodu;
    ShortString<2> Obvod2;
    ShortString<20> NazevObvodu2;
    ShortString<32> MD5Prog;
    ShortString<32> MD5Pristupy;
    ShortString<10> Rezerva1;
    Bajty51 Rezerva2{};
    ShortString<3> PismoCE;
    ShortString<2> VerzeWindows;
    ShortString<1> Exportovano;

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("CisloStanice", r.CisloStanice), v("CisloPM", r.CisloPM), v("Nazev", r.Nazev), v("Obec", r.Obec);
        v("Okrsek", r.Okrsek), v("Okres", r.Okres), v("NazevOkresu", r.NazevOkresu), v("Kolo", r.Kolo);
        v("Obvod", r.Obvod), v("NazevObvodu", r.NazevObvodu), v("Obvod2", r.Obvod2);
        v("NazevObvodu2", r.NazevObvodu2), v("MD5Prog", r.MD5Prog), v("MD5Pristupy", r.MD5Pristupy);
        v("Rezerva1", r.Rezerva1), v("Rezerva2", r.Rezerva2), v("PismoCE", r.PismoCE);
        v("VerzeWindows", r.VerzeWindows), v("Exportovano", r.Exportovano);
    }
};

// OKRSKY.RCD: one municipality in one Senate district with up to ten precinct ranges.
struct TOkrsky
{
    static constexpr int Velikost = 197;
    ShortString<6> Obec;
    ShortString<40> NazevObce;
    ShortString<2> Obvod;
    std::array<ShortString<5>, 10> MinOkrsek{};
    std::array<ShortString<5>, 10> MaxOkrsek{};
    ShortString<4> Okres;
    ShortString<20> NazevOkresu;

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("Obec", r.Obec), v("NazevObce", r.NazevObce), v("Obvod", r.Obvod), v("MinOkrsek", r.MinOkrsek);
        v("MaxOkrsek", r.MaxOkrsek), v("Okres", r.Okres), v("NazevOkresu", r.NazevOkresu);
    }
};

// OBVODY.RCD: a Senate district of the station and its number of candidates.
struct TObvody
{
    static constexpr int Velikost = 27;
    ShortString<2> Obvod;
    ShortString<20> NazevObvodu;
    ShortString<2> PocetKandidatu;

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("Obvod", r.Obvod), v("NazevObvodu", r.NazevObvodu), v("PocetKandidatu", r.PocetKandidatu);
    }
};

// KANDIDAT.RCD: one candidate.
struct TKandidat
{
    static constexpr int Velikost = 88;
    ShortString<2> Obvod;
    ShortString<2> CisloKandidata;
    ShortString<40> Jmeno;
    ShortString<40> Prijmeni;

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("Obvod", r.Obvod), v("CisloKandidata", r.CisloKandidata), v("Jmeno", r.Jmeno), v("Prijmeni", r.Prijmeni);
    }
};

// SERVOK.RCD: voters on the list of one precinct.
struct TServok
{
    static constexpr int Velikost = 16;
    ShortString<6> Obec;
    std::int32_t Okrsek = 0;
    std::int32_t VolSeznam = 0;

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("Obec", r.Obec), v("Okrsek", r.Okrsek), v("VolSeznam", r.VolSeznam);
    }
};

// CISCHYB.RCD: one entry of the error catalogue.
struct TChybaInfo
{
    static constexpr int Velikost = 72;
    std::int32_t Chyba = 0;
    ShortString<1> TypChyby;
    ShortString<62> ZkrText;

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("Chyba", r.Chyba), v("TypChyby", r.TypChyby), v("ZkrText", r.ZkrText);
    }
};

// CISAKCE.RCD: one action code of the activity log.
struct TAkce
{
    static constexpr int Velikost = 34;
    ShortString<2> Akce;
    ShortString<30> NazevAkce;

    template <class R, class V> static void pole(R& r, V&& v) { v("Akce", r.Akce), v("NazevAkce", r.NazevAkce); }
};

// A precinct key in memory: municipality and precinct number.
struct TIdentOkrsku
{
    static constexpr int Velikost = 12;
    ShortString<6> Obec;
    std::int32_t Okrsek = 0;

    template <class R, class V> static void pole(R& r, V&& v) { v("Obec", r.Obec), v("Okrsek", r.Okrsek); }
};

// HLASO.RCD: section I of the record and the commission data of section III.
struct THlaso
{
    static constexpr int Velikost = 1194;
    ShortString<10> DatumVoleb;
    ShortString<5> Zahajeno1;
    ShortString<5> Ukonceno1;
    ShortString<5> Zahajeno2;
    ShortString<5> Ukonceno2;
    ShortString<1> Odroceno;
    ShortString<23> OdrocenoDne;
    ShortString<2> OdrocenoHod;
    ShortString<2> OdrocenoMin;
    ShortString<200> DuvodOdroceni;
    ShortString<1> Prodlouzeno;
    ShortString<23> ProdlouzenoDne;
    ShortString<2> ProdlouzenoHod;
    ShortString<2> ProdlouzenoMin;
    ShortString<200> DuvodProdlouzeni;
    ShortString<1> Preruseno;
    ShortString<23> PrerusenoDne;
    ShortString<5> PrerusenoOd;
    ShortString<5> PrerusenoDo;
    ShortString<200> DuvodPreruseni;
    ShortString<1> Stiznosti;
    ShortString<2> StiznostiListu;
    ShortString<1> Schranka;
    ShortString<2> Rezerva;
    ShortString<2> ClenuCelkem;
    ShortString<2> ClenuPritomno;
    ShortString<200> Ostatni;
    ShortString<200> PoverenaOsoba;
    ShortString<35> Zapisovatel;

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("DatumVoleb", r.DatumVoleb), v("Zahajeno1", r.Zahajeno1), v("Ukonceno1", r.Ukonceno1);
        v("Zahajeno2", r.Zahajeno2), v("Ukonceno2", r.Ukonceno2), v("Odroceno", r.Odroceno);
        v("OdrocenoDne", r.OdrocenoDne), v("OdrocenoHod", r.OdrocenoHod), v("OdrocenoMin", r.OdrocenoMin);
        v("DuvodOdroceni", r.DuvodOdroceni), v("Prodlouzeno", r.Prodlouzeno), v("ProdlouzenoDne", r.ProdlouzenoDne);
        v("ProdlouzenoHod", r.ProdlouzenoHod), v("ProdlouzenoMin", r.ProdlouzenoMin);
        v("DuvodProdlouzeni", r.DuvodProdlouzeni), v("Preruseno", r.Preruseno), v("PrerusenoDne", r.PrerusenoDne);
        v("PrerusenoOd", r.PrerusenoOd), v("PrerusenoDo", r.PrerusenoDo), v("DuvodPreruseni", r.DuvodPreruseni);
        v("Stiznosti", r.Stiznosti), v("StiznostiListu", r.StiznostiListu), v("Schranka", r.Schranka);
        v("Rezerva", r.Rezerva), v("ClenuCelkem", r.ClenuCelkem), v("ClenuPritomno", r.ClenuPritomno);
        v("Ostatni", r.Ostatni), v("PoverenaOsoba", r.PoverenaOsoba), v("Zapisovatel", r.Zapisovatel);
    }
};

// KOMISE.RCD: the name of one commission member.
struct TKomise
{
    static constexpr int Velikost = 51;
    ShortString<50> clen;

    template <class R, class V> static void pole(R& r, V&& v) { v("clen", r.clen); }
};

// The counts of section II with the state of their checks; kept in the precinct archive as one text line.
struct TDataT5
{
    static constexpr int Velikost = 312;
    Word TypVety = 0;
    Word Oprava = 0;
    Word ChybaDat = 0;
    std::int32_t Obec = 0;
    std::int32_t Okrsek = 0;
    Word KC1 = 0;
    Word Obvod = 0;
    Word Kolo = 0;
    std::int32_t ZapsOsoby = 0;
    Word VydObalky = 0;
    Word OdevzdObalky = 0;
    Word PlatneHlasy = 0;
    std::int32_t KC2 = 0;
    std::array<Word, 22> Hlasy{};
    std::int32_t KC3 = 0;
    std::int32_t KC4 = 0;
    Word PoslKand = 0;
    std::int32_t KontrSoucet = 0;
    ShortString<50> SeznamChyb;
    ShortString<8> Datum;
    ShortString<6> Cas;
    double Rezerva = 0;
    Word Puvod = 0;
    Word VerzeWindows = 0;
    ShortString<1> PmZnak;
    Word PmCislo1 = 0;
    ShortString<15> PmJmeno1;
    ShortString<8> PmDatum1;
    ShortString<6> PmCas1;
    double PmHodnota1 = 0;
    Word PmCislo2 = 0;
    ShortString<15> PmJmeno2;
    ShortString<8> PmDatum2;
    ShortString<6> PmCas2;
    double PmHodnota2 = 0;
    std::int32_t Nahodne = 0;
    std::int32_t PmCislo3 = 0;
    std::int32_t PmCislo4 = 0;
    double KontrSoucet2 = 0;
    double PmHodnota3 = 0;
    double PmHodnota4 = 0;

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("TypVety", r.TypVety), v("Oprava", r.Oprava), v("ChybaDat", r.ChybaDat), v("Obec", r.Obec);
        v("Okrsek", r.Okrsek), v("KC1", r.KC1), v("Obvod", r.Obvod), v("Kolo", r.Kolo), v("ZapsOsoby", r.ZapsOsoby);
        v("VydObalky", r.VydObalky), v("OdevzdObalky", r.OdevzdObalky), v("PlatneHlasy", r.PlatneHlasy);
        v("KC2", r.KC2), v("Hlasy", r.Hlasy), v("KC3", r.KC3), v("KC4", r.KC4), v("PoslKand", r.PoslKand);
        v("KontrSoucet", r.KontrSoucet), v("SeznamChyb", r.SeznamChyb), v("Datum", r.Datum), v("Cas", r.Cas);
        v("Rezerva", r.Rezerva), v("Puvod", r.Puvod), v("VerzeWindows", r.VerzeWindows), v("PmZnak", r.PmZnak);
        v("PmCislo1", r.PmCislo1), v("PmJmeno1", r.PmJmeno1), v("PmDatum1", r.PmDatum1), v("PmCas1", r.PmCas1);
        v("PmHodnota1", r.PmHodnota1), v("PmCislo2", r.PmCislo2), v("PmJmeno2", r.PmJmeno2);
        v("PmDatum2", r.PmDatum2), v("PmCas2", r.PmCas2), v("PmHodnota2", r.PmHodnota2), v("Nahodne", r.Nahodne);
        v("PmCislo3", r.PmCislo3), v("PmCislo4", r.PmCislo4), v("KontrSoucet2", r.KontrSoucet2);
        v("PmHodnota3", r.PmHodnota3), v("PmHodnota4", r.PmHodnota4);
    }
};

// Field names, offsets and sizes of a record type, in declaration order.
template <class T> std::vector<rozlozeni::PolePopis> RozlozeniZaznamu(int* velikostZaznamu = nullptr)
{
    std::vector<rozlozeni::PolePopis> out;
    rozlozeni::Pozice p;
    T r{};
    T::pole(r, [&](const char* jmeno, auto& f) {
        using F = std::remove_cvref_t<decltype(f)>;
        out.push_back({jmeno, p.template dalsi<F>(), rozlozeni::Typ<F>::velikost});
    });
    if (velikostZaznamu)
        *velikostZaznamu = p.velikostZaznamu();
    return out;
}

// Writes the fields of a record over `zaklad` (the record as read, or zeros for a new one); the padding bytes
// and the bytes behind short strings keep what `zaklad` held.
template <class T> QByteArray ZaznamNaBajty(const T& r, QByteArray zaklad = QByteArray())
{
    zaklad.resize(T::Velikost, '\0');
    rozlozeni::Pozice p;
    char* buf = zaklad.data();
    T::pole(r, [&](const char*, const auto& f) {
        using F = std::remove_cvref_t<decltype(f)>;
        rozlozeni::zapis(buf + p.template dalsi<F>(), f);
    });
    return zaklad;
}

// Reads one record from T::Velikost bytes.
template <class T> T ZaznamZBajtu(const char* data)
{
    T r{};
    rozlozeni::Pozice p;
    T::pole(r, [&](const char*, auto& f) {
        using F = std::remove_cvref_t<decltype(f)>;
        rozlozeni::cti(data + p.template dalsi<F>(), f);
    });
    return r;
}

} // namespace velorin
