#pragma once
// Helpers shared by the validation tests.

#include "validation/KontrolniCisla.h"

#include <array>

namespace velorin::test {

// Recomputes every derived figure of a record from its counts and votes, as the data-entry window does.
inline void Dopocti(TDataT5& d)
{
    d.KC1 = Word(VypoctiKC1(d.Obec, d.Okrsek));
    d.KC2 = std::int32_t(VypoctiKC2(d));
    d.KC3 = std::int32_t(VypoctiKC3(d));
    d.KC4 = std::int32_t(VypoctiKC4(d));
    d.PoslKand = Word(VypoctiPoslKand(d));
    d.KontrSoucet = VypoctiKontrSoucet(d);
    d.KontrSoucet2 = double(VypoctiKontrSoucet2(d));
}

// The demonstration precinct's record (municipality 999999, precinct 999, district 5) as a commission types it,
// with the counts and its four candidates' votes given (by default 850 voters, 800 envelopes issued and
// returned), every derived figure computed.
inline TDataT5 UkazkovyZapisT5(int zapsanych = 850, int vydanych = 800, int odevzdanych = 800,
                               std::array<Word, 4> hlasy = {400, 200, 100, 90})
{
    TDataT5 d;
    d.TypVety = 1;
    d.Obec = 999999;
    d.Okrsek = 999;
    d.Obvod = 5;
    d.Kolo = 1;
    d.ZapsOsoby = zapsanych;
    d.VydObalky = Word(vydanych);
    d.OdevzdObalky = Word(odevzdanych);
    for (std::size_t i = 0; i < hlasy.size(); ++i) {
        d.Hlasy[i] = hlasy[i];
        d.PlatneHlasy += hlasy[i];
    }
    d.Puvod = 1;
    Dopocti(d);
    return d;
}

} // namespace velorin::test
