/*
 * Tests the result data in Volby.DataT5 for consistency, against the code lists and against
 * plausible shares. A check works out one condition and hands it to Vysledek, which on failure has
 * OznacChybu write the code into the data and raise the shared flags in Chyby. ProvedKontroly
 * clears that state, calls the checks and turns each false result into a protocol entry. A check
 * called on its own therefore changes the data and flags but leaves the protocol alone.
 */
#include "Sekontr.h"

#include "KontrolniCisla.h"

#include "common/Prevody.h"
#include "common/SElib.h"

#include <optional>

namespace velorin {

namespace {

// A failing check marks its code unless it is asked to stay quiet.
bool Vysledek(bool prosla, bool tichy, const char* kod)
{
    // The result is returned unchanged either way; `tichy` suppresses only the marking.
    if (!prosla && !tichy)
        OznacChybu(QString::fromLatin1(kod));
    return prosla;
}

TIdentOkrsku OkrsekDat()
{
    TIdentOkrsku k;
    k.Obec.setText(QString::number(Volby.DataT5.Obec));
    k.Okrsek = Volby.DataT5.Okrsek;
    return k;
}

Word Hlasy(int kandidat)
{
    // Candidates count from 1 and the array from 0. There is no range test here, so callers must
    // keep to 1..MaxKandidatu.
    return Volby.DataT5.Hlasy[std::size_t(kandidat - 1)];
}

// Candidate numbers with votes whose slot in the district's candidate table is empty (first name of dashes).
std::vector<int> HlasyBezKandidata()
{
    std::vector<int> out;
    for (int i = 1; i <= MaxKandidatu; ++i) {
        // Votes are tested first, so the candidate table is consulted only for numbers that
        // received some.
        if (Hlasy(i) != 0 && DejKandidata(Volby.DataT5.Obvod, i).Jmeno.text().startsWith(u'-'))
            out.push_back(i);
    }
    return out;
}

// Repeated marking leaves the same state as a single call, and the caller gets one result, so
// several such candidates still make one protocol entry.
bool HlasyProPrazdnaMista(const char* kod)
{
    const std::vector<int> chybne = HlasyBezKandidata();
    for (std::size_t n = 0; n < chybne.size(); ++n)
        OznacChybu(QString::fromLatin1(kod)); // once for every such candidate number
    return chybne.empty();
}

// Text without the characters up to the blank at either end (blanks and control characters).
QString Orizni(const QString& s)
{
    qsizetype zacatek = 0;
    qsizetype konec = s.size();
    // The bounds test comes first, so a text of blanks alone ends with both indexes equal and
    // yields an empty string.
    while (zacatek < konec && s[zacatek] <= u' ')
        ++zacatek;
    while (konec > zacatek && s[konec - 1] <= u' ')
        --konec;
    return s.mid(zacatek, konec - zacatek);
}

// A member count of the commission part; none when the field is empty or does not hold a whole number.
std::optional<int> PocetClenu(const ShortString<2>& pole)
{
    const QString text = Orizni(pole.text());
    if (text.isEmpty())
        return std::nullopt;
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt; // counted as not filled in
    }
}

} // namespace

void OznacChybu(const QString& kod)
{
    const QString seznam = Volby.DataT5.SeznamChyb.text();
    if (!KodVSeznamu(seznam, kod))
        Volby.DataT5.SeznamChyb.setText(seznam + kod); // cut to 50: codes that no longer fit are lost
    // Reached also for a code already listed or no longer fitting, so the flags do not depend on
    // the space left in SeznamChyb, which is full at 25 codes.
    switch (TridaChyby(kod)) {
    case TTridaChyby::tcPropustitelna:
        Chyby.ZjistenaPropustitelna = true;
        break;
    case TTridaChyby::tcUpozorneni:
        Chyby.ZjistenoUpozorneni = true;
        break;
    case TTridaChyby::tcChyba:
        Chyby.ZjistenaChyba = true;
        break;
    }
    // ChybaDat is only raised here, by passable errors as well as fatal ones; setting it back to 0
    // is left to ProvedKontroly.
    if (TridaChyby(kod) != TTridaChyby::tcUpozorneni)
        Volby.DataT5.ChybaDat = 1;
}

QString ParamKandidata(int kandidat)
{
    return QStringLiteral("(kand.č.%1)").arg(kandidat);
}

int ReferencniPocetVolicu()
{
    return PocetVolicu(QString::number(Volby.DataT5.Obec), Volby.DataT5.Okrsek);
}

QString ParamKontroly39()
{
    // Skips the ", " before the first problem. The text is that of the latest Kontrola39 call, so
    // the check has to run first.
    return QStringLiteral("Nalezené problémy: ") + Chyby.TextKontroly39.mid(2);
}

bool Kontrola01(bool tichy)
{
    return Vysledek(ExistujeObec(QString::number(Volby.DataT5.Obec)), tichy, "01");
}

bool Kontrola02(bool tichy)
{
    return Vysledek(NajdiOkrsek(OkrsekDat(), Volby.Okrsky), tichy, "02");
}

bool Kontrola03(bool tichy, std::int64_t* vypocteno)
{
    const std::int64_t kc1 = VypoctiKC1(Volby.DataT5.Obec, Volby.DataT5.Okrsek);
    // Handed out before the comparison, so the caller gets the computed figure whether the check
    // passes or fails.
    if (vypocteno)
        *vypocteno = kc1;
    return Vysledek(Volby.DataT5.KC1 == kc1, tichy, "03");
}

bool Kontrola04(bool tichy)
{
    // The search is repeated here so that Okrsky belongs to the current precinct. If it is not
    // found, the district is not compared and the check fails together with 02.
    const bool nalezen = NajdiOkrsek(OkrsekDat(), Volby.Okrsky);
    return Vysledek(nalezen && CisloNeboNula(Volby.Okrsky.Obvod.bytes()) == Volby.DataT5.Obvod, tichy, "04");
}

bool Kontrola05(bool tichy)
{
    return Vysledek(CisloNeboNula(Volby.Stanice.Kolo.bytes()) == Volby.DataT5.Kolo, tichy, "05");
}

bool Kontrola06(bool tichy)
{
    return Vysledek(Volby.DataT5.ZapsOsoby > 0, tichy, "06");
}

bool Kontrola07(bool tichy)
{
    // Without any persons this passes; that case belongs to 06.
    return Vysledek(!(Volby.DataT5.ZapsOsoby > 0 && Volby.DataT5.VydObalky == 0), tichy, "07");
}

bool Kontrola08(bool tichy)
{
    return Vysledek(!(std::int32_t(Volby.DataT5.VydObalky) > Volby.DataT5.ZapsOsoby), tichy, "08");
}

bool Kontrola09(bool tichy)
{
    // A zero is reported where the chain breaks and not again further on: with 100 issued, 0
    // returned and 0 valid, 09 fails while 11 and 12 pass.
    return Vysledek(!(Volby.DataT5.VydObalky != 0 && Volby.DataT5.OdevzdObalky == 0), tichy, "09");
}

bool Kontrola10(bool tichy)
{
    return Vysledek(!(Volby.DataT5.OdevzdObalky > Volby.DataT5.VydObalky), tichy, "10");
}

bool Kontrola11(bool tichy)
{
    return Vysledek(!(Volby.DataT5.OdevzdObalky != 0 && Volby.DataT5.PlatneHlasy == 0), tichy, "11");
}

bool Kontrola12(bool tichy)
{
    return Vysledek(!(Volby.DataT5.PlatneHlasy > Volby.DataT5.OdevzdObalky), tichy, "12");
}

bool Kontrola13(bool tichy, std::int64_t* vypocteno)
{
    const std::int64_t kc2 = VypoctiKC2(Volby.DataT5);
    if (vypocteno)
        *vypocteno = kc2;
    return Vysledek(Volby.DataT5.KC2 == kc2, tichy, "13");
}

// Has no quiet mode. The range is tested before Hlasy indexes the array with the number.
bool Kontrola14(int kandidat)
{
    if (kandidat < 1 || kandidat > MaxKandidatu)
        throw EListError(kandidat);
    return Vysledek(!(Hlasy(kandidat) > Volby.DataT5.PlatneHlasy), false, "14");
}

bool Kontrola15()
{
    // Summed in 64 bits so that the Word counts cannot wrap round.
    std::int64_t soucet = 0;
    for (Word h : Volby.DataT5.Hlasy)
        soucet += h;
    return Vysledek(soucet == Volby.DataT5.PlatneHlasy, false, "15");
}

bool Kontrola16()
{
    const int n = PocetKandidatu(Volby.DataT5.Obvod);
    bool prosla = true;
    // With 3 candidates, positions 4 to MaxKandidatu must hold 0 votes; the loop stops at the
    // first that does not. A full list leaves no position to test and passes.
    if (n <= MaxKandidatu - 1) {
        // A count below 1 (a broken code list) leaves every position without a candidate.
        for (int k = std::max(n + 1, 1); k <= MaxKandidatu && prosla; ++k)
            prosla = Hlasy(k) == 0;
    }
    return Vysledek(prosla, false, "16");
}

bool Kontrola17(bool tichy, std::int64_t* vypocteno)
{
    const std::int64_t kc3 = VypoctiKC3(Volby.DataT5);
    if (vypocteno)
        *vypocteno = kc3;
    return Vysledek(Volby.DataT5.KC3 == kc3, tichy, "17");
}

bool Kontrola18(bool tichy, std::int64_t* vypocteno)
{
    const std::int64_t kc4 = VypoctiKC4(Volby.DataT5);
    if (vypocteno)
        *vypocteno = kc4;
    return Vysledek(Volby.DataT5.KC4 == kc4, tichy, "18");
}

bool Kontrola19(bool tichy, std::int64_t* vypocteno)
{
    const int posledni = VypoctiPoslKand(Volby.DataT5);
    if (vypocteno)
        *vypocteno = posledni;
    return Vysledek(Volby.DataT5.PoslKand == posledni, tichy, "19");
}

bool Kontrola20(bool tichy)
{
    return Vysledek(!(PocetKandidatu(Volby.DataT5.Obvod) < Volby.DataT5.PoslKand), tichy, "20");
}

bool Kontrola21()
{
    return HlasyProPrazdnaMista("21");
}

bool Kontrola22()
{
    // Other rounds pass without a mark. In round 2 the same votes fail both 21 and 22, because 21
    // does not look at the round.
    if (!(Volby.Stanice.Kolo == "2"))
        return true;
    return HlasyProPrazdnaMista("22");
}

bool Kontrola39()
{
    const QString jmenoClena = QStringLiteral(", není vyplněno jméno ostatního člena komise");
    // Problems are collected rather than stopping at the first, so the text left by the previous
    // call must go before anything is added.
    Chyby.TextKontroly39.clear();
    const std::optional<int> celkem = PocetClenu(Volby.Hlaso.ClenuCelkem);
    const std::optional<int> pritomno = PocetClenu(Volby.Hlaso.ClenuPritomno);
    if (!celkem)
        Chyby.TextKontroly39 += QStringLiteral(", není vyplněn počet členů komise celkem");
    if (!pritomno) {
        Chyby.TextKontroly39 += QStringLiteral(", není vyplněn počet přítomných členů komise");
    } else if (Volby.Hlaso.ClenuPritomno == "0" || Volby.Hlaso.ClenuPritomno == "1") {
        // With "1" the loop below would have no member to visit and would add nothing, so this
        // case adds the problem itself.
        Chyby.TextKontroly39 += jmenoClena;
    } else {
        // The present members other than the one who signs first; a name missing from the list is empty.
        const int ostatnich = *pritomno - 1;
        // With 4 present, the first 3 entries of Komise need a name. One problem stands for all
        // the missing names.
        for (int i = 0; i < ostatnich; ++i) {
            if (std::size_t(i) >= Volby.Komise.size() || Orizni(Volby.Komise[std::size_t(i)].clen.text()).isEmpty()) {
                Chyby.TextKontroly39 += jmenoClena;
                break;
            }
        }
    }
    // Both counts are needed. Of 6 members, 3 present fail (6 <= 6), 4 pass (8 > 6) and 7 exceed
    // the total. Doubling in 64 bits cannot overflow.
    if (celkem && pritomno) {
        // present <= total / 2 in real division
        if (std::int64_t(*pritomno) * 2 <= *celkem)
            Chyby.TextKontroly39 += QStringLiteral(", počet přítomných členů není nadpoloviční většina");
        else if (*pritomno > *celkem)
            Chyby.TextKontroly39 += QStringLiteral(", počet přítomných členů > než celkový počet");
    }
    if (Orizni(Volby.Hlaso.Zapisovatel.text()).isEmpty())
        Chyby.TextKontroly39 += QStringLiteral(", není vyplněno jméno zapisovatele komise");
    if (Orizni(Volby.Hlaso.PoverenaOsoba.text()).isEmpty())
        Chyby.TextKontroly39 += QStringLiteral(", není vyplněno jméno pověřené osoby");
    // Code 39 stands in neither class list, so even one missing name counts as a fatal error.
    return Vysledek(Chyby.TextKontroly39.isEmpty(), false, "39");
}

bool Kontrola62()
{
    return Vysledek(Volby.DataT5.TypVety == 1, false, "62");
}

bool Kontrola63()
{
    return Vysledek(Volby.DataT5.Oprava == 0 || Volby.DataT5.Oprava == 1, false, "63");
}

bool Kontrola64()
{
    // A KontrolaNeboUlozeni run has reset ChybaDat and OznacChybu sets only 1, so there the value
    // is 0 or 1 by now; another value can only come from stored data.
    return Vysledek(Volby.DataT5.ChybaDat == 0 || Volby.DataT5.ChybaDat == 1, false, "64");
}

bool Kontrola70()
{
    return Vysledek(Volby.DataT5.Puvod == 0 || Volby.DataT5.Puvod == 1 || Volby.DataT5.Puvod == 9, false, "70");
}

bool Kontrola71()
{
    // For another Puvod the checksum is not even computed and the check passes.
    const bool chybny =
        Volby.DataT5.Puvod == 1 && (long double)Volby.DataT5.KontrSoucet2 != VypoctiKontrSoucet2(Volby.DataT5);
    return Vysledek(!chybny, false, "71");
}

// The shares below are compared exactly, cross-multiplied in integers: a share of exactly 80 %, 10 %, 5 %
// or 75 % stands on the passing side.

bool Kontrola91()
{
    return Vysledek(!(Volby.DataT5.ZapsOsoby != 0 && Volby.DataT5.ZapsOsoby == Volby.DataT5.VydObalky), false, "91");
}

bool Kontrola92()
{
    // Both conditions must hold. With 50 issued, 39 returned fail (3900 < 4000, 11 missing) and 40
    // pass; with 40 issued, 30 returned are only 75 % but pass, since just 10 are missing.
    const std::int64_t vydane = Volby.DataT5.VydObalky;
    const std::int64_t odevzdane = Volby.DataT5.OdevzdObalky;
    // returned * 100 / issued < 80 and more than 10 envelopes missing
    const bool chybna = vydane > 0 && odevzdane > 0 && odevzdane * 100 < 80 * vydane && vydane - odevzdane > 10;
    return Vysledek(!chybna, false, "92");
}

// The argument has no effect: 2000 persons fail and mark the code whatever is passed.
bool Kontrola93(bool)
{
    return Vysledek(!(Volby.DataT5.ZapsOsoby >= 2000), false, "93");
}

bool Kontrola94()
{
    const std::int64_t osoby = Volby.DataT5.ZapsOsoby;
    const std::int64_t vydane = Volby.DataT5.VydObalky;
    // For 1000 persons in round 1, 99 issued fail (9900 < 10000) and 100 pass; in another round
    // the limit falls to 50. Zero issued passes here, as 07 reports it.
    const std::int64_t mez = Volby.Stanice.Kolo == "1" ? 10 : 5;
    // issued / persons * 100 below the limit of the round, for at most 150 issued envelopes
    const bool chybna = osoby > 0 && vydane > 0 && vydane <= 150 && vydane * 100 < mez * osoby;
    return Vysledek(!chybna, false, "94");
}

bool Kontrola95()
{
    // Of 20 returned, 14 valid fail (6 invalid, 1400 < 1500), while 15 valid leave 5 invalid and
    // pass.
    const std::int64_t odevzdane = Volby.DataT5.OdevzdObalky;
    const std::int64_t platne = Volby.DataT5.PlatneHlasy;
    // more than 5 invalid envelopes and valid / returned * 100 < 75
    const bool chybna = odevzdane > 0 && platne > 0 && odevzdane - platne > 5 && platne * 100 < 75 * odevzdane;
    return Vysledek(!chybna, false, "95");
}

bool Kontrola96(int* reference)
{
    // Cleared first, so the early return for no persons, made before the lookup, still gives the
    // caller a defined value.
    if (reference)
        *reference = 0;
    const std::int64_t osoby = Volby.DataT5.ZapsOsoby;
    if (osoby <= 0)
        return true;
    const std::int64_t r = ReferencniPocetVolicu();
    if (reference)
        *reference = int(r);
    if (r <= 0)
        return true;
    // The difference protects small precincts: for a reference of 50, 64 persons are 128 % but
    // only 14 more, so they pass, while 65 fail. For a reference of 200, 167 persons are 83.5 %,
    // rounded to 84, and pass.
    const std::int64_t rozdil = osoby - r;
    // osoby / r * 100 rounded half up: floor((200 * osoby + r) / (2 * r)), all positive
    const std::int64_t procento = (200 * osoby + r) / (2 * r);
    const bool chybna = (rozdil < -9 || rozdil > 14) && (procento < 84 || procento > 120);
    return Vysledek(!chybna, false, "96");
}

// Equal counts are above 80 % too, so 500 issued for 500 persons would fail here as well as in 91;
// ProvedKontroly therefore asks 91 first.
bool Kontrola97()
{
    const std::int64_t osoby = Volby.DataT5.ZapsOsoby;
    const std::int64_t vydane = Volby.DataT5.VydObalky;
    // issued / persons * 100 > 80
    const bool chybna = osoby > 0 && vydane > 0 && vydane * 100 > 80 * osoby;
    return Vysledek(!chybna, false, "97");
}

void ProvedKontroly(TSpusteniKontrol spusteni)
{
    if (!Chyby.ChybProt)
        throw EVelorin(QStringLiteral("Kontroly nelze provést: protokol chyb není vytvořen."));
    TChybProt& prot = *Chyby.ChybProt;
    // All of this is cleared before the first check, since the checks only add to it. An exception
    // from a lookup later on leaves the protocol and flags partly filled.
    prot.Clear();
    Chyby.ZjistenaChyba = false;
    Chyby.ZjistenaPropustitelna = false;
    Chyby.ZjistenoUpozorneni = false;
    Volby.DataT5.SeznamChyb.setText(QString());
    // In a Jine run a stored 1 survives even when every check passes.
    if (spusteni == TSpusteniKontrol::KontrolaNeboUlozeni)
        Volby.DataT5.ChybaDat = 0;

    // The number given here goes into the protocol, while the check itself marks its own two-digit
    // text in the data, so the two must agree. The result is passed through to let one check
    // depend on another.
    auto zapis = [&](bool prosla, int kod, const QString& param = QString()) {
        if (!prosla)
            prot.PridejChybu(kod, param);
        return prosla;
    };

    zapis(Kontrola01(false), 1);
    zapis(Kontrola02(false), 2);
    zapis(Kontrola03(false), 3);
    zapis(Kontrola04(false), 4);
    zapis(Kontrola05(false), 5);
    zapis(Kontrola06(false), 6);
    zapis(Kontrola07(false), 7);
    zapis(Kontrola08(false), 8);
    zapis(Kontrola09(false), 9);
    zapis(Kontrola10(false), 10);
    zapis(Kontrola11(false), 11);
    zapis(Kontrola12(false), 12);
    zapis(Kontrola13(false), 13);
    // Each failing candidate gets an entry of its own, though SeznamChyb holds "14" once.
    for (int i = 1; i <= MaxKandidatu; ++i)
        zapis(Kontrola14(i), 14, ParamKandidata(i));
    zapis(Kontrola15(), 15);
    zapis(Kontrola16(), 16);
    zapis(Kontrola17(false), 17);
    zapis(Kontrola18(false), 18);
    zapis(Kontrola19(false), 19);
    zapis(Kontrola20(false), 20);
    zapis(Kontrola21(), 21);
    zapis(Kontrola22(), 22);
    zapis(Kontrola62(), 62);
    zapis(Kontrola63(), 63);
    zapis(Kontrola64(), 64);
    zapis(Kontrola70(), 70);
    zapis(Kontrola71(), 71);

    // 97 only when not every person received an envelope (91 passed).
    if (zapis(Kontrola91(), 91))
        zapis(Kontrola97(), 97);
    zapis(Kontrola92(), 92);

    // 93 (many persons) goes with a failed 96, or stands alone when the precinct has no reference number.
    int reference = 0;
    if (!Kontrola96(&reference)) {
        // Written out instead of using zapis: the parameter needs the figure Kontrola96 gives out,
        // and the order in which call arguments are evaluated is not fixed.
        prot.PridejChybu(96, QStringLiteral("(%1)").arg(reference));
        zapis(Kontrola93(), 93);
    } else if (ReferencniPocetVolicu() == 0) {
        // The number is looked up again because a `reference` of 0 may also mean that no persons
        // were entered and no lookup was made.
        zapis(Kontrola93(), 93);
    }

    zapis(Kontrola94(), 94);
    zapis(Kontrola95(), 95);
    // The check must finish before ParamKontroly39 reads the text it collects, hence the separate
    // call.
    if (!Kontrola39())
        prot.PridejChybu(39, ParamKontroly39());
}

} // namespace velorin
