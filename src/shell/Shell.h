#pragma once
// What the precinct program's shell keeps for the whole run, all of it in the one instance `Shell`: the windows
// created once by TProgram and kept for the program's life, and the results the export command's dialogs hand
// on to the steps after them.

#include <QString>

namespace velorin {

class TSE_menu;
class TZ_OProgramu_F;
class TZ_Info_F;
class TZ_PocetKopii_F;
class TZ_ExportDat_F;
class TZ_infoE_F;

struct TShellStav
{
    // The windows, in the order TProgram creates them; null before that and once they are gone.
    TSE_menu* SE_menu = nullptr;
    TZ_OProgramu_F* Z_OProgramu_F = nullptr;
    TZ_ExportDat_F* Z_ExportDat_F = nullptr;
    TZ_infoE_F* Z_infoE_F = nullptr;
    TZ_PocetKopii_F* Z_PocetKopii_F = nullptr;
    TZ_Info_F* Z_Info_F = nullptr;

    // The export dialog stored the export file during the current export command.
    bool ExportProveden = false;
    // The number of copies of the record chosen in the dialog, 1 to 9.
    int KopieZapisu = 2;
    // The title line and the body the dialog TZ_infoE_F shows (lines separated by "\n").
    QString InfoTitulek;
    QString InfoText;
};
extern TShellStav Shell;

} // namespace velorin
