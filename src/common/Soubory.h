#pragma once
// File access of the whole system. File names are matched without regard to case, as the programs and the
// installer spell some names differently ("stanice.rcd", "Stanice.rcd", "STANICE.RCD" are one file). Every
// error becomes an EInOutError naming the file; a stored file is replaced atomically.

#include "Vyjimky.h"
#include "Zaznamy.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;

namespace velorin {

// The path of `jmeno` (which may contain "/") inside `slozka` (which ends with "/"). Each component that
// does not exist in the given spelling is looked up ignoring case; a component found in neither way keeps
// the given spelling, so a new file gets the name the caller gave it.
QString NajdiSoubor(const QString& slozka, const QString& jmeno);
// The same for a whole path.
QString NajdiCestu(const QString& cesta);

// The folder with its trailing "/", which joins it to a name by concatenation.
inline QString SeLomitkem(QString slozka)
{
    if (!slozka.endsWith(u'/'))
        slozka += u'/';
    return slozka;
}

bool SouborExistuje(const QString& slozka, const QString& jmeno);

// Whole content of a file; EInOutError when it cannot be opened or read.
QByteArray CtiSoubor(const QString& cesta);

// Who may read a stored file.
enum class PristupKSouboru {
    Vlastnik, // the owner alone (0600): keys, digests, the commission's data; the default
    Vsichni,  // as the umask allows (0666 less the umask), or the mode of the file it replaces
};

// Replaces the file durably and atomically: writes a temporary file in the same folder, syncs it to the disk,
// renames it over the old one and syncs the folder; every step is checked. When a step fails (or the writer
// throws) the old file stays as it was and the temporary file is removed; EInOutError then says what failed.
// A failure of the folder's sync after the rename is reported too (the new file is in place, but not yet
// known to survive a power loss).
void ZapisSouborAtomicky(const QString& cesta, const std::function<void(QIODevice&)>& zapisovac,
                         PristupKSouboru pristup = PristupKSouboru::Vlastnik);
void ZapisSouborAtomicky(const QString& cesta, const QByteArray& obsah,
                         PristupKSouboru pristup = PristupKSouboru::Vlastnik);

// Creates the folder with every missing folder above it, each readable by the owner only (0700) and synced into
// its parent; an existing folder is left as it is. EInOutError when a level cannot be created.
void VytvorSlozky(const QString& cesta);

// Syncs a folder's entries to the disk (after files in it were created, renamed or deleted); EInOutError when
// the sync fails.
void SynchronizujSlozku(const QString& slozka);

// A seam for crash tests. The file layer counts its steps (creating a temporary file, writing it, syncing
// it, renaming it, syncing the folder, deleting a file); when armed, step number `krok` (counted from the
// call) throws EInOutError or ends the process at once with _exit(`kod`), as a power loss would. Off by
// default; when off, a step costs one increment.
namespace ZkouskaPadu {
enum class Zpusob { Vyjimka, Konec };
void Nastav(int krok, Zpusob zpusob = Zpusob::Vyjimka, int kod = 86);
// Disarms the seam and sets the count of steps back to 0.
void Vypni();
// Steps done since the last Nastav or Vypni.
int Pocet();
} // namespace ZkouskaPadu

// Deletes the file when it exists and syncs its folder; EInOutError when it exists and cannot be deleted.
void SmazSoubor(const QString& cesta);

// Whole records of a record file; a partial record at the end is ignored.
template <class T> std::vector<T> CtiZaznamy(const QString& cesta)
{
    const QByteArray data = CtiSoubor(cesta);
    std::vector<T> out;
    out.reserve(std::size_t(data.size() / T::Velikost));
    for (qsizetype pos = 0; pos + T::Velikost <= data.size(); pos += T::Velikost)
        out.push_back(ZaznamZBajtu<T>(data.constData() + pos));
    return out;
}

// The first record of a record file; EInOutError when the file is shorter than one record.
template <class T> T CtiPrvniZaznam(const QString& cesta)
{
    const QByteArray data = CtiSoubor(cesta);
    if (data.size() < T::Velikost)
        throw EInOutError(cesta, QStringLiteral("čtení za koncem souboru"));
    return ZaznamZBajtu<T>(data.constData());
}

// Replaces a record file by these records.
template <class T> void ZapisZaznamy(const QString& cesta, const std::vector<T>& zaznamy)
{
    QByteArray data;
    data.reserve(qsizetype(zaznamy.size()) * T::Velikost);
    for (const T& r : zaznamy)
        data += ZaznamNaBajty(r);
    ZapisSouborAtomicky(cesta, data);
}

} // namespace velorin
