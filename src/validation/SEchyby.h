#pragma once
// The error catalogue (texts of the check codes from CISCHYB.RCD), the sorted error protocol of the last full
// check run, the error classes and the three run flags.

#include "common/Vyjimky.h"
#include "common/Zaznamy.h"

#include <QString>

#include <vector>

namespace velorin {

// ---- Error classes --------------------------------------------------------------------------------------
// A code is passable or a warning when its two-digit form stands in one of these lists on a code boundary
// (an odd 1-based position); every other code is a fatal error.
inline constexpr char KodyPropustitelne[] = "06070809101112";
inline constexpr char KodyUpozorneni[] = "91929394959697";

enum class TTridaChyby {
    tcChyba,         // fatal: the data are not accepted
    tcPropustitelna, // passable: the user may confirm and go on
    tcUpozorneni,    // warning, informative only
};

// Whether the two-character code stands in `seznam` (codes of two characters each) on a code boundary.
bool KodVSeznamu(const QString& seznam, const QString& kod);
// The code in two digits ("06"); longer or negative codes as they are written.
QString DvoumistnyKod(int kod);
TTridaChyby TridaChyby(int kod);
TTridaChyby TridaChyby(const QString& kod);

// An index outside a list.
class EListError : public EVelorin
{
public:
    explicit EListError(int index);
};

// ---- Error catalogue ------------------------------------------------------------------------------------
class TCisChyb
{
public:
    // Reads every whole record of ProgramDir's CISCHYB.RCD in file order; EInOutError when it cannot be read.
    TCisChyb();

    // The first record with this code, or NenalezenaChyba.
    TChybaInfo NajdiChybu(int iChyba) const;
    int Pocet() const { return int(m_zaznamy.size()); }

    // Returned for a code the catalogue does not hold: code -1, text "Chyba nenalezena".
    TChybaInfo NenalezenaChyba;

private:
    std::vector<TChybaInfo> m_zaznamy;
};

// ---- Error protocol -------------------------------------------------------------------------------------
class TChyba
{
public:
    int Chyba = 0;
    ShortString<200> Param;

    // The sort key: the code right-aligned in two characters, then the parameter (" 6", "14(kand.č.2)").
    QString AsString() const;
};

class TChybProt
{
public:
    explicit TChybProt(const TCisChyb& iCisChyb);
    TChybProt(const TChybProt&) = delete;
    TChybProt& operator=(const TChybProt&) = delete;

    // Inserts the entry before the first one whose sort key is not smaller (ordinal comparison), so the
    // protocol stays sorted and an equal entry goes before the existing one. The parameter is stored in
    // Windows-1250, cut to 200 characters.
    void PridejChybu(int iChyba, const QString& iParam = QString());
    void Clear();
    int Pocet() const { return int(m_chyby.size()); }

    // Entry `index` (from 0); EListError outside the protocol.
    const TChyba& VratChybu(int index) const;
    // The catalogue text of the entry's code ("Chyba nenalezena" for an unknown code).
    QString VratHlasku(int index) const;
    // VratHlasku + " " + the parameter; the blank is there also without a parameter.
    QString VratHlaskuParam(int index) const;

    const TCisChyb& CisChyb() const { return m_cisChyb; }

private:
    const TCisChyb& m_cisChyb;
    std::vector<TChyba> m_chyby;
};

// ---- Program-wide state ---------------------------------------------------------------------------------
// What the validation keeps for the whole program run, all of it in the one instance `Chyby`.
struct TChybyStav
{
    // Run flags: reset at the start of every full check run and set by the raiser, one per class.
    bool ZjistenaChyba = false;
    bool ZjistenaPropustitelna = false;
    bool ZjistenoUpozorneni = false;

    // The catalogue and the protocol of the program. Their owner (the main window) creates them and sets these;
    // the message window reads the catalogue, the full check run fills the protocol.
    TCisChyb* CisChyb = nullptr;
    TChybProt* ChybProt = nullptr;

    // The working text of the last run of check 39 (Sekontr.h): each problem found preceded by ", ".
    QString TextKontroly39;
};
extern TChybyStav Chyby;

} // namespace velorin
