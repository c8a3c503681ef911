#pragma once
// The station and code-list record files, the result record files and the program-wide state built on them.

#include "Zaznamy.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace velorin {

constexpr int MaxKandidatu = 22;
// Two districts of 22 candidate rows: TabKandidatu[slot - 1][position - 1].
using TTabKandidatu = std::array<std::array<TKandidat, MaxKandidatu>, 2>;
constexpr int MaxClenuKomise = 255;

// ---- Program-wide state -------------------------------------------------------------------------------
// What the common library keeps for the whole program run, all of it in the one instance `Volby`: the working
// folders, the station and its precinct, the candidates, the result records and the list files as loaded.
// The archive (Archiv.h) and the lists (Seznamy.h) keep their state here too, beside the folders they use.
struct TVolbyStav
{
    // The three working folders, each ending with "/".
    QString ProgramDir; // folder of the running executable
    QString StationDir; // station folder: district files, the station record whose export flag changes
    QString DataDir;    // data folder: station record as loaded, result files, precinct archives
    QString ArchivDir;  // folder of the last archive copy to or from an archive folder (set by KopirujArchiv)

    TStanice Stanice;       // station record as loaded at start and re-read by every ZapisStanici
    TOkrsky Okrsky;         // code-list row of the precinct last found by NajdiOkrsek
    TIdentOkrsku AktOkrsek; // the precinct being worked on
    QString TerminVoleb;    // the days of the vote as text

    TTabKandidatu TabKandidatu;

    THlaso Hlaso;                // section I and the commission data of section III
    std::vector<TKomise> Komise; // names of the other commission members, 1..255 entries
    TDataT5 DataT5;              // counts of section II as kept in the precinct archive

    // The list files "Seznam.T" and "Pristupy.T" as loaded, 8-bit text; every change is written through to the
    // file at once.
    QByteArray SeznamText;
    QByteArray PristupyText;
};
extern TVolbyStav Volby;

// ---- Working folders ----------------------------------------------------------------------------------
// Sets ProgramDir from the executable's path and StationDir/DataDir from the command-line parameters
// (without the program name): exactly one parameter P names the precinct folder "data/P/".
void NastavAdresare(const QString& cestaProgramu, const QStringList& parametry);

// ---- Station and code-list files ----------------------------------------------------------------------
void NactiStanici();
// Sets the export flag ("A" or "N") in StationDir's STANICE.RCD; every other byte is written back as read.
void ZapisStanici(const QString& priznak);
bool NajdiOkrsek(const TIdentOkrsku& ident, TOkrsky& radek);
bool ExistujeObec(const QString& obec);
int PocetKandidatu(Word obvod);
TKandidat PrazdnyKandidat();
void NactiKandidaty();
TKandidat DejKandidata(Word obvod, int pozice);
int PocetVolicu(const QString& obec, int okrsek);
void AktualizujMD5Pristupy();

// The days of the vote as printed and shown, chosen from the station's district and round (a round that is
// not a number counts as round 1): district 60 voted in January 2025, every other one in September 2024.
QString VyberTerminVoleb(const QString& obvod, const QString& kolo);

// Name of a precinct archive file: prefix ("O" accepted, "E" entered) + "S" in round 1 (station's Kolo
// "1"), "T" otherwise + municipality number + "." + the precinct number in five digits ("OS529303.00007").
QString JmenoArchivu(const QString& obec, int okrsek, const QString& prefix);

// ---- Result files -------------------------------------------------------------------------------------
void NactiHlaso();
void ZapisHlaso();
void NastavPocetClenu(int pocet);
void NactiKomisi();
void ZapisKomisi();

} // namespace velorin
