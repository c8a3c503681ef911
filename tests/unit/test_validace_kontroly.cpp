// The numbered checks and the full check run over a small installation: municipality 529303, precinct 7 in
// Senate district 5 with four candidates, 850 voters on the list.

#include "TestPomoc.h"
#include "test_validace_pomoc.h"

#include "common/Docasne.h"
#include "common/SElib.h"
#include "validation/SEchyby.h"
#include "validation/Sekontr.h"

#include "Sada.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>

using namespace velorin;
using namespace velorin::test;

namespace {

// Runs the numbered checks one at a time at their limits and then together through ProvedKontroly,
// over record files in a temporary folder and the global Volby and Chyby. The fixture builds a
// state that passes, a case changes a few fields of it, and the check's answer, the codes marked
// in the data and the entries of the protocol are compared. Derived numbers are stored in the
// data, so a case meant for the full run has to recompute them after its change. The last tests
// pin the control number formulas and compare the raised codes with the error catalogue of the
// kit.
void ZapisReferenci(int volicu)
{
    TServok s;
    s.Obec.setText("529303");
    s.Okrsek = 7;
    s.VolSeznam = volicu;
    ZapisRecords<TServok>(Volby.ProgramDir + "SERVOK.RCD", {s});
}

void Dopocti()
{
    // The qualified name is needed: inside this namespace the plain name finds the wrapper itself,
    // which takes no argument.
    velorin::test::Dopocti(Volby.DataT5);
}

// The four counts of section II; the valid votes all go to candidate 1 unless set otherwise.
void Pocty(int zaps, int vyd, int odevz, int platne)
{
    // ZapsOsoby takes the int as it is, so cases can enter -1 persons, while the envelope and vote
    // counts are cut to a Word and reach 65535 at most. The control numbers are left as they were.
    Volby.DataT5.ZapsOsoby = zaps;
    Volby.DataT5.VydObalky = Word(vyd);
    Volby.DataT5.OdevzdObalky = Word(odevz);
    Volby.DataT5.PlatneHlasy = Word(platne);
    Volby.DataT5.Hlasy.fill(0);
    Volby.DataT5.Hlasy[0] = Word(platne);
}

void VychoziData()
{
    Volby.DataT5 = TDataT5{};
    TDataT5& d = Volby.DataT5;
    d.TypVety = 1;
    d.Obec = 529303;
    d.Okrsek = 7;
    d.Obvod = 5;
    d.Kolo = 1;
    Pocty(850, 520, 518, 510);
    // Replaces the 510 votes that Pocty gave to candidate 1. The four values 212 + 148 + 96 + 54
    // make 510 again, as check 15 compares the sum with the valid votes.
    d.Hlasy[0] = 212;
    d.Hlasy[1] = 148;
    d.Hlasy[2] = 96;
    d.Hlasy[3] = 54;
    d.Datum.setText("20241012");
    d.Cas.setText("143005");
    d.Puvod = 1;
    d.Nahodne = 483211;
    // Has to stay last: the control numbers and checksums are computed from the fields set above,
    // and a field changed afterwards would make checks such as 13 or 71 fail.
    Dopocti();
}

// Satisfies check 39: 5 of 7 members present is a majority, and 5 present call for 4 names in
// Komise besides the recorder.
void VychoziKomise()
{
    Volby.Hlaso = THlaso{};
    Volby.Hlaso.ClenuCelkem.setText("7");
    Volby.Hlaso.ClenuPritomno.setText("5");
    Volby.Hlaso.Zapisovatel.setText(S("Jana Horáková"));
    Volby.Hlaso.PoverenaOsoba.setText(S("Petr Dvořák"));
    Volby.Komise.clear();
    for (const char* jmeno : {"Eva Malá", "Ivan Bílý", "Olga Krátká", "Karel Nový"})
        Volby.Komise.push_back(TKomise{Kratky<50>(jmeno)});
}

// Protocol entries as (code, parameter) pairs.
using Zaznamy = std::vector<std::pair<int, QString>>;

// Sets up the record files, the station and the catalogue and protocol objects that the checks
// reach through Chyby. Tests that loop over cases call Vychozi before each one, because the cases
// change globals and even the reference file.
class Kontroly : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NastavAdresare(tmp.path() + "/Velorin", {"00007.05"});
        TOkrsky ok;
        ok.Obec.setText("529303");
        ok.Obvod.setText("05");
        // The ranges are set to "0" first, so the only one that admits precincts is the first, 1
        // to 20. That is why 20 passes check 2 and 21 does not.
        for (auto& r : ok.MinOkrsek)
            r.setText("0");
        for (auto& r : ok.MaxOkrsek)
            r.setText("0");
        ok.MinOkrsek[0].setText("1");
        ok.MaxOkrsek[0].setText("20");
        ZapisRecords<TOkrsky>(Volby.ProgramDir + "OKRSKY.RCD", {ok});
        ZapisRecords<TOkrsky>(Volby.DataDir + "OKRSKY.RCD", {ok});
        TObvody ob;
        ob.Obvod.setText("05");
        ob.PocetKandidatu.setText(" 4");
        ZapisRecords<TObvody>(Volby.StationDir + "OBVODY.RCD", {ob});
        std::vector<TKandidat> kandidati;
        for (const char* jmeno : {"Jan", "Marie", "Petr", "Žofie"}) {
            TKandidat k;
            k.Obvod.setText("05");
            // The number comes from the candidates collected so far, so the first gets " 1" and
            // the fourth " 4", padded to two characters.
            k.CisloKandidata.setText(QString::number(kandidati.size() + 1).rightJustified(2));
            k.Jmeno.setText(S(jmeno));
            k.Prijmeni.setText(S("Příjmení"));
            kandidati.push_back(k);
        }
        ZapisRecords<TKandidat>(Volby.StationDir + "KANDIDAT.RCD", kandidati);
        // An empty catalogue is enough, as most tests here compare codes and not message texts.
        // The file must exist, though, because the TCisChyb constructor throws without it.
        ZapisBajty(Volby.ProgramDir + "CISCHYB.RCD", {});
        ZapisReferenci(850);
        Volby.Stanice = TStanice{};
        Volby.Stanice.Obec.setText("529303");
        Volby.Stanice.Okrsek = 7;
        Volby.Stanice.Kolo.setText("1");
        Volby.Stanice.Obvod.setText("05");
        NactiKandidaty();
        Vychozi();

        // The order matters: the catalogue is read from the file written above, and the protocol
        // is built on the catalogue.
        cis = std::make_unique<TCisChyb>();
        prot = std::make_unique<TChybProt>(*cis);
        // The guards are held in optionals so that they can start here, once the objects exist,
        // instead of when the fixture is constructed.
        katalog.emplace(Chyby.CisChyb, cis.get());
        protokol.emplace(Chyby.ChybProt, prot.get());
    }
    void TearDown() override
    {
        // Ended in reverse order of their creation, while cis and prot are still alive.
        protokol.reset();
        katalog.reset();
    }

    // A clean state: realistic data, round 1, 850 voters on the list, no flag set.
    void Vychozi()
    {
        // The protocol is not emptied here; ProvedKontroly does that at its start. The station
        // round and the reference file are set again because cases change them, for example to
        // round "2" or to 1200 voters.
        VychoziData();
        VychoziKomise();
        Volby.Stanice.Kolo.setText("1");
        ZapisReferenci(850);
        Chyby.ZjistenaChyba = Chyby.ZjistenaPropustitelna = Chyby.ZjistenoUpozorneni = false;
    }

    Zaznamy Protokol() const
    {
        Zaznamy out;
        for (int i = 0; i < prot->Pocet(); ++i)
            out.emplace_back(prot->VratChybu(i).Chyba, prot->VratChybu(i).Param.text());
        return out;
    }

    QTemporaryDir tmp;
    std::unique_ptr<TCisChyb> cis;
    std::unique_ptr<TChybProt> prot;
    std::optional<TDocasne<TCisChyb*>> katalog;
    std::optional<TDocasne<TChybProt*>> protokol;
};

// Each check as the full run calls it (not quiet); check 14 for candidate 2.
bool Spust(int kod)
{
    // A new check needs a branch here before a row of the table can name it; a code without one is
    // reported as a test failure. Where a check takes the quiet switch it gets false, so that a
    // finding is really marked.
    switch (kod) {
    case 1:
        return Kontrola01(false);
    case 2:
        return Kontrola02(false);
    case 3:
        return Kontrola03(false);
    case 4:
        return Kontrola04(false);
    case 5:
        return Kontrola05(false);
    case 6:
        return Kontrola06(false);
    case 7:
        return Kontrola07(false);
    case 8:
        return Kontrola08(false);
    case 9:
        return Kontrola09(false);
    case 10:
        return Kontrola10(false);
    case 11:
        return Kontrola11(false);
    case 12:
        return Kontrola12(false);
    case 13:
        return Kontrola13(false);
    case 14:
        return Kontrola14(2);
    case 15:
        return Kontrola15();
    case 16:
        return Kontrola16();
    case 17:
        return Kontrola17(false);
    case 18:
        return Kontrola18(false);
    case 19:
        return Kontrola19(false);
    case 20:
        return Kontrola20(false);
    case 21:
        return Kontrola21();
    case 22:
        return Kontrola22();
    case 39:
        return Kontrola39();
    case 62:
        return Kontrola62();
    case 63:
        return Kontrola63();
    case 64:
        return Kontrola64();
    case 70:
        return Kontrola70();
    case 71:
        return Kontrola71();
    case 91:
        return Kontrola91();
    case 92:
        return Kontrola92();
    case 93:
        return Kontrola93();
    case 94:
        return Kontrola94();
    case 95:
        return Kontrola95();
    case 96:
        return Kontrola96();
    case 97:
        return Kontrola97();
    }
    ADD_FAILURE() << "no check " << kod;
    return false;
}

// One row of the boundary table: a state made by priprava, the check to run on it and its expected
// answer. Only the check named by kod runs, so the state may break others, as a changed count does
// with the stored control numbers.
struct Hranice
{
    const char* popis;
    int kod;
    bool projde;
    // Runs after Vychozi and changes the globals directly; it must not rely on what an earlier row
    // left behind.
    std::function<void()> priprava;
};

// clang-format off
const std::vector<Hranice> kHranice = {
    {"realistic data pass 01", 1, true, [] {}},
    {"01 unknown municipality", 1, false, [] { Volby.DataT5.Obec = 529304; }},
    {"02 last precinct of the range", 2, true, [] { Volby.DataT5.Okrsek = 20; }},
    {"02 precinct behind the range", 2, false, [] { Volby.DataT5.Okrsek = 21; }},
    {"02 unknown municipality", 2, false, [] { Volby.DataT5.Obec = 529304; }},
    {"03 KC1 off by one", 3, false, [] { Volby.DataT5.KC1 += 1; }},
    {"04 district of the row", 4, true, [] {}},
    {"04 other district", 4, false, [] { Volby.DataT5.Obvod = 6; }},
    {"04 precinct not found", 4, false, [] { Volby.DataT5.Okrsek = 21; }},
    {"05 round 2 in a round-1 station", 5, false, [] { Volby.DataT5.Kolo = 2; }},
    {"05 station round not a number counts as 0", 5, true, [] { Volby.Stanice.Kolo.setText("x"); Volby.DataT5.Kolo = 0; }},
    {"06 nobody entered", 6, false, [] { Pocty(0, 0, 0, 0); }},
    {"06 one person", 6, true, [] { Pocty(1, 0, 0, 0); }},
    {"06 negative count", 6, false, [] { Pocty(-1, 0, 0, 0); }},
    {"07 persons but no envelope", 7, false, [] { Pocty(1, 0, 0, 0); }},
    {"07 nobody, no envelope", 7, true, [] { Pocty(0, 0, 0, 0); }},
    {"08 one envelope more than persons", 8, false, [] { Pocty(100, 101, 0, 0); }},
    {"08 as many envelopes as persons", 8, true, [] { Pocty(100, 100, 0, 0); }},
    {"08 compares on 32 bits: 0 envelopes > -1 persons", 8, false, [] { Pocty(-1, 0, 0, 0); }},
    {"08 65535 envelopes for 65535 persons", 8, true, [] { Pocty(65535, 65535, 0, 0); }},
    {"08 65535 envelopes for 65534 persons", 8, false, [] { Pocty(65534, 65535, 0, 0); }},
    {"09 issued, none returned", 9, false, [] { Pocty(850, 1, 0, 0); }},
    {"09 none issued, none returned", 9, true, [] { Pocty(850, 0, 0, 0); }},
    {"10 one returned more than issued", 10, false, [] { Pocty(850, 100, 101, 0); }},
    {"10 all returned", 10, true, [] { Pocty(850, 100, 100, 0); }},
    {"11 returned, no valid vote", 11, false, [] { Pocty(850, 100, 1, 0); }},
    {"11 nothing returned", 11, true, [] { Pocty(850, 100, 0, 0); }},
    {"12 one valid vote more than returned", 12, false, [] { Pocty(850, 520, 100, 101); }},
    {"12 all returned valid", 12, true, [] { Pocty(850, 520, 100, 100); }},
    {"13 KC2 off by one", 13, false, [] { Volby.DataT5.KC2 += 1; }},
    {"13 a sum beyond 32 bits never matches its wrapped field", 13, false,
     [] { Volby.DataT5.ZapsOsoby = INT32_MAX; Volby.DataT5.Kolo = 2; Volby.DataT5.KC2 = std::int32_t(VypoctiKC2(Volby.DataT5)); }},
    {"14 candidate 2 with all valid votes", 14, true, [] { Volby.DataT5.Hlasy[1] = Volby.DataT5.PlatneHlasy; }},
    {"14 candidate 2 with one vote more", 14, false, [] { Volby.DataT5.Hlasy[1] = Word(Volby.DataT5.PlatneHlasy + 1); }},
    {"15 votes one short of the valid votes", 15, false, [] { Volby.DataT5.Hlasy[3] -= 1; }},
    {"16 votes for the last of 4 candidates", 16, true, [] { Volby.DataT5.Hlasy.fill(0); Volby.DataT5.Hlasy[3] = 1; }},
    {"16 votes for position 5 of 4 candidates", 16, false, [] { Volby.DataT5.Hlasy[4] = 1; }},
    {"16 votes for position 22 of 4 candidates", 16, false, [] { Volby.DataT5.Hlasy[21] = 1; }},
    {"17 KC3 off by one", 17, false, [] { Volby.DataT5.KC3 += 1; }},
    {"18 KC4 off by one", 18, false, [] { Volby.DataT5.KC4 += 1; }},
    {"19 PoslKand one too low", 19, false, [] { Volby.DataT5.PoslKand -= 1; }},
    {"19 no votes, PoslKand 0", 19, true, [] { Volby.DataT5.Hlasy.fill(0); Volby.DataT5.PoslKand = 0; }},
    {"20 PoslKand 4 of 4 candidates", 20, true, [] { Volby.DataT5.PoslKand = 4; }},
    {"20 PoslKand 5 of 4 candidates", 20, false, [] { Volby.DataT5.PoslKand = 5; }},
    {"21 votes for the empty slot 5", 21, false, [] { Volby.DataT5.Hlasy[4] = 3; Volby.DataT5.Hlasy[9] = 1; }},
    {"21 votes for candidates only", 21, true, [] {}},
    {"22 round 2, votes for the empty slot 5", 22, false,
     [] { Volby.Stanice.Kolo.setText("2"); Volby.DataT5.Hlasy[4] = 3; Volby.DataT5.Hlasy[9] = 1; }},
    {"22 round 1, votes for the empty slot 5", 22, true, [] { Volby.DataT5.Hlasy[4] = 3; }},
    {"62 record kind 0", 62, false, [] { Volby.DataT5.TypVety = 0; }},
    {"62 record kind 2", 62, false, [] { Volby.DataT5.TypVety = 2; }},
    {"63 Oprava 1", 63, true, [] { Volby.DataT5.Oprava = 1; }},
    {"63 Oprava 2", 63, false, [] { Volby.DataT5.Oprava = 2; }},
    {"64 ChybaDat 1", 64, true, [] { Volby.DataT5.ChybaDat = 1; }},
    {"64 ChybaDat 2", 64, false, [] { Volby.DataT5.ChybaDat = 2; }},
    {"70 Puvod 0", 70, true, [] { Volby.DataT5.Puvod = 0; }},
    {"70 Puvod 9", 70, true, [] { Volby.DataT5.Puvod = 9; }},
    {"70 Puvod 2", 70, false, [] { Volby.DataT5.Puvod = 2; }},
    {"71 checksum of the record", 71, true, [] {}},
    {"71 wrong checksum", 71, false, [] { Volby.DataT5.KontrSoucet2 += 1; }},
    {"71 wrong checksum of data not computed here", 71, true, [] { Volby.DataT5.Puvod = 9; Volby.DataT5.KontrSoucet2 += 1; }},
    {"71 checksum rounded to a double", 71, false, [] {
         // An odd sum above 2^53, which a double cannot hold.
         Volby.DataT5.Rezerva = 9007199254740992.0;
         // An even sum could survive the rounding, so Nahodne is raised by one where needed. Above
         // 2^53 = 9007199254740992 doubles are at least 2 apart, so the stored value then differs
         // from the exact one and the check must notice it. This needs a long double that is wider
         // than a double.
         if (std::fmod(VypoctiKontrSoucet2(Volby.DataT5), 2.0L) == 0)
             Volby.DataT5.Nahodne += 1;
         Volby.DataT5.KontrSoucet2 = double(VypoctiKontrSoucet2(Volby.DataT5));
     }},
    {"91 everybody got an envelope", 91, false, [] { Pocty(100, 100, 100, 100); }},
    {"91 one person without an envelope", 91, true, [] { Pocty(100, 99, 99, 99); }},
    {"91 nobody entered", 91, true, [] { Pocty(0, 0, 0, 0); }},
    {"91 65535 persons and envelopes", 91, false, [] { Pocty(65535, 65535, 0, 0); }},
    {"92 exactly 80 % returned", 92, true, [] { Pocty(850, 100, 80, 80); }},
    {"92 79 % returned, 21 missing", 92, false, [] { Pocty(850, 100, 79, 79); }},
    {"92 75 % returned, 10 missing", 92, true, [] { Pocty(850, 40, 30, 30); }},
    {"92 72.5 % returned, 11 missing", 92, false, [] { Pocty(850, 40, 29, 29); }},
    {"92 none returned", 92, true, [] { Pocty(850, 100, 0, 0); }},
    {"93 1999 persons", 93, true, [] { Pocty(1999, 520, 518, 510); }},
    {"93 2000 persons", 93, false, [] { Pocty(2000, 520, 518, 510); }},
    {"94 round 1, 9.9 %", 94, false, [] { Pocty(1000, 99, 99, 99); }},
    {"94 round 1, exactly 10 %", 94, true, [] { Pocty(1000, 100, 100, 100); }},
    {"94 round 2, 4.9 %", 94, false, [] { Volby.Stanice.Kolo.setText("2"); Pocty(1000, 49, 49, 49); }},
    {"94 round 2, exactly 5 %", 94, true, [] { Volby.Stanice.Kolo.setText("2"); Pocty(1000, 50, 50, 50); }},
    {"94 round 1, 150 envelopes at 1.5 %", 94, false, [] { Pocty(10000, 150, 150, 150); }},
    {"94 round 1, 151 envelopes at 1.51 %", 94, true, [] { Pocty(10000, 151, 151, 151); }},
    {"94 no envelope", 94, true, [] { Pocty(1000, 0, 0, 0); }},
    {"95 74 % valid", 95, false, [] { Pocty(850, 520, 100, 74); }},
    {"95 exactly 75 % valid", 95, true, [] { Pocty(850, 520, 100, 75); }},
    {"95 94 % valid, 6 invalid", 95, true, [] { Pocty(850, 520, 100, 94); }},
    {"95 70 % valid, 6 invalid", 95, false, [] { Pocty(850, 520, 20, 14); }},
    {"95 40 % valid, 6 invalid", 95, false, [] { Pocty(850, 520, 10, 4); }},
    {"95 44 % valid, 5 invalid", 95, true, [] { Pocty(850, 520, 9, 4); }},
    {"96 83.33 % rounds to 83", 96, false, [] { ZapisReferenci(1200); Pocty(1000, 520, 518, 510); }},
    {"96 84.03 % rounds to 84", 96, true, [] { ZapisReferenci(1190); Pocty(1000, 520, 518, 510); }},
    {"96 83.5 % rounds half up to 84", 96, true, [] { ZapisReferenci(200); Pocty(167, 100, 100, 100); }},
    {"96 83 %, 34 below", 96, false, [] { ZapisReferenci(200); Pocty(166, 100, 100, 100); }},
    {"96 exactly 120 %", 96, true, [] { ZapisReferenci(200); Pocty(240, 100, 100, 100); }},
    {"96 120.5 % rounds half up to 121", 96, false, [] { ZapisReferenci(200); Pocty(241, 100, 100, 100); }},
    {"96 120.45 % rounds to 120", 96, true, [] { ZapisReferenci(2000); Pocty(2409, 100, 100, 100); }},
    {"96 10 above at 110 %", 96, true, [] { ZapisReferenci(100); Pocty(110, 50, 50, 50); }},
    {"96 9 below at 55 %", 96, true, [] { ZapisReferenci(20); Pocty(11, 5, 5, 5); }},
    {"96 10 below at 50 %", 96, false, [] { ZapisReferenci(20); Pocty(10, 5, 5, 5); }},
    {"96 14 above at 170 %", 96, true, [] { ZapisReferenci(20); Pocty(34, 5, 5, 5); }},
    {"96 15 above at 175 %", 96, false, [] { ZapisReferenci(20); Pocty(35, 5, 5, 5); }},
    {"96 no reference number", 96, true, [] { ZapisReferenci(0); Pocty(5000, 520, 518, 510); }},
    {"96 nobody entered", 96, true, [] { ZapisReferenci(100); Pocty(0, 0, 0, 0); }},
    {"97 exactly 80 % issued", 97, true, [] { Pocty(100, 80, 80, 80); }},
    {"97 81 % issued", 97, false, [] { Pocty(100, 81, 81, 81); }},
    {"97 800 of 1000 issued", 97, true, [] { Pocty(1000, 800, 800, 800); }},
    {"97 801 of 1000 issued", 97, false, [] { Pocty(1000, 801, 801, 801); }},
};
// clang-format on

} // namespace

// The rows come in pairs on both sides of a limit. Several warnings need a percentage and an
// absolute gap together: check 92 fails at 29 of 40 returned (72.5 %, 11 missing) but passes at 30
// of 40 (75 %, 10 missing). Check 96 rounds first, so 1000 of 1200 gives 83 and fails while 1000
// of 1190 gives 84 and passes. It also wants a gap of at least 10 below or 15 above: against 20,
// the count 11 passes and 10 fails, 34 passes and 35 fails.
TEST_F(Kontroly, EveryCheckAtItsBoundaries)
{
    for (const Hranice& h : kHranice) {
        SCOPED_TRACE(h.popis);
        // The reset comes before the row's own change; it also empties SeznamChyb, so the
        // comparison below sees only the codes of this row.
        Vychozi();
        h.priprava();
        EXPECT_EQ(Spust(h.kod), h.projde);
        // A failing check marks its own code once, however often it raises it.
        EXPECT_EQ(Volby.DataT5.SeznamChyb.text(), h.projde ? QString() : DvoumistnyKod(h.kod));
    }
}

// The stored control numbers are set wrong on purpose, so that the checks which compute a figure
// fail and the figure returned through the pointer can be told from the stored one.
TEST_F(Kontroly, QuietChecksOnlyAnswerAndGiveTheFigureTheyComputed)
{
    Pocty(0, 520, 518, 510);
    Volby.DataT5.Hlasy[0] = 5;
    Volby.DataT5.Hlasy[2] = 7;
    Volby.DataT5.KC1 = 0;
    Volby.DataT5.KC2 = 10;
    Volby.DataT5.KC3 = 20;
    Volby.DataT5.KC4 = 0;
    Volby.DataT5.PoslKand = 0;
    Volby.DataT5.Kolo = 2;

    // Starts at -1, which none of the checks below should return, so a figure that was not written
    // would show up.
    std::int64_t v = -1;
    EXPECT_FALSE(Kontrola03(true, &v));
    EXPECT_EQ(v, 4); // 52930300007 mod 7
    EXPECT_FALSE(Kontrola13(true, &v));
    // District 5, round 2, no persons and the three other counts: 1555 in all.
    EXPECT_EQ(v, 5 + 2 + 0 + 520 + 518 + 510);
    EXPECT_FALSE(Kontrola17(true, &v));
    EXPECT_EQ(v, 26); // 1 * 5 + 3 * 7
    EXPECT_FALSE(Kontrola18(true, &v));
    // Check 18 adds the stored 10 and 20, not the recomputed 1555 and 26, so a wrong KC2 or KC3
    // does not by itself make KC4 wrong.
    EXPECT_EQ(v, 30); // stored KC2 + KC3
    EXPECT_FALSE(Kontrola19(true, &v));
    // The last position that has votes is 3, from Hlasy[2].
    EXPECT_EQ(v, 3);
    // Each quiet check with the answer it gives on these data; none of them may mark anything.
    const std::vector<std::pair<std::function<bool(bool)>, bool>> tiche = {
        {Kontrola01, true},
        {Kontrola02, true},
        {[](bool t) { return Kontrola03(t); }, false},
        {Kontrola04, true},
        {Kontrola05, false},
        {Kontrola06, false},
        {Kontrola07, true},
        {Kontrola08, false},
        {Kontrola09, true},
        {Kontrola10, true},
        {Kontrola11, true},
        {Kontrola12, true},
        {[](bool t) { return Kontrola13(t); }, false},
        {[](bool t) { return Kontrola17(t); }, false},
        {[](bool t) { return Kontrola18(t); }, false},
        {[](bool t) { return Kontrola19(t); }, false},
        {Kontrola20, true}};
    // Checks 3, 13, 17, 18 and 19 are wrapped in lambdas because they also take the pointer for
    // the figure. Its default value is not part of the function type, so std::function could not
    // call them with one argument.
    for (std::size_t i = 0; i < tiche.size(); ++i)
        EXPECT_EQ(tiche[i].first(true), tiche[i].second) << i;
    EXPECT_TRUE(Volby.DataT5.SeznamChyb.isEmpty());
    EXPECT_EQ(Volby.DataT5.ChybaDat, 0);
    EXPECT_FALSE(Chyby.ZjistenaChyba || Chyby.ZjistenaPropustitelna || Chyby.ZjistenoUpozorneni);
}

// Presence must be more than half of the total: 4 of 7 passes, while 3 of 6 is exactly half and
// fails. When a count is blank or not a number, as in "x7", only the missing count is reported and
// the majority is not judged. With 8 present of 7 the report is the excess alone.
TEST_F(Kontroly, CommissionPartProblemsAndTheMajorityRule)
{
    struct Pripad
    {
        const char* celkem;
        const char* pritomno;
        // The members besides the recorder: 4 present need 3 names, and blank names do not count.
        // An empty list is reported even when 1 of 1 is present.
        std::vector<const char*> jmena;
        const char* zapisovatel;
        const char* poverena;
        const char* problemy; // empty when the check passes
    };
    // clang-format off
    const std::vector<Pripad> pripady = {
        {"7", "4", {"A", "B", "C"}, "Z", "P", ""},
        {"7", "3", {"A", "B"}, "Z", "P", "počet přítomných členů není nadpoloviční většina"},
        {"6", "3", {"A", "B"}, "Z", "P", "počet přítomných členů není nadpoloviční většina"},
        {"6", "4", {"A", "B", "C"}, "Z", "P", ""},
        {"7", "8", {"A", "B", "C", "D", "E", "F", "G"}, "Z", "P", "počet přítomných členů > než celkový počet"},
        {"7", "4", {"A", " ", ""}, "Z", "P", "není vyplněno jméno ostatního člena komise"},
        {"7", "4", {"A", "B"}, "Z", "P", "není vyplněno jméno ostatního člena komise"},
        {"3", "1", {}, "Z", "P",
         "není vyplněno jméno ostatního člena komise, počet přítomných členů není nadpoloviční většina"},
        {"1", "1", {}, "Z", "P", "není vyplněno jméno ostatního člena komise"},
        {"", " ", {"A"}, "Z", "P", "není vyplněn počet členů komise celkem, není vyplněn počet přítomných členů komise"},
        {" ", "4", {"A", "B", "C"}, "Z", "P", "není vyplněn počet členů komise celkem"},
        {"x7", "4", {"A", "B", "C"}, "Z", "P", "není vyplněn počet členů komise celkem"},
        {"7", "4", {"A", "B", "C"}, "  ", "", "není vyplněno jméno zapisovatele komise, není vyplněno jméno pověřené osoby"},
    };
    // clang-format on
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::string(p.celkem) + "/" + p.pritomno);
        Vychozi();
        Volby.Hlaso.ClenuCelkem.setText(p.celkem);
        Volby.Hlaso.ClenuPritomno.setText(p.pritomno);
        Volby.Hlaso.Zapisovatel.setText(p.zapisovatel);
        Volby.Hlaso.PoverenaOsoba.setText(p.poverena);
        Volby.Komise.clear();
        for (const char* j : p.jmena)
            Volby.Komise.push_back(TKomise{Kratky<50>(j)});
        EXPECT_EQ(Kontrola39(), *p.problemy == '\0');
        // The introductory words are there even when no problem is found, so the text alone does
        // not tell whether the check passed.
        EXPECT_EQ(ParamKontroly39(), S("Nalezené problémy: ") + S(p.problemy));
        EXPECT_EQ(Volby.DataT5.SeznamChyb.text(), *p.problemy ? "39" : "");
    }
}

TEST_F(Kontroly, FullRunOverARealisticPrecinctFindsNothing)
{
    for (const TSpusteniKontrol spusteni : {TSpusteniKontrol::KontrolaNeboUlozeni, TSpusteniKontrol::Jine}) {
        Vychozi();
        // The value is 1 because check 64 accepts it. The second mode keeps the flag, and a 2
        // would then be reported as a finding in a run that expects none.
        Volby.DataT5.ChybaDat = 1; // left by earlier findings
        Volby.DataT5.SeznamChyb.setText("0693");
        Chyby.ZjistenaChyba = Chyby.ZjistenaPropustitelna = Chyby.ZjistenoUpozorneni = true;
        prot->PridejChybu(6);
        ProvedKontroly(spusteni);
        EXPECT_EQ(prot->Pocet(), 0);
        EXPECT_FALSE(Chyby.ZjistenaChyba || Chyby.ZjistenaPropustitelna || Chyby.ZjistenoUpozorneni);
        EXPECT_TRUE(Volby.DataT5.SeznamChyb.isEmpty());
        // Only the check command and the save start the error flag of the data afresh.
        EXPECT_EQ(Volby.DataT5.ChybaDat, spusteni == TSpusteniKontrol::KontrolaNeboUlozeni ? 0 : 1);
    }
}

// The cases show how checks combine. With votes of 150 and 120 against 100 valid ones, check 14
// enters each candidate separately and the sum of 270 adds 15. For 2500 persons, 93 is silent when
// the reference number is near (2400) and speaks when there is none or it is far off (1000). The
// case for slot 10 moves one vote there from candidate 4, so the sum stays 510 and 15 is silent.
TEST_F(Kontroly, FullRunAddsOneSortedEntryPerFailure)
{
    struct Pripad
    {
        const char* popis;
        std::function<void()> priprava;
        Zaznamy protokol;
    };
    // A null QString compares equal to an empty one, so it stands for a finding without a
    // parameter.
    const QString nikdo;
    // clang-format off
    const std::vector<Pripad> pripady = {
        {"all counts zero", [] { Pocty(0, 0, 0, 0); }, {{6, nikdo}}},
        {"two candidates over the valid votes", [] { Pocty(850, 520, 518, 100); Volby.DataT5.Hlasy = {150, 0, 120}; },
         {{14, S("(kand.č.1)")}, {14, S("(kand.č.3)")}, {15, nikdo}, {95, nikdo}}},
        {"everybody got an envelope: 97 is not run", [] { ZapisReferenci(100); Pocty(100, 100, 100, 100); }, {{91, nikdo}}},
        {"81 % issued", [] { ZapisReferenci(100); Pocty(100, 81, 81, 81); }, {{97, nikdo}}},
        {"2500 persons without a reference number", [] { ZapisReferenci(0); Pocty(2500, 1500, 1500, 1500); }, {{93, nikdo}}},
        {"2500 persons near the reference number", [] { ZapisReferenci(2400); Pocty(2500, 1500, 1500, 1500); }, {}},
        {"2500 persons far above the reference number",
         [] { ZapisReferenci(1000); Pocty(2500, 1500, 1500, 1500); }, {{93, nikdo}, {96, "(1000)"}}},
        {"1000 persons far below the reference number",
         [] { ZapisReferenci(1200); Pocty(1000, 520, 518, 510); }, {{96, "(1200)"}}},
        {"votes for the empty slot 10 in round 2",
         [] { Volby.Stanice.Kolo.setText("2"); Volby.DataT5.Kolo = 2; Volby.DataT5.Hlasy[3] -= 1; Volby.DataT5.Hlasy[9] = 1; },
         {{16, nikdo}, {20, nikdo}, {21, nikdo}, {22, nikdo}}},
        {"a commission without a majority", [] { Volby.Hlaso.ClenuPritomno.setText("3"); },
         {{39, S("Nalezené problémy: počet přítomných členů není nadpoloviční většina")}}},
    };
    // clang-format on
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        Vychozi();
        p.priprava();
        // Comes after the case's own change. With the old control numbers the case with all counts
        // zero would also report 13, because KC2 contains the counts.
        Dopocti();
        ProvedKontroly(TSpusteniKontrol::KontrolaNeboUlozeni);
        EXPECT_EQ(Protokol(), p.protokol);
    }
}

TEST_F(Kontroly, ErrorFlagOfTheDataIsCheckedOnlyWhenTheRunKeepsIt)
{
    Volby.DataT5.ChybaDat = 5;
    // This mode keeps the flag found in the data, so the 5 reaches check 64, which accepts only 0
    // and 1.
    ProvedKontroly(TSpusteniKontrol::Jine);
    EXPECT_EQ(Protokol(), Zaznamy({{64, QString()}}));
    EXPECT_TRUE(Chyby.ZjistenaChyba);
    EXPECT_EQ(Volby.DataT5.SeznamChyb.text(), "64");

    Vychozi();
    Pocty(0, 0, 0, 0);
    Dopocti();
    ProvedKontroly(TSpusteniKontrol::KontrolaNeboUlozeni);
    EXPECT_EQ(Protokol(), Zaznamy({{6, QString()}}));
    EXPECT_TRUE(Chyby.ZjistenaPropustitelna);
    EXPECT_FALSE(Chyby.ZjistenaChyba || Chyby.ZjistenoUpozorneni);
    // The 1 is set by finding 6 itself: a finding that can be let through still marks the data as
    // faulty, and only warnings leave the flag alone.
    EXPECT_EQ(Volby.DataT5.ChybaDat, 1);
}

TEST_F(Kontroly, FileErrorAbandonsTheRunWithThePartOfTheProtocolFound)
{
    // Zero persons give finding 6 before check 16 reaches the missing file, so there is an entry
    // that must outlive the exception.
    Pocty(0, 0, 0, 0);
    Dopocti();
    QFile::remove(Volby.StationDir + "OBVODY.RCD"); // needed by check 16
    EXPECT_THROW(ProvedKontroly(TSpusteniKontrol::KontrolaNeboUlozeni), EInOutError);
    EXPECT_EQ(Protokol(), Zaznamy({{6, QString()}}));

    // Without a protocol to fill, the run has to end with an exception instead of using the null
    // pointer.
    Chyby.ChybProt = nullptr;
    EXPECT_THROW(ProvedKontroly(TSpusteniKontrol::KontrolaNeboUlozeni), EVelorin);
}

TEST(KontrolniCisla, FormulasOfTheControlNumbers)
{
    TDataT5 d;
    d.Hlasy[0] = 5;
    d.Hlasy[2] = 7;
    EXPECT_EQ(VypoctiKC3(d), 26);
    EXPECT_EQ(VypoctiPoslKand(d), 3);
    d.Hlasy[21] = 65535;
    // Position 22 weighs its votes by 22, so the largest Word adds 22 * 65535 = 1441770.
    EXPECT_EQ(VypoctiKC3(d), 26 + 22 * 65535);
    EXPECT_EQ(VypoctiPoslKand(TDataT5{}), 0);

    // Obec * 100000 + Okrsek needs more than 32 bits: 99999999999 mod 7 = 4 (10^11 = 3^11 = 5 mod 7).
    EXPECT_EQ(VypoctiKC1(999999, 99999), 4);
    EXPECT_EQ(VypoctiKC1(529303, 8), 5);

    d = TDataT5{};
    d.Obvod = 65535;
    d.Kolo = 65535;
    d.ZapsOsoby = INT32_MAX;
    // Needs 64 bits: 2147483647 + 131070 = 2147614717 would turn negative in a 32-bit sum.
    EXPECT_EQ(VypoctiKC2(d), std::int64_t(INT32_MAX) + 2 * 65535);
    d.KC2 = INT32_MAX;
    d.KC3 = 1;
    EXPECT_EQ(VypoctiKC4(d), std::int64_t(INT32_MAX) + 1);

    // KontrSoucet is the 32-bit sum: it wraps.
    d = TDataT5{};
    d.TypVety = 1;
    d.Obec = INT32_MAX;
    EXPECT_EQ(VypoctiKontrSoucet(d), INT32_MIN);

    // Datum + KontrSoucet + Cas wrap in 32 bits; Rezerva and Nahodne are added in extended precision.
    d = TDataT5{};
    d.Datum.setText("20241012");
    d.Cas.setText("143005");
    d.KontrSoucet = INT32_MAX - 20241012;
    d.Rezerva = 9007199254740992.0; // 2^53: a double cannot hold 2^53 + 1
    d.Nahodne = 1;
    // Datum and KontrSoucet add up to exactly INT32_MAX, so the first second of Cas wraps the sum
    // to INT32_MIN and the other 143004 count up from there. Only then are 2^53 and 1 added,
    // without wrapping.
    const long double ocekavano = (long double)(std::int64_t(INT32_MIN) + 143005 - 1) + 9007199254740992.0L + 1.0L;
    EXPECT_EQ(VypoctiKontrSoucet2(d), ocekavano);
    // A date that is not a number and an empty time count as 0. What is left is KontrSoucet 7 and
    // the Nahodne of 1 set above, so 8.
    d.Datum.setText("2024-10-");
    d.Cas.setText("");
    d.KontrSoucet = 7;
    d.Rezerva = 0;
    EXPECT_EQ(VypoctiKontrSoucet2(d), 8.0L);
}

// The error catalogue the kit maker puts into every kit, installed as CISCHYB.RCD: every code that a failing
// check raises, and every entry of the full run's protocol, finds its text there, with the type letter of its
// class; the catalogue holds no code that no check raises.
TEST_F(Kontroly, EveryFindingHasATextInTheKitsErrorCatalogue)
{
    std::vector<TChybaInfo> zaznamy;
    // Hides the fixture's guard of the same name, so inside this test katalog means the set of
    // codes.
    std::set<int> katalog;
    for (const sada::TChyba& c : sada::KatalogChyb()) {
        TChybaInfo z;
        z.Chyba = c.chyba;
        z.TypChyby.setText(c.typ);
        z.ZkrText.setText(c.text);
        // The record keeps the whole text: at most 62 characters, all of them in Windows-1250.
        EXPECT_EQ(z.ZkrText.text(), c.text) << c.chyba;
        // The letter follows the class of the code: 6 to 12 can be let through, 91 to 97 are
        // warnings, and the rest are errors.
        const QString ocekavany = c.chyba >= 6 && c.chyba <= 12 ? "P" : c.chyba >= 91 && c.chyba <= 97 ? "U" : "F";
        EXPECT_EQ(c.typ, ocekavany) << c.chyba;
        EXPECT_TRUE(katalog.insert(c.chyba).second) << "dvakrát " << c.chyba;
        zaznamy.push_back(z);
    }
    ZapisRecords<TChybaInfo>(Volby.ProgramDir + "CISCHYB.RCD", zaznamy);
    // Replaces the objects made in SetUp, which had read an empty catalogue. The old ones are
    // freed, so the pointers in Chyby must be set to the new ones before a check runs.
    cis = std::make_unique<TCisChyb>();
    prot = std::make_unique<TChybProt>(*cis);
    Chyby.CisChyb = cis.get();
    Chyby.ChybProt = prot.get();

    std::set<int> vyvolane;
    auto overProtokol = [&] {
        for (int i = 0; i < prot->Pocet(); ++i) {
            vyvolane.insert(prot->VratChybu(i).Chyba);
            // A code without a record would give the text of NenalezenaChyba, so a message that
            // differs from it means that the entry was found.
            EXPECT_NE(prot->VratHlasku(i), cis->NenalezenaChyba.ZkrText.text()) << prot->VratChybu(i).Chyba;
        }
    };
    for (const Hranice& h : kHranice) {
        if (h.projde)
            continue;
        SCOPED_TRACE(h.popis);
        Vychozi();
        h.priprava();
        EXPECT_FALSE(Spust(h.kod));
        const QString kody = Volby.DataT5.SeznamChyb.text();
        // SeznamChyb holds codes of two characters without separators, so the loop moves by 2 and
        // stops before an incomplete rest.
        for (qsizetype i = 0; i + 2 <= kody.size(); i += 2) {
            const int kod = kody.mid(i, 2).toInt();
            vyvolane.insert(kod);
            EXPECT_EQ(cis->NajdiChybu(kod).Chyba, kod);
        }
        // Runs on the data the single check has already marked. The control numbers are not
        // recomputed, so extra findings such as 13 appear here as well; they do no harm, because
        // the test is after the texts and not an exact list.
        ProvedKontroly(TSpusteniKontrol::Jine);
        overProtokol();
    }
    // Check 39 has no row in the table, so a commission with 3 of 7 present brings its code in.
    Vychozi();
    Volby.Hlaso.ClenuPritomno.setText("3");
    ProvedKontroly(TSpusteniKontrol::KontrolaNeboUlozeni);
    overProtokol();
    // Equality works both ways: a raised code without a catalogue entry fails, and so does an
    // entry that nothing raises. A new check therefore needs both an entry in the kit's catalogue
    // and a failing case here.
    EXPECT_EQ(vyvolane, katalog);
}
