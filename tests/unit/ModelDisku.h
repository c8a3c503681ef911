#pragma once
// A model of what a power loss keeps of the changes made through the durable layer (platform/Trvanlivost.h), for
// the tests of the order in which the stores put their changes on the disk.

#include "platform/Trvanlivost.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <map>
#include <set>

namespace velorin::test {

// What a power loss keeps, as a model fed with the calls of the durable layer: a change of a folder's entries (a
// file created, renamed, linked or deleted, a folder created or removed) is on the disk only once that folder has
// been synced after it, a file's data only once the file has been synced. A file that still lies where it was
// renamed to, whose data had not been synced through the layer when it was renamed (for a file written by other
// means: not at all), could be found empty after a crash under its final name. A second name (a hard link) shares
// the data of the first.
class TModelDisku
{
public:
    TModelDisku()
    {
        trvanlivost::NastavZapisovac([this](const trvanlivost::TZaznamUkonu& z) { Zaznam(z); });
    }
    ~TModelDisku() { trvanlivost::NastavZapisovac({}); }
    TModelDisku(const TModelDisku&) = delete;
    TModelDisku& operator=(const TModelDisku&) = delete;

    // What a power loss now would lose: each change of an entry not yet synced, each file whose data are not on
    // the disk, each file that got its name before its data were on the disk.
    QStringList Ztratilo() const
    {
        QStringList ztraty;
        for (const QString& soubor : prejmenovanaNeulozena)
            if (QFileInfo(soubor).isFile())
                ztraty << QStringLiteral("renamed before its data were synced: %1").arg(soubor);
        for (const auto& [slozka, jmena] : zmeneneSlozky)
            for (const QString& jmeno : jmena)
                ztraty << QStringLiteral("entry not synced: %1 in %2").arg(jmeno, slozka);
        for (const QString& soubor : neulozenaData)
            ztraty << QStringLiteral("data not synced: %1").arg(soubor);
        return ztraty;
    }
    int ukonu = 0;

private:
    static QString Cista(const QString& cesta) { return QDir::cleanPath(cesta); }
    void Zmena(const QString& cesta)
    {
        const QString c = Cista(cesta);
        zmeneneSlozky[c.left(c.lastIndexOf(u'/'))].insert(c.mid(c.lastIndexOf(u'/') + 1));
    }
    void Zaznam(const trvanlivost::TZaznamUkonu& z)
    {
        using trvanlivost::TUkon;
        ++ukonu;
        const QString cesta = Cista(z.cesta), cil = Cista(z.cil);
        switch (z.ukon) {
        case TUkon::Vytvoreni:
            soubory[z.fd] = cesta;
            neulozenaData.insert(cesta);
            ulozenaData.erase(cesta);
            Zmena(cesta);
            break;
        case TUkon::SynchronizaceSouboru: {
            const QString soubor = z.fd >= 0 ? soubory[z.fd] : cesta;
            neulozenaData.erase(soubor);
            ulozenaData.insert(soubor);
            break;
        }
        case TUkon::SynchronizaceSlozky:
            zmeneneSlozky.erase(cesta);
            break;
        case TUkon::Nahrazeni:
        case TUkon::Prejmenovani:
        case TUkon::Vymena:
            // The rename is done: what was renamed lies at the target now.
            if (QFileInfo(cil).isFile() && !ulozenaData.count(cesta))
                prejmenovanaNeulozena.insert(cil);
            else
                prejmenovanaNeulozena.erase(cil);
            neulozenaData.erase(cesta);
            if (ulozenaData.erase(cesta))
                ulozenaData.insert(cil);
            Zmena(cesta);
            Zmena(cil);
            break;
        case TUkon::PevnyOdkaz:
            if (ulozenaData.count(cesta))
                ulozenaData.insert(cil);
            if (neulozenaData.count(cesta))
                neulozenaData.insert(cil);
            Zmena(cil);
            break;
        case TUkon::SmazaniSouboru:
        case TUkon::VytvoreniSlozky:
        case TUkon::SmazaniSlozky:
            neulozenaData.erase(cesta);
            Zmena(cesta);
            break;
        }
    }

    std::map<int, QString> soubory;
    std::set<QString> neulozenaData; // written through the layer and not synced
    std::set<QString> ulozenaData;   // synced through the layer since last written
    std::map<QString, std::set<QString>> zmeneneSlozky;
    std::set<QString> prejmenovanaNeulozena; // final names given to data not synced
};

} // namespace velorin::test
