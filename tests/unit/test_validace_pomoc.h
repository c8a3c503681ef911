#pragma once
// Helpers shared by the validation tests.

#include "validation/KontrolniCisla.h"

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

// The demonstration precinct's record (municipality 999999, precinct 999, district 5) as a commission types it:
// 850 voters, 800 envelopes issued and returned, the votes of its four candidates, every derived figure
// computed.
inline TDataT5 UkazkovyZapisT5()
{
    TDataT5 d;
    d.TypVety = 1;
    d.Obec = 999999;
    d.Okrsek = 999;
    d.Obvod = 5;
    d.Kolo = 1;
    d.ZapsOsoby = 850;
    d.VydObalky = 800;
    d.OdevzdObalky = 800;
    const Word hlasy[4] = {400, 200, 100, 90};
    for (int i = 0; i < 4; ++i) {
        d.Hlasy[std::size_t(i)] = hlasy[i];
        d.PlatneHlasy += hlasy[i];
    }
    d.Puvod = 1;
    Dopocti(d);
    return d;
}

} // namespace velorin::test
