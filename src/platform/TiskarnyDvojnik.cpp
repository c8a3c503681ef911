/*
 * Plays the print system from memory: printers come from Pridej, and a sent job is rendered to a
 * temporary PDF whose bytes are kept in Ulohy.
 */
#include "TiskarnyDvojnik.h"

#include "common/Vyjimky.h"

#include <QFile>
#include <QTemporaryDir>

namespace velorin {

void TTiskarnyDvojnik::Pridej(const QString& jmeno, TStavTiskarny stav)
{
    // Adding a known name again changes its state but keeps its place in the order, and so the
    // default.
    if (!m_stavy.contains(jmeno))
        m_poradi << jmeno;
    m_stavy.insert(jmeno, stav);
}

QStringList TTiskarnyDvojnik::Nazvy()
{
    return m_poradi;
}

QString TTiskarnyDvojnik::Vychozi()
{
    if (!VychoziTiskarna.isEmpty())
        return VychoziTiskarna;
    return m_poradi.isEmpty() ? QString() : m_poradi.first();
}

TStavTiskarny TTiskarnyDvojnik::Stav(const QString& jmeno)
{
    return m_stavy.value(jmeno, TStavTiskarny::Neni);
}

QString TTiskarnyDvojnik::Odesli(const TTiskovaUloha& uloha)
{
    TOdeslanaUloha odeslana{uloha.Tiskarna, uloha.Titulek, uloha.Kopie, {}};
    QTemporaryDir prace;
    if (!prace.isValid())
        throw EVelorin(QStringLiteral("Nelze vytvořit dočasnou složku: %1").arg(prace.errorString()));
    const QString soubor = prace.filePath(QStringLiteral("tisk.pdf"));
    uloha.ZapisPdf(soubor);
    QFile f(soubor);
    // If the PDF cannot be opened, the job is still recorded, with Pdf empty.
    if (f.open(QIODevice::ReadOnly))
        odeslana.Pdf = f.readAll();
    Ulohy.append(odeslana);
    return Odmitnuti;
}

} // namespace velorin
