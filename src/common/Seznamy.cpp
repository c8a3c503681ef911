#include "Seznamy.h"

#include "Kontejner.h"
#include "Nastaveni.h"
#include "SElib.h"
#include "Soubory.h"

#include <QFileInfo>

#include <botan/hash.h>
#include <botan/hex.h>

namespace velorin {

namespace {

const QString kSeznam = QStringLiteral("Seznam.T");
const QString kPristupy = QStringLiteral("Pristupy.T");
const QString kKlicSeznamu = QStringLiteral("KlicSeznamu");

// Loads a list file into `text`: a missing file is created empty; a missing or empty file is an empty list.
bool NactiList(const QString& jmeno, QByteArray& text)
{
    const QString cesta = NajdiSoubor(Volby.ProgramDir, jmeno);
    if (!QFileInfo::exists(cesta)) {
        ZapisSouborAtomicky(cesta, QByteArray());
        text.clear();
        return false;
    }
    if (QFileInfo(cesta).size() == 0) {
        text.clear();
        return false;
    }
    const QByteArray payload = CtiKontejner(cesta, KlicZNastaveni(kKlicSeznamu), Volby.ProgramDir);
    const qsizetype konec = payload.indexOf('\n');
    QByteArray radek = konec < 0 ? payload : payload.left(konec);
    if (radek.endsWith('\r'))
        radek.chop(1);
    text = radek;
    return true;
}

// Writes a list as the payload of its file; an empty list is an empty file.
void ZapisList(const QString& jmeno, const QByteArray& text)
{
    const QString cesta = NajdiSoubor(Volby.ProgramDir, jmeno);
    if (text.isEmpty())
        ZapisSouborAtomicky(cesta, QByteArray());
    else
        ZapisKontejner(text, cesta, KlicZNastaveni(kKlicSeznamu), Volby.ProgramDir);
}

// 0-based offset of the first entry of `delkaZaznamu` characters that starts with `klic`, or -1.
qsizetype NajdiZaznam(const QByteArray& text, const QByteArray& klic, int delkaZaznamu)
{
    for (qsizetype pos = 0; pos + delkaZaznamu <= text.size(); pos += delkaZaznamu) {
        if (text.mid(pos, klic.size()) == klic)
            return pos;
    }
    return -1;
}

QByteArray KlicOkrsku(const QByteArray& obec, int okrsek)
{
    return obec + QByteArray::number(okrsek).rightJustified(5, ' ');
}

// A field of a list entry: cut or padded with blanks to its width.
QByteArray Pole(const QByteArray& hodnota, int sirka)
{
    return hodnota.leftJustified(sirka, ' ', true);
}

} // namespace

bool NactiSeznam()
{
    return NactiList(kSeznam, Volby.SeznamText);
}

bool NajdiVSeznamu(const TIdentOkrsku& ident, TSeznamOkrsku& vysledek)
{
    const qsizetype pos =
        NajdiZaznam(Volby.SeznamText, KlicOkrsku(ident.Obec.bytes(), ident.Okrsek), DelkaZaznamuSeznamu);
    if (pos < 0)
        return false;
    vysledek.Obec = ident.Obec;
    vysledek.Okrsek = ident.Okrsek;
    vysledek.Stav.setBytes(Volby.SeznamText.mid(pos + 11, 1));
    vysledek.Export.setBytes(Volby.SeznamText.mid(pos + 12, 1));
    vysledek.Pozice = std::int32_t(pos + 1);
    return true;
}

bool SmazZeSeznamu(const QString& obec, int okrsek, const QString& prefix)
{
    const qsizetype pos = NajdiZaznam(Volby.SeznamText, KlicOkrsku(DoCp1250(obec), okrsek), DelkaZaznamuSeznamu);
    if (pos < 0)
        return false;
    QByteArray novy = Volby.SeznamText;
    novy.remove(pos, DelkaZaznamuSeznamu);
    ZapisList(kSeznam, novy);
    Volby.SeznamText = novy;
    SmazSoubor(NajdiSoubor(Volby.DataDir, JmenoArchivu(obec, okrsek, prefix)));
    return true;
}

bool NactiPristupy()
{
    return NactiList(kPristupy, Volby.PristupyText);
}

bool UlozPristup(const TPristup& pristup)
{
    const QByteArray jmeno = Pole(pristup.Jmeno.bytes(), 15);
    // A one-character field left empty is written as a blank so that the entry keeps its 83 characters.
    const QByteArray zaznam = jmeno + Pole(pristup.Heslo.bytes(), 64) + Pole(pristup.Uroven.bytes(), 1) +
                              Pole(pristup.Novy.bytes(), 1) + Pole(pristup.Blok.bytes(), 1) + ';';
    QByteArray novy = Volby.PristupyText;
    const qsizetype pos = NajdiZaznam(novy, jmeno, DelkaZaznamuPristupu);
    if (pos >= 0)
        novy.replace(pos, DelkaZaznamuPristupu, zaznam);
    else
        novy.append(zaznam);
    ZapisList(kPristupy, novy);
    Volby.PristupyText = novy;
    AktualizujMD5Pristupy();
    return true;
}

QString HashHesla(const QString& heslo)
{
    const QByteArray text =
        (AsciiNastaveni(QStringLiteral("HesloPredpona"), 3) + heslo + AsciiNastaveni(QStringLiteral("HesloPripona"), 5))
            .toUtf8();
    auto sha = Botan::HashFunction::create_or_throw("SHA-256");
    sha->update(reinterpret_cast<const std::uint8_t*>(text.constData()), std::size_t(text.size()));
    return QString::fromStdString(Botan::hex_encode(sha->final(), false));
}

} // namespace velorin
