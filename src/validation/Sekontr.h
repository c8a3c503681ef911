#pragma once
// The numbered checks of the result data. Each KontrolaNN returns true when the data pass. A failing check
// marks its code in the data through OznacChybu, except a quiet one asked to stay quiet (`tichy` = true),
// which only returns false. Only the full run ProvedKontroly adds entries to the error protocol.
//
// The checks read the program-wide DataT5, Stanice, Hlaso, Komise and TabKandidatu and the code-list
// lookups (which may raise EInOutError / EConvertError; nothing is caught here). Optional out-values give
// the figure the check computed, for the message of the data-entry window.

#include "SEchyby.h"

#include <QString>

#include <cstdint>

namespace velorin {

// The raiser: marks a two-character code ("07") in SeznamChyb (once, cut to 50 characters), sets the run
// flag of its class and, unless it is a warning, sets ChybaDat to 1.
void OznacChybu(const QString& kod);

// Who started the full run. A run of the check command or of the save starts ChybaDat afresh; another one
// (export and print) keeps it as stored.
enum class TSpusteniKontrol {
    KontrolaNeboUlozeni,
    Jine,
};

// The full run: empties the protocol ChybProt (which must be set), resets the run flags and SeznamChyb, runs
// every check in its fixed order and adds one protocol entry per failure. EVelorin when ChybProt is not set.
void ProvedKontroly(TSpusteniKontrol spusteni);

// The protocol parameter of check 39: "Nalezené problémy: " and the problems of Chyby.TextKontroly39.
QString ParamKontroly39();

// Parameter of check 14 in the protocol: "(kand.č." + the candidate number + ")".
QString ParamKandidata(int kandidat);

// The reference number of voters of the precinct of DataT5 (PocetVolicu), used by check 96.
int ReferencniPocetVolicu();

// ---- Checks -----------------------------------------------------------------------------------------------
bool Kontrola01(bool tichy); // the municipality is in the code list
bool Kontrola02(bool tichy); // the precinct lies in a range of its municipality (sets Okrsky)
bool Kontrola03(bool tichy, std::int64_t* vypocteno = nullptr); // KC1
bool Kontrola04(bool tichy);                                    // the district of the precinct
bool Kontrola05(bool tichy);                                    // the round of the station
bool Kontrola06(bool tichy);                                    // persons entered > 0
bool Kontrola07(bool tichy);                                    // envelopes issued when there are voters
bool Kontrola08(bool tichy);                                    // not more envelopes than persons
bool Kontrola09(bool tichy);                                    // envelopes returned when issued
bool Kontrola10(bool tichy);                                    // not more returned than issued
bool Kontrola11(bool tichy);                                    // valid votes when envelopes returned
bool Kontrola12(bool tichy);                                    // not more valid votes than returned envelopes
bool Kontrola13(bool tichy, std::int64_t* vypocteno = nullptr); // KC2
bool Kontrola14(int kandidat);                                  // a candidate has no more votes than are valid
bool Kontrola15();                                              // the votes add up to the valid votes
bool Kontrola16();                                              // no votes behind the district's candidates
bool Kontrola17(bool tichy, std::int64_t* vypocteno = nullptr); // KC3
bool Kontrola18(bool tichy, std::int64_t* vypocteno = nullptr); // KC4
bool Kontrola19(bool tichy, std::int64_t* vypocteno = nullptr); // PoslKand
bool Kontrola20(bool tichy);                                    // PoslKand within the district's candidates
bool Kontrola21();                                              // no votes for an empty candidate slot
bool Kontrola22();                                              // the same in round 2
bool Kontrola39();                                              // the commission part
bool Kontrola62();                                              // TypVety
bool Kontrola63();                                              // Oprava
bool Kontrola64();                                              // ChybaDat
bool Kontrola70();                                              // Puvod
bool Kontrola71();                                              // KontrSoucet2
bool Kontrola91();                                              // not every person received an envelope
bool Kontrola92();                                              // share of returned envelopes
bool Kontrola93(bool ignorovano = false);                       // fewer than 2000 persons
bool Kontrola94();                                              // share of issued envelopes not too low
bool Kontrola95();                                              // share of valid votes
bool Kontrola96(int* reference = nullptr); // persons against the reference number (given out when read)
bool Kontrola97();                         // share of issued envelopes at most 80 %

} // namespace velorin
