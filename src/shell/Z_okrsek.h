#pragma once
// The commands of the menu "Okrsek" on the precinct's data: the checks (F3), the export with the printed
// record T/5 (F4) and the deletion of the entered data. With the data entry (F2) they move a precinct through
// its states: not entered (no data file), entered (the "E" file), accepted (the "O" file) and exported (the "O"
// file and the station's export flag "A").

#include <QString>

namespace velorin {

class TNahledTisku;
class TSE_menu;

// "&Kontroly": the full check run with the control protocol shown; the data are stored as accepted ("O")
// without a fatal error, as entered ("E") with one.
void Kontroly_MIClick(TSE_menu& menu);
// "&Export dat a tisk zápisu": the checks again (unless the save has just run them), the findings announced,
// the export dialogs, and after a successful export the export flag "A" and the record printed.
void ExportTisk_MIClick(TSE_menu& menu);
// "Zrušení pořízených dat": deletes the precinct's data file after a question.
void ZrusitData_MIClick(TSE_menu& menu);

// Where the precinct's record stands, in words for the main window's status line, from the data files, the
// findings stored with the accepted data and the export flag. Never throws: an unreadable file is named so.
QString PopisStavuDat();
// Whether the precinct's data are accepted (the "O" file) but not exported yet.
bool PrijataNeexportovana();

// Connects the three commands to their menu items and enables the items.
void PripojPrikazyOkrsku(TSE_menu& menu);

// The preview through which the record is printed: the program's preview window unless a test has put in
// another (nullptr returns to the window).
TNahledTisku& NahledZapisu();
void NastavNahledZapisu(TNahledTisku* nahled);

} // namespace velorin
