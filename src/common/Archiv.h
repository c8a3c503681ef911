#pragma once
// The precinct data archive: the counts of section II (`DataT5`) as one fixed-width text line in a protected
// container, named after the precinct, kept in DataDir and copied unchanged by the export.

#include "Zaznamy.h"

#include <QByteArray>
#include <QString>

namespace velorin {

constexpr int DelkaRadkuArchivu = 366;

// Folder of the last archive copy to or from an archive folder (set by KopirujArchiv).
extern QString ArchivDir;

// Sets every field of DataT5 to 0 or the empty string.
void VycistiT5();

// The archive line of a record: numbers right-aligned with blanks, strings left-aligned padded with blanks,
// Doubles rounded to a whole number (12.6 gives 13). Windows-1250, 366 characters for values in range.
QByteArray RadekArchivu(const TDataT5& data);
// The record of an archive line; EConvertError for a field that does not convert (or a line too short).
TDataT5 ZRadkuArchivu(const QByteArray& radek);

// Clears DataT5, then loads it from the archive file of the precinct with the prefix ("O" or "E") in
// `slozka` (DataDir when empty) when that file exists. Work files in StationDir.
void NactiArchiv(const TIdentOkrsku& k, const QString& prefix, const QString& slozka = QString());
// Loads the stored data of the station's precinct as the check procedure needs them: AktOkrsek from the
// station record, DataT5 from the "O" archive or else the "E" one (cleared when neither exists), HLASO.RCD,
// and KOMISE.RCD when more than one member is present and the file is not empty (Komise otherwise empty).
void NactiDataOkrsku();

// Writes DataT5 as the archive file of the precinct with the prefix. When the file does not exist yet but the
// "E" file does, the "E" file is deleted once the new file is in place; an existing file is replaced
// atomically.
void ZapisArchiv(const TIdentOkrsku& k, const QString& prefix);

// The archive folder of a kind under a base folder ("OKRSEK" gives the base itself); created when missing.
QString AdresarArchivu(const QString& druh, const QString& zaklad);
// Copies one archive file between folders; 1 after the ordinary copy, 2 after the block-by-block fallback.
int KopirujArchiv(const QString& zdroj, const QString& cil, const QString& obec, const QString& prefix, int okrsek,
                  bool failIfExists);

} // namespace velorin
