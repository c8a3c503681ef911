// velorin-nastroj archiv-cti / archiv-zapis: the precinct archive file as a JSON object and back.

#include "Prikazy.h"

#include "common/Archiv.h"
#include "common/Kontejner.h"
#include "common/SElib.h"
#include "common/Soubory.h"
#include "common/ZaznamyJson.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace nastroj {
namespace {

using namespace velorin;

// The archive key from the settings file beside the tool (or VELORIN_NASTAVENI).
QString Klic()
{
    return KlicZNastaveni(QStringLiteral("KlicArchivu"), QCoreApplication::applicationDirPath() + u'/');
}

// A private folder for the work files, so that the tool leaves nothing beside the archive.
QString PracovniSlozka(const QTemporaryDir& tmp)
{
    // The QTemporaryDir constructor does not throw, so a failure has to be tested here. The caller
    // owns tmp and must keep it alive while the path is in use, because its destructor deletes the
    // folder.
    if (!tmp.isValid())
        throw EInOutError(tmp.path(), tmp.errorString());
    return tmp.path() + u'/';
}

// Strips spaces from the end only: " AB  " becomes " AB", and a field of nothing but spaces
// becomes empty.
template <int N> void OriznoutMezery(ShortString<N>& s)
{
    QByteArray b = s.bytes();
    while (b.endsWith(' '))
        b.chop(1);
    s.setBytes(b);
}

int ArchivCti(const QStringList& argumenty)
{
    if (argumenty.size() != 1)
        return Pouziti();
    const QString cesta = NajdiCestu(argumenty.first());
    // Tested before the container is opened, so that a missing file or a folder is reported with
    // the system's own text for ENOENT.
    if (!QFileInfo(cesta).isFile())
        throw EInOutError(cesta, PopisSystemoveChyby(ENOENT));
    QTemporaryDir tmp;
    const QByteArray payload = CtiKontejner(cesta, Klic(), PracovniSlozka(tmp));
    // Only the first line of the payload is parsed as the record; a payload without a line feed is
    // taken whole.
    const QByteArray radek = payload.left(payload.indexOf('\n') < 0 ? payload.size() : payload.indexOf('\n'));
    TDataT5 data = ZRadkuArchivu(radek);
    // The requires test is decided at compile time for the type of the field, so fields without
    // bytes() pass through unchanged.
    TDataT5::pole(data, [](const char*, auto& f) {
        if constexpr (requires { f.bytes(); })
            OriznoutMezery(f);
    });
    // "Radek" carries the line as it was read, with the padding that was just trimmed from the
    // parsed fields.
    Vypis(ZaznamNaJson(data, "", {{"Radek", json::Retezec(ZCp1250(radek))}}) + '\n');
    return 0;
}

int ArchivZapis(const QStringList& argumenty)
{
    if (argumenty.size() != 1)
        return Pouziti();
    QFile vstup;
    if (!vstup.open(stdin, QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("(standardní vstup)"), vstup.errorString());
    QJsonParseError chyba;
    const QJsonDocument doc = QJsonDocument::fromJson(vstup.readAll(), &chyba);
    if (chyba.error != QJsonParseError::NoError || !doc.isObject())
        throw EVelorin(QStringLiteral("Na standardním vstupu není objekt JSON: %1").arg(chyba.errorString()));
    QJsonObject o = doc.object();
    // archiv-cti adds "Radek" beside the record's fields. Dropping it lets that output be fed
    // straight back in, and editing it has no effect on the archive.
    o.remove(QStringLiteral("Radek"));
    const TDataT5 data = ZaznamZJson<TDataT5>(o);
    const QString cesta = NajdiCestu(argumenty.first());
    QTemporaryDir tmp;
    ZapisKontejner(RadekArchivu(data), cesta, Klic(), PracovniSlozka(tmp));
    return 0;
}

// Runs during static initialization, before main looks the command up. The && reaches the second
// registration because RegistrujPrikaz returns true.
const bool registrovano =
    RegistrujPrikaz("archiv-cti", "SOUBOR   vypíše data archivu okrsku jako objekt JSON", &ArchivCti) &&
    RegistrujPrikaz("archiv-zapis", "SOUBOR   zapíše archiv okrsku z objektu JSON na standardním vstupu", &ArchivZapis);

} // namespace
} // namespace nastroj
