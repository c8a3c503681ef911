#pragma once
// The list files "Seznam.T" (precincts and the state of their data) and "Pristupy.T" (users of a
// collection-point station), both protected containers with one line of fixed-width entries, and the
// password digest kept in the access list. The lists as loaded are Volby.SeznamText and Volby.PristupyText
// (SElib.h).

#include "SElib.h"
#include "Zaznamy.h"

#include <QByteArray>
#include <QString>

namespace velorin {

constexpr int DelkaZaznamuSeznamu = 14;
constexpr int DelkaZaznamuPristupu = 83;

// A precinct found in SeznamText.
struct TSeznamOkrsku
{
    static constexpr int Velikost = 20;
    ShortString<6> Obec;
    std::int32_t Okrsek = 0;
    ShortString<1> Stav;     // "N" = erroneous data, anything else = correct
    ShortString<1> Export;   // "N" = not exported, anything else = exported
    std::int32_t Pozice = 0; // 1-based position of the entry in SeznamText

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("Obec", r.Obec), v("Okrsek", r.Okrsek), v("Stav", r.Stav), v("Export", r.Export), v("Pozice", r.Pozice);
    }
};

// One user of the access list.
struct TPristup
{
    static constexpr int Velikost = 92;
    ShortString<15> Jmeno;
    ShortString<64> Heslo; // HashHesla of the password
    ShortString<1> Uroven;
    ShortString<1> Novy;
    ShortString<1> Blok;
    std::int32_t Pozice = 0;

    template <class R, class V> static void pole(R& r, V&& v)
    {
        v("Jmeno", r.Jmeno), v("Heslo", r.Heslo), v("Uroven", r.Uroven), v("Novy", r.Novy), v("Blok", r.Blok);
        v("Pozice", r.Pozice);
    }
};

// Loads ProgramDir "Seznam.T" into SeznamText (first line of the payload). A missing file is created empty;
// a missing or empty file gives an empty list and false.
bool NactiSeznam();
// Looks the precinct up in SeznamText. Only whole entries are compared, so a key that happens to span two
// entries is not a match.
bool NajdiVSeznamu(const TIdentOkrsku& ident, TSeznamOkrsku& vysledek);
// Removes the precinct's entry, rewrites "Seznam.T" (an empty list leaves an empty file) and deletes the
// precinct's archive file DataDir + JmenoArchivu(obec, okrsek, prefix). False when the entry is not found.
bool SmazZeSeznamu(const QString& obec, int okrsek, const QString& prefix);

// Loads ProgramDir "Pristupy.T" into PristupyText, as NactiSeznam does.
bool NactiPristupy();
// Replaces the user's entry in place, or appends it, rewrites "Pristupy.T" and refreshes MD5Pristupy of the
// station record.
bool UlozPristup(const TPristup& pristup);

// SHA-256 of HesloPredpona + heslo + HesloPripona (UTF-8) as 64 lower-case hexadecimal digits.
QString HashHesla(const QString& heslo);

} // namespace velorin
