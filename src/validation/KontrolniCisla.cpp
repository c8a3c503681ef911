/*
 * Computes the control numbers of a record without changing it. The later formulas read the stored
 * results of earlier ones, so a record must be filled in order: KC1 to KC3, then KC4 and PoslKand,
 * then KontrSoucet, and KontrSoucet2 last.
 */
#include "KontrolniCisla.h"

#include "common/Prevody.h"
#include "common/Vyjimky.h"

namespace velorin {

std::int64_t VypoctiKC1(std::int32_t obec, std::int32_t okrsek)
{
    // Widened before multiplying, as a six-digit obec times 100000 exceeds 32 bits. Example: obec
    // 10 and okrsek 3 give 1000003, remainder 4.
    return (std::int64_t(obec) * 100000 + okrsek) % 7;
}

std::int64_t VypoctiKC2(const TDataT5& d)
{
    return std::int64_t(d.Obvod) + d.Kolo + d.ZapsOsoby + d.VydObalky + d.OdevzdObalky + d.PlatneHlasy;
}

std::int64_t VypoctiKC3(const TDataT5& d)
{
    std::int64_t soucet = 0;
    // Index 0 belongs to candidate 1: votes 5, 0, 2 give 1*5 + 2*0 + 3*2 = 11.
    for (std::size_t i = 0; i < d.Hlasy.size(); ++i)
        soucet += std::int64_t(i + 1) * d.Hlasy[i];
    return soucet;
}

std::int64_t VypoctiKC4(const TDataT5& d)
{
    return std::int64_t(d.KC2) + d.KC3;
}

int VypoctiPoslKand(const TDataT5& d)
{
    // Searches from the end, so votes 5, 0, 2, 0 give 3.
    for (int i = int(d.Hlasy.size()); i >= 1; --i) {
        if (d.Hlasy[std::size_t(i - 1)] != 0)
            return i;
    }
    return 0;
}

std::int32_t VypoctiKontrSoucet(const TDataT5& d)
{
    const std::int64_t soucet = std::int64_t(d.TypVety) + d.Oprava + d.ChybaDat + d.Obec + d.Okrsek + d.KC1 + d.KC2 +
                                d.KC3 + d.KC4 + d.PoslKand;
    return std::int32_t(soucet); // modulo 2^32
}

long double VypoctiKontrSoucet2(const TDataT5& d)
{
    // Date, checksum and time are added in 64 bits and cut to 32 before the last two fields join;
    // cutting later would change the result.
    const auto celociselne =
        std::int32_t(std::int64_t(CisloNeboNula(d.Datum.bytes())) + d.KontrSoucet + CisloNeboNula(d.Cas.bytes()));
    return (long double)celociselne + (long double)d.Rezerva + (long double)d.Nahodne;
}

int CisloNeboNula(const QByteArray& text)
{
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return 0; // a text that is not a number counts as 0 in these formulas and comparisons
    }
}

} // namespace velorin
