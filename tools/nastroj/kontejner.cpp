// velorin-nastroj kontejner-zapis / kontejner-cti: a payload file into a protected container and back, with
// a key named by its setting.

#include "Prikazy.h"

#include "common/Kontejner.h"
#include "common/Soubory.h"
#include "common/Vyjimky.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace nastroj {
namespace {

const QStringList kKlice = {"KlicArchivu", "KlicSeznamu", "KlicSadyOkrsku", "KlicSadyPM"};

struct Argumenty
{
    QString vstup;
    QString vystup;
    QString klic; // the key itself
};

// The container's work files go into a private folder of their own (0700, removed afterwards): a folder shared
// with the user's files would have its "data.comp" and "data.temp" taken for leftovers and deleted.
class TPracovniSlozka
{
public:
    TPracovniSlozka()
    {
        if (!m_slozka.isValid())
            throw velorin::EInOutError(
                QDir::tempPath(), QStringLiteral("pracovní adresář nelze vytvořit (%1)").arg(m_slozka.errorString()));
        QFile::setPermissions(m_slozka.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Cesta() const { return m_slozka.path() + u'/'; }

private:
    QTemporaryDir m_slozka;
};

// VSTUP VYSTUP --klic NAZEV, the option anywhere; false when the command line has another form.
bool Rozeber(const QStringList& argumenty, Argumenty& a)
{
    QStringList soubory;
    QString nazev;
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        if (argumenty[i] == QStringLiteral("--klic")) {
            if (i + 1 >= argumenty.size() || !nazev.isEmpty())
                return false;
            nazev = argumenty[++i];
        } else {
            soubory << argumenty[i];
        }
    }
    if (soubory.size() != 2 || nazev.isEmpty())
        return false;
    if (!kKlice.contains(nazev))
        throw velorin::EVelorin(
            QStringLiteral("Neznámý klíč „%1“; použijte jeden z: %2.").arg(nazev, kKlice.join(QStringLiteral(", "))));
    a.vstup = velorin::NajdiCestu(soubory[0]);
    a.vystup = velorin::NajdiCestu(soubory[1]);
    a.klic = velorin::KlicZNastaveni(nazev, QCoreApplication::applicationDirPath() + u'/');
    return true;
}

int KontejnerZapis(const QStringList& argumenty)
{
    Argumenty a;
    if (!Rozeber(argumenty, a))
        return Pouziti();
    const TPracovniSlozka prace;
    velorin::ZapisKontejner(velorin::CtiSoubor(a.vstup), a.vystup, a.klic, prace.Cesta());
    return 0;
}

int KontejnerCti(const QStringList& argumenty)
{
    Argumenty a;
    if (!Rozeber(argumenty, a))
        return Pouziti();
    const TPracovniSlozka prace;
    velorin::ZapisSouborAtomicky(a.vystup, velorin::CtiKontejner(a.vstup, a.klic, prace.Cesta()));
    return 0;
}

const bool registrovanoZapis =
    RegistrujPrikaz("kontejner-zapis", "VSTUP VYSTUP --klic NAZEV   zapíše soubor VSTUP jako chráněný kontejner VYSTUP",
                    &KontejnerZapis);
const bool registrovanoCti = RegistrujPrikaz(
    "kontejner-cti", "VSTUP VYSTUP --klic NAZEV   přečte chráněný kontejner VSTUP do souboru VYSTUP", &KontejnerCti);

} // namespace
} // namespace nastroj
