#pragma once
// Which numbered checks run when a field of the data-entry window is left: one table, one row per field, its
// checks in order, each with its presentation, whether a failure ends the sequence, the figure its message shows,
// the condition under which it runs and the field the user is sent back to. Only the counts of section II, the
// candidates' votes and the last-candidate field have rows: sections I and III run no numbered check while they
// are typed (their fields refuse values they do not take instead).

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace velorin::vstup {

// How a failed check is presented in the message window: an error ("&Ignorovat"), a passable error or a warning
// (both "&Potvrdit"; the warning in blue).
enum class TPodaniHlasky {
    Chyba,
    Propustitelna,
    Upozorneni,
};

// What follows a failure: the sequence ends there, or the later checks still run (each failure then raises its
// message, in the order of the table).
enum class TPoSelhani {
    Konci,
    Pokracuje,
};

// The field the user is sent back to on "&Opravit".
enum class TPoleOpravy {
    OpustenePole,  // the field just left
    PrvniKandidat, // the votes field of the first position with a candidate (minCKAND)
};

// One run of a field's checks: what the window knows of the field left, and the figures the checks computed on
// the way for the messages.
struct TBehKontrol
{
    int kandidat = 0;           // the position of the votes field left; 0 for the other fields
    int posledniKandidat = 0;   // the last position of the district with a candidate (maxCKAND)
    int reference = 0;          // check 96: the reference count of voters of the precinct, 0 when there is none
    std::int64_t ocekavany = 0; // check 19: the last position with votes
};

// One check of a field.
struct TKontrolaPole
{
    int kod;                                           // the check's number, the code of its message
    bool (*kontrola)(TBehKontrol&);                    // true when the data pass
    TPodaniHlasky podani;                              // how its message is presented
    TPoSelhani poSelhani;                              // whether a failure ends the sequence
    bool (*podminka)(const TBehKontrol&) = nullptr;    // the check runs only when this holds (none: always)
    QString (*parametr)(const TBehKontrol&) = nullptr; // the figure its message shows (none: no figure)
    TPoleOpravy oprava = TPoleOpravy::OpustenePole;
};

// The checks of one field, by the field's object name. A row `sPozici` stands for the votes fields of every
// candidate position: the name followed by the position ("R_EdHlasy" for "R_EdHlasy1" ... "R_EdHlasy22").
struct TKontrolyPole
{
    const char* pole;
    bool sPozici;
    std::vector<TKontrolaPole> kontroly;
};

// The table: every field that runs numbered checks when it is left.
const std::vector<TKontrolyPole>& KontrolyPoli();

// The row of the field with this object name; `kandidat` gets the position of a votes field (0 for another
// field). EVelorin when the field has no row.
const TKontrolyPole& KontrolyPole(const QString& jmenoPole, int* kandidat = nullptr);

// Runs the checks of the row in its order. A check whose condition does not hold is passed over; a failed one
// calls `hlasit` with the check and the figure of its message at once (before the next check runs), and a
// failure of a check marked Konci ends the run.
void ProvedKontrolyPole(const TKontrolyPole& radek, TBehKontrol& beh,
                        const std::function<void(const TKontrolaPole&, const QString& parametr)>& hlasit);

} // namespace velorin::vstup
