#pragma once
// The precinct data archive: the counts of section II (`DataT5`) as one fixed-width text line in a protected
// container, named after the precinct, kept in DataDir and copied unchanged by the export.

#include "SElib.h"
#include "Vyjimky.h"
#include "Zaznamy.h"

#include <QByteArray>
#include <QString>

namespace velorin {

constexpr int DelkaRadkuArchivu = 366;

// An archive line that cannot be written (a value wider than its field) or read (a line of another length).
class EArchiv : public EVelorin
{
public:
    // `pole`: the record field whose value does not fit its width, when that is the reason.
    explicit EArchiv(const QString& zprava, const QString& pole = QString());
    const QString& pole() const { return m_pole; }

private:
    QString m_pole;
};

// Sets every field of DataT5 to 0 or the empty string.
void VycistiT5();

// The archive line of a record: numbers right-aligned with blanks, strings left-aligned padded with blanks,
// Doubles rounded to a whole number (12.6 gives 13). Windows-1250, always 366 characters: EArchiv (naming the
// field) for a value wider than its field.
QByteArray RadekArchivu(const TDataT5& data);
// The message of EArchiv for the first field of the record that does not fit its width; empty when all fit.
// `pole`, when given, receives the name of that field ("KC2").
QString PoleMimoSirku(const TDataT5& data, QString* pole = nullptr);
// The record of an archive line; EArchiv for a line that is not exactly 366 characters long, EConvertError for
// a field that does not convert.
TDataT5 ZRadkuArchivu(const QByteArray& radek);

// Clears DataT5, then loads it from the archive file of the precinct with the prefix ("O" or "E") in
// `slozka` (DataDir when empty) when that file exists. Work files in StationDir.
void NactiArchiv(const TIdentOkrsku& k, const QString& prefix, const QString& slozka = QString());
// Loads the stored data of the station's precinct as the check procedure needs them: AktOkrsek from the
// station record, DataT5 from the "O" archive or else the "E" one (cleared when neither exists), HLASO.RCD,
// and KOMISE.RCD when more than one member is present and the file is not empty (Komise otherwise empty).
// When both archives exist (a save cut off half-way), the one written last is loaded and its prefix returned;
// the result is empty otherwise.
QString NactiDataOkrsku();

// Writes DataT5 as the archive file of the precinct with the prefix. When the file does not exist yet but the
// "E" file does, the "E" file is deleted once the new file is in place; an existing file is replaced
// atomically.
void ZapisArchiv(const TIdentOkrsku& k, const QString& prefix);

// The archive folder of a kind under a base folder ("OKRSEK" gives the base itself); created when missing.
QString AdresarArchivu(const QString& druh, const QString& zaklad);
// Copies one archive file between folders; 1 after the ordinary copy, 2 after the block-by-block fallback.
// The archive folder of the copy is left in Volby.ArchivDir.
int KopirujArchiv(const QString& zdroj, const QString& cil, const QString& obec, const QString& prefix, int okrsek,
                  bool failIfExists);

} // namespace velorin
