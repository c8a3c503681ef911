#include "Archiv.h"

#include "Kontejner.h"
#include "Prevody.h"
#include "SElib.h"
#include "Soubory.h"
#include "Vyjimky.h"

#include "platform/Trvanlivost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

namespace velorin {

EArchiv::EArchiv(const QString& zprava, const QString& pole) : EVelorin(zprava), m_pole(pole) {}

namespace {

// Width of each field in the archive line, in record order; the items of `Hlasy` are 4 wide each.
const std::map<std::string_view, int>& SirkyPoli()
{
    static const std::map<std::string_view, int> sirky = {
        {"TypVety", 1},      {"Oprava", 1},      {"ChybaDat", 1},    {"Obec", 6},          {"Okrsek", 5},
        {"KC1", 1},          {"Obvod", 2},       {"Kolo", 1},        {"ZapsOsoby", 5},     {"VydObalky", 4},
        {"OdevzdObalky", 4}, {"PlatneHlasy", 4}, {"KC2", 5},         {"Hlasy", 4},         {"KC3", 8},
        {"KC4", 8},          {"PoslKand", 2},    {"KontrSoucet", 9}, {"SeznamChyb", 50},   {"Datum", 8},
        {"Cas", 6},          {"Rezerva", 10},    {"Puvod", 1},       {"VerzeWindows", 2},  {"PmZnak", 1},
        {"PmCislo1", 2},     {"PmJmeno1", 15},   {"PmDatum1", 8},    {"PmCas1", 6},        {"PmHodnota1", 10},
        {"PmCislo2", 2},     {"PmJmeno2", 15},   {"PmDatum2", 8},    {"PmCas2", 6},        {"PmHodnota2", 10},
        {"Nahodne", 6},      {"PmCislo3", 6},    {"PmCislo4", 6},    {"KontrSoucet2", 11}, {"PmHodnota3", 11},
        {"PmHodnota4", 11},
    };
    return sirky;
}

int Sirka(const char* jmeno)
{
    return SirkyPoli().at(jmeno);
}

// Writing: one overload per field type. A value wider than its field would shift every later field, so it is
// refused with the field's name.
void PridejText(QByteArray& radek, const QByteArray& text, int sirka, const char* jmeno, bool vlevo)
{
    if (text.size() > sirka)
        throw EArchiv(QStringLiteral("Hodnotu „%1“ pole %2 nelze uložit do archivu dat okrsku: pole má jen %3 znaků.")
                          .arg(ZCp1250(text), QLatin1String(jmeno))
                          .arg(sirka),
                      QLatin1String(jmeno));
    radek += vlevo ? text.leftJustified(sirka, ' ') : text.rightJustified(sirka, ' ');
}
void Pridej(QByteArray& radek, std::int64_t cislo, int sirka, const char* jmeno)
{
    PridejText(radek, QByteArray::number(cislo), sirka, jmeno, false);
}
void Pridej(QByteArray& radek, std::int32_t v, int sirka, const char* jmeno)
{
    Pridej(radek, std::int64_t(v), sirka, jmeno);
}
void Pridej(QByteArray& radek, Word v, int sirka, const char* jmeno)
{
    Pridej(radek, std::int64_t(v), sirka, jmeno);
}
void Pridej(QByteArray& radek, double v, int sirka, const char* jmeno)
{
    // Rounded half away from zero; a value that is not a number cannot be stored and is kept as 0.
    PridejText(radek, QByteArray::number(std::isfinite(v) ? std::round(v) : 0.0, 'f', 0), sirka, jmeno, false);
}
template <int N> void Pridej(QByteArray& radek, const ShortString<N>& s, int sirka, const char* jmeno)
{
    PridejText(radek, s.bytes(), sirka, jmeno, true);
}
template <class E, std::size_t K>
void Pridej(QByteArray& radek, const std::array<E, K>& a, int sirka, const char* jmeno)
{
    for (const E& e : a)
        Pridej(radek, e, sirka, jmeno);
}

// Reading: `pos` moves on by the field's width.
QByteArray Vyrez(const QByteArray& radek, qsizetype& pos, int sirka)
{
    const QByteArray kus = radek.mid(pos, sirka);
    pos += sirka;
    return kus;
}
void Nacti(const QByteArray& radek, qsizetype& pos, int sirka, std::int32_t& v)
{
    v = StrToInt(Vyrez(radek, pos, sirka));
}
void Nacti(const QByteArray& radek, qsizetype& pos, int sirka, Word& v)
{
    const QByteArray text = Vyrez(radek, pos, sirka);
    const int cislo = StrToInt(text);
    if (cislo < 0 || cislo > 0xFFFF)
        throw EConvertError(ZCp1250(text));
    v = Word(cislo);
}
void Nacti(const QByteArray& radek, qsizetype& pos, int sirka, double& v)
{
    const QByteArray text = Vyrez(radek, pos, sirka);
    bool ok = false;
    v = QLocale::c().toDouble(QString::fromLatin1(text.trimmed()), &ok);
    // A value the writer could not store again in its field (not finite, or wider once rounded) is refused.
    if (!ok || !std::isfinite(v) || QByteArray::number(std::round(v), 'f', 0).size() > sirka)
        throw EConvertError(ZCp1250(text));
}
template <int N> void Nacti(const QByteArray& radek, qsizetype& pos, int sirka, ShortString<N>& s)
{
    s.setBytes(Vyrez(radek, pos, sirka)); // as it stands, trailing blanks included
}
template <class E, std::size_t K> void Nacti(const QByteArray& radek, qsizetype& pos, int sirka, std::array<E, K>& a)
{
    for (E& e : a)
        Nacti(radek, pos, sirka, e);
}

QString KlicArchivu()
{
    return KlicZNastaveni(QStringLiteral("KlicArchivu"));
}

QString CestaArchivu(const QString& slozka, const TIdentOkrsku& k, const QString& prefix)
{
    return NajdiSoubor(slozka, JmenoArchivu(k.Obec.text(), k.Okrsek, prefix));
}

// The program's own copy in blocks of 4096 bytes, for when the ordinary copy fails. A file already at the target
// (an earlier export on the medium) is replaced only by a complete copy: the blocks go into a new file beside
// it, which is renamed over it at the end; a failed copy leaves the target as it was and no partial file.
void KopirujPoBlocich(const QString& zdroj, const QString& cil)
{
    QFile z(zdroj);
    if (!z.open(QIODevice::ReadOnly))
        throw EInOutError(zdroj, PopisSystemoveChyby(errno));
    const bool nahradit = QFileInfo::exists(cil);
    const QString cesta = nahradit ? cil + QStringLiteral(".novy") : cil;
    QFile c(cesta);
    errno = 0;
    if (!c.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(cil, PopisSystemoveChyby(errno));
    auto selhani = [&](const QString& duvod) {
        c.close();
        c.remove();
        return EInOutError(cil, duvod);
    };
    char blok[4096];
    for (;;) {
        const qint64 precteno = z.read(blok, sizeof blok);
        if (precteno < 0)
            throw selhani(z.errorString());
        if (precteno == 0)
            break;
        if (c.write(blok, precteno) != precteno)
            throw selhani(c.errorString());
    }
    if (!c.flush())
        throw selhani(c.errorString());
    c.close();
    if (nahradit) {
        if (const int cislo = trvanlivost::Nahrad(cesta, cil); cislo != 0) {
            QFile::remove(cesta);
            throw EInOutError(cil, PopisSystemoveChyby(cislo));
        }
    }
}

int KopirujSoubor(const QString& zdroj, const QString& cil, bool failIfExists)
{
    if (failIfExists && QFileInfo::exists(cil))
        throw EInOutError(cil, PopisSystemoveChyby(EEXIST));
    try {
        ZapisSouborAtomicky(cil, CtiSoubor(zdroj));
        return 1;
    } catch (const EInOutError&) {
        KopirujPoBlocich(zdroj, cil);
        return 2;
    }
}

} // namespace

void VycistiT5()
{
    Volby.DataT5 = TDataT5{};
}

QByteArray RadekArchivu(const TDataT5& data)
{
    QByteArray radek;
    radek.reserve(DelkaRadkuArchivu);
    TDataT5::pole(data, [&](const char* jmeno, const auto& f) { Pridej(radek, f, Sirka(jmeno), jmeno); });
    return radek;
}

QString PoleMimoSirku(const TDataT5& data, QString* pole)
{
    try {
        RadekArchivu(data);
        return {};
    } catch (const EArchiv& e) {
        if (pole)
            *pole = e.pole();
        return e.zprava();
    }
}

TDataT5 ZRadkuArchivu(const QByteArray& radek)
{
    if (radek.size() != DelkaRadkuArchivu)
        throw EArchiv(QStringLiteral("Řádek archivu dat okrsku má %1 znaků místo %2: soubor je poškozený.")
                          .arg(radek.size())
                          .arg(DelkaRadkuArchivu));
    TDataT5 data;
    qsizetype pos = 0;
    TDataT5::pole(data, [&](const char* jmeno, auto& f) { Nacti(radek, pos, Sirka(jmeno), f); });
    return data;
}

void NactiArchiv(const TIdentOkrsku& k, const QString& prefix, const QString& slozka)
{
    VycistiT5();
    const QString cesta = CestaArchivu(slozka.isEmpty() ? Volby.DataDir : slozka, k, prefix);
    if (!QFileInfo(cesta).isFile())
        return;
    const QByteArray payload = CtiKontejner(cesta, KlicArchivu(), Volby.StationDir);
    qsizetype konec = payload.indexOf('\n');
    QByteArray radek = konec < 0 ? payload : payload.left(konec);
    if (radek.endsWith('\r'))
        radek.chop(1);
    Volby.DataT5 = ZRadkuArchivu(radek);
}

QString NactiDataOkrsku()
{
    Volby.AktOkrsek.Obec = Volby.Stanice.Obec;
    Volby.AktOkrsek.Okrsek = Volby.Stanice.Okrsek;
    const QString o = QStringLiteral("O");
    const QString e = QStringLiteral("E");
    const QFileInfo prijata(CestaArchivu(Volby.DataDir, Volby.AktOkrsek, o));
    const QFileInfo zadana(CestaArchivu(Volby.DataDir, Volby.AktOkrsek, e));
    // Both exist only when a save was cut off between writing one and deleting the other: the one written
    // last holds the commission's latest figures. On equal times "O" wins, as it is written after "E" in a save.
    QString prefix = prijata.isFile() ? o : e;
    if (prijata.isFile() && zadana.isFile() &&
        zadana.fileTime(QFileDevice::FileModificationTime) > prijata.fileTime(QFileDevice::FileModificationTime))
        prefix = e;
    NactiArchiv(Volby.AktOkrsek, prefix);
    NactiHlaso();
    Volby.Komise.clear();
    const QString pritomno = Volby.Hlaso.ClenuPritomno.text().trimmed();
    if (!pritomno.isEmpty() && pritomno != u'0' && pritomno != u'1') {
        NastavPocetClenu(StrToInt(pritomno));
        if (QFileInfo(NajdiSoubor(Volby.DataDir, QStringLiteral("KOMISE.RCD"))).size() > 0)
            NactiKomisi();
    }
    return prijata.isFile() && zadana.isFile() ? prefix : QString();
}

void ZapisArchiv(const TIdentOkrsku& k, const QString& prefix)
{
    const QString cesta = CestaArchivu(Volby.DataDir, k, prefix);
    const QString cestaE = CestaArchivu(Volby.DataDir, k, QStringLiteral("E"));
    const bool smazatE = !QFileInfo::exists(cesta) && cestaE != cesta && QFileInfo::exists(cestaE);
    ZapisKontejner(RadekArchivu(Volby.DataT5), cesta, KlicArchivu(), Volby.StationDir);
    // The "E" file goes only once the new file is in place, so the data are never missing from the disk.
    if (smazatE)
        SmazSoubor(cestaE);
}

QString AdresarArchivu(const QString& druh, const QString& zaklad)
{
    if (druh == QLatin1String("OKRSEK"))
        return zaklad;
    const QString kolo = Volby.Stanice.Kolo == "2" ? QStringLiteral("T") : QStringLiteral("S");
    const QString slozka =
        NajdiCestu(zaklad + kolo + druh + Volby.Stanice.CisloStanice.text() + u'.' + Volby.Stanice.CisloPM.text());
    VytvorSlozky(slozka);
    return slozka + u'/';
}

int KopirujArchiv(const QString& zdroj, const QString& cil, const QString& obec, const QString& prefix, int okrsek,
                  bool failIfExists)
{
    const QString n = JmenoArchivu(obec, okrsek, prefix);
    if (zdroj.isEmpty())
        return KopirujSoubor(NajdiSoubor(Volby.DataDir, n), NajdiSoubor(cil, n), failIfExists);
    if (cil.isEmpty())
        return KopirujSoubor(NajdiSoubor(zdroj, n), NajdiSoubor(Volby.DataDir, n), failIfExists);
    if (zdroj == QLatin1String("OKRSEK") || zdroj == QLatin1String("ARCHCON") || zdroj == QLatin1String("ARCHDAT")) {
        Volby.ArchivDir = AdresarArchivu(zdroj, cil);
        return KopirujSoubor(NajdiSoubor(Volby.DataDir, n), NajdiSoubor(Volby.ArchivDir, n), failIfExists);
    }
    Volby.ArchivDir = AdresarArchivu(cil, zdroj);
    return KopirujSoubor(NajdiSoubor(Volby.ArchivDir, n), NajdiSoubor(Volby.DataDir, n), failIfExists);
}

} // namespace velorin
