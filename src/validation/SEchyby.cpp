/*
 * Sorts check codes into error classes, holds the catalogue of their texts and collects the
 * failures of a run in a sorted protocol. A protocol entry keeps just the code and the parameter;
 * its text is looked up in the catalogue on each request, so the catalogue must outlive the
 * protocol that refers to it.
 */
#include "SEchyby.h"

#include "common/SElib.h"
#include "common/Soubory.h"

namespace velorin {

TChybyStav Chyby;

bool KodVSeznamu(const QString& seznam, const QString& kod)
{
    // Stepping by two keeps a match from straddling two codes: in "0607" the code "60" is not
    // found.
    for (qsizetype i = 0; i + 2 <= seznam.size(); i += 2) {
        if (QStringView(seznam).mid(i, 2) == kod)
            return true;
    }
    return false;
}

QString DvoumistnyKod(int kod)
{
    // Padding does not cut, so 123 stays "123", matches no two-character piece and is classed as
    // tcChyba.
    return kod >= 0 ? QString::number(kod).rightJustified(2, u'0') : QString::number(kod);
}

TTridaChyby TridaChyby(const QString& kod)
{
    if (KodVSeznamu(QString::fromLatin1(KodyPropustitelne), kod))
        return TTridaChyby::tcPropustitelna;
    if (KodVSeznamu(QString::fromLatin1(KodyUpozorneni), kod))
        return TTridaChyby::tcUpozorneni;
    return TTridaChyby::tcChyba;
}

TTridaChyby TridaChyby(int kod)
{
    return TridaChyby(DvoumistnyKod(kod));
}

EListError::EListError(int index) : EVelorin(QStringLiteral("Index seznamu je mimo rozsah (%1).").arg(index)) {}

TCisChyb::TCisChyb()
{
    m_zaznamy = CtiZaznamy<TChybaInfo>(NajdiSoubor(Volby.ProgramDir, QStringLiteral("CISCHYB.RCD")));
    NenalezenaChyba.Chyba = -1;
    NenalezenaChyba.ZkrText.setText(QStringLiteral("Chyba nenalezena"));
}

TChybaInfo TCisChyb::NajdiChybu(int iChyba) const
{
    for (const TChybaInfo& z : m_zaznamy) {
        if (z.Chyba == iChyba)
            return z;
    }
    return NenalezenaChyba;
}

QString TChyba::AsString() const
{
    return QString::number(Chyba).rightJustified(2, u' ') + Param.text();
}

TChybProt::TChybProt(const TCisChyb& iCisChyb) : m_cisChyb(iCisChyb) {}

void TChybProt::PridejChybu(int iChyba, const QString& iParam)
{
    TChyba nova;
    nova.Chyba = iChyba;
    nova.Param.setText(iParam);
    const QString klic = nova.AsString();
    auto it = m_chyby.begin();
    // The blank in " 6" sorts before the digits, so code 6 precedes 14. Parameters compare as text
    // too, which puts "(kand.č.10)" before "(kand.č.2)".
    while (it != m_chyby.end() && QString::compare(it->AsString(), klic, Qt::CaseSensitive) < 0)
        ++it;
    m_chyby.insert(it, nova);
}

void TChybProt::Clear()
{
    m_chyby.clear();
}

const TChyba& TChybProt::VratChybu(int index) const
{
    if (index < 0 || index >= Pocet())
        throw EListError(index);
    return m_chyby[std::size_t(index)];
}

QString TChybProt::VratHlasku(int index) const
{
    return m_cisChyb.NajdiChybu(VratChybu(index).Chyba).ZkrText.text();
}

QString TChybProt::VratHlaskuParam(int index) const
{
    return VratHlasku(index) + u' ' + VratChybu(index).Param.text();
}

} // namespace velorin
