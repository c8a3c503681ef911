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

bool SouborExistuje(const QString& slozka, const QString& jmeno);

// Whole content of a file; EInOutError when it cannot be opened or read.
QByteArray CtiSoubor(const QString& cesta);

// Replaces the file atomically: writes a temporary file in the same folder, flushes it to the disk and
// renames it over the old one. The writer may throw; the old file then stays as it was and the temporary
// file is removed. EInOutError when the file cannot be written.
void ZapisSouborAtomicky(const QString& cesta, const std::function<void(QIODevice&)>& zapisovac);
void ZapisSouborAtomicky(const QString& cesta, const QByteArray& obsah);

// Deletes the file when it exists; EInOutError when it exists and cannot be deleted.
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
