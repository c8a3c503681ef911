// The error catalogue every kit carries: one short text for every code a check can raise, in the words of the
// commission's record. The installer turns it into CISCHYB.RCD; the message window and the check protocol show
// the text of a finding's code. A text holds at most 62 characters (the record's field).

#include "Sada.h"

#include "validation/SEchyby.h"

namespace velorin::sada {

QString TypChyby(int kod)
{
    switch (TridaChyby(kod)) {
    case TTridaChyby::tcPropustitelna:
        return QStringLiteral("P"); // propustitelná: the commission may confirm and go on
    case TTridaChyby::tcUpozorneni:
        return QStringLiteral("U"); // upozornění: informative only
    case TTridaChyby::tcChyba:
        break;
    }
    return QStringLiteral("F"); // fatální: the record is not accepted
}

std::vector<TChyba> KatalogChyb()
{
    // clang-format off
    const std::vector<std::pair<int, const char16_t*>> texty = {
        {1, u"Obec není v číselníku obcí"},
        {2, u"Okrsek nepatří mezi okrsky této obce"},
        {3, u"Kontrolní číslo KČ1 nesouhlasí s číslem obce a okrsku"},
        {4, u"Senátní obvod nesouhlasí s obvodem okrsku"},
        {5, u"Kolo voleb nesouhlasí s kolem instalace"},
        {6, u"Počet voličů v seznamu je nula"},
        {7, u"Voliči jsou v seznamu, ale nebyla vydána žádná obálka"},
        {8, u"Počet vydaných obálek je větší než počet voličů"},
        {9, u"Obálky byly vydány, ale žádná nebyla odevzdána"},
        {10, u"Počet odevzdaných obálek je větší než počet vydaných"},
        {11, u"Obálky byly odevzdány, ale není žádný platný hlas"},
        {12, u"Počet platných hlasů je větší než počet odevzdaných obálek"},
        {13, u"Kontrolní číslo KČ2 nesouhlasí se zapsanými počty"},
        {14, u"Kandidát má více hlasů, než je platných hlasů"},
        {15, u"Součet hlasů kandidátů se nerovná počtu platných hlasů"},
        {16, u"Hlasy u čísla, pod kterým v obvodu žádný kandidát není"},
        {17, u"Kontrolní číslo KČ3 nesouhlasí s hlasy kandidátů"},
        {18, u"Kontrolní číslo KČ4 nesouhlasí (součet KČ2 a KČ3)"},
        {19, u"Číslo posledního kandidáta s hlasy nesouhlasí"},
        {20, u"Číslo posledního kandidáta je větší než počet kandidátů"},
        {21, u"Hlasy u kandidáta, který nekandiduje"},
        {22, u"Hlasy u kandidáta, který do 2. kola nepostoupil"},
        {39, u"Neúplné údaje o okrskové volební komisi"},
        {62, u"Chybný typ věty v datech zápisu"},
        {63, u"Chybný příznak opravy v datech zápisu"},
        {64, u"Chybný příznak chyby v datech zápisu"},
        {70, u"Chybný původ dat zápisu"},
        {71, u"Kontrolní součet dat zápisu nesouhlasí"},
        {91, u"Úřední obálku dostali všichni voliči ze seznamu"},
        {92, u"Odevzdáno méně než 80 % vydaných obálek"},
        {93, u"Ve výpisu ze seznamu je 2000 a více voličů"},
        {94, u"Vydáno neobvykle málo obálek vůči počtu voličů"},
        {95, u"Platných hlasů je méně než 75 % odevzdaných obálek"},
        {96, u"Počet voličů se výrazně liší od očekávaného počtu"},
        {97, u"Obálku dostalo více než 80 % voličů ze seznamu"},
    };
    // clang-format on
    std::vector<TChyba> katalog;
    for (const auto& [kod, text] : texty)
        katalog.push_back({kod, TypChyby(kod), QString::fromUtf16(text)});
    return katalog;
}

} // namespace velorin::sada
