#include "Kontejner.h"

#include "Blowfish.h"
#include "Nastaveni.h"
#include "Soubory.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <botan/base64.h>
#include <botan/mem_ops.h>
#include <zlib.h>

#include <array>
#include <cstring>

namespace velorin {
namespace {

// Layer 1: Integer 1, Integer 8, the 8 name bytes "data.dmp", Integer payload size, then the zlib stream.
constexpr std::int32_t kPrvniCislo = 1;
const QByteArray kJmenoDat = QByteArrayLiteral("data.dmp");
constexpr int kDelkaHlavicky = 4 + 4 + 8 + 4;
// How far a stream is followed past the stated size to reach its checksum.
constexpr qint64 kMaxNavic = 1024 * 1024;

// A container of the largest payload is about 92 MiB of Base64 text (zlib adds a few bytes per 16 KiB of
// incompressible data, Base64 a third, line breaks 2 in 78).
constexpr qint64 kMaxVelikostSouboru = 128 * 1024 * 1024;

// Base64 lines: 19 groups of four characters, each encoding three bytes.
constexpr qsizetype kSkupinNaRadek = 19;
constexpr qsizetype kZnakuNaRadek = 4 * kSkupinNaRadek;

QString TextMiB(qint64 bajtu)
{
    return QString::number(bajtu / (1024 * 1024));
}

QString DuvodKlicNeboPoskozeni(const QString& podrobnost)
{
    return QStringLiteral("chybný klíč nebo poškozený soubor (%1)").arg(podrobnost);
}

// Whole file, refused before reading when it is larger than `limit` bytes.
QByteArray CtiOmezene(const QString& cesta, qint64 limit)
{
    const QFileInfo info(cesta);
    if (info.isFile() && info.size() > limit)
        throw EKontejner(
            cesta,
            QStringLiteral("soubor má %1 bajtů, víc než dovolených %2 MiB").arg(info.size()).arg(TextMiB(limit)));
    return CtiSoubor(cesta);
}

// Zeroes a buffer that held plaintext or packed plaintext before it is freed.
void Vycisti(QByteArray& data)
{
    if (!data.isEmpty())
        Botan::secure_scrub_memory(data.data(), std::size_t(data.size()));
    data.clear();
}

struct VycistiPriKonci
{
    QByteArray& data;
    ~VycistiPriKonci() { Vycisti(data); }
};

std::uint8_t* Bajty(QByteArray& data)
{
    return reinterpret_cast<std::uint8_t*>(data.data());
}

QByteArray ZabalData(const QByteArray& payload)
{
    QByteArray out(kDelkaHlavicky, '\0');
    qToLittleEndian<std::int32_t>(kPrvniCislo, out.data());
    qToLittleEndian<std::int32_t>(std::int32_t(kJmenoDat.size()), out.data() + 4);
    std::memcpy(out.data() + 8, kJmenoDat.constData(), std::size_t(kJmenoDat.size()));
    qToLittleEndian<std::int32_t>(std::int32_t(payload.size()), out.data() + 16);

    uLongf delka = compressBound(uLong(payload.size()));
    out.resize(kDelkaHlavicky + qsizetype(delka));
    const int vysledek =
        compress2(Bajty(out) + kDelkaHlavicky, &delka, reinterpret_cast<const Bytef*>(payload.constData()),
                  uLong(payload.size()), Z_DEFAULT_COMPRESSION);
    if (vysledek != Z_OK)
        throw std::bad_alloc();
    out.resize(kDelkaHlavicky + qsizetype(delka));
    return out;
}

// The payload of a packed file; `soubor` names it in errors.
QByteArray RozbalData(const QByteArray& zabaleno, const QString& soubor)
{
    if (zabaleno.size() < kDelkaHlavicky)
        throw EKontejner(soubor, DuvodKlicNeboPoskozeni(QStringLiteral("chybí záhlaví zabalených dat")));
    // The header is copied out first: reading it in place lets the compiler assume an empty array.
    std::array<char, kDelkaHlavicky> hlavicka{};
    std::memcpy(hlavicka.data(), zabaleno.constData(), hlavicka.size());
    const auto prvni = qFromLittleEndian<std::int32_t>(hlavicka.data());
    const auto delkaJmena = qFromLittleEndian<std::int32_t>(hlavicka.data() + 4);
    if (prvni != kPrvniCislo || delkaJmena != kJmenoDat.size() || zabaleno.mid(8, 8) != kJmenoDat)
        throw EKontejner(soubor, DuvodKlicNeboPoskozeni(QStringLiteral("záhlaví zabalených dat neodpovídá")));
    const auto velikost = qFromLittleEndian<std::int32_t>(hlavicka.data() + 16);
    if (velikost < 0)
        throw EKontejner(soubor, DuvodKlicNeboPoskozeni(QStringLiteral("záporná velikost dat v záhlaví")));
    if (velikost > MaxVelikostDat)
        throw EKontejner(soubor, QStringLiteral("záhlaví uvádí %1 bajtů dat, víc než dovolených %2 MiB")
                                     .arg(velikost)
                                     .arg(TextMiB(MaxVelikostDat)));

    QByteArray payload(velikost, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw std::bad_alloc();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zabaleno.constData())) + kDelkaHlavicky;
    z.avail_in = uInt(zabaleno.size() - kDelkaHlavicky);
    z.next_out = Bajty(payload);
    z.avail_out = uInt(velikost);
    int vysledek = Z_OK;
    while (z.avail_out > 0 && vysledek == Z_OK)
        vysledek = inflate(&z, Z_NO_FLUSH);
    const qint64 ziskano = qint64(velikost) - qint64(z.avail_out);
    // The stated size is what counts. The stream goes on to its end only to check its checksum, and bytes
    // it holds beyond the stated size are dropped, up to a bound; a stream whose input ends after the
    // stated size is taken as it is.
    std::array<Bytef, 4096> navic;
    qint64 navicCelkem = 0;
    while (ziskano == velikost && vysledek == Z_OK && navicCelkem < kMaxNavic) {
        z.next_out = navic.data();
        z.avail_out = uInt(navic.size());
        vysledek = inflate(&z, Z_NO_FLUSH);
        navicCelkem += qint64(navic.size() - z.avail_out);
    }
    inflateEnd(&z);
    if (vysledek == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (vysledek != Z_OK && vysledek != Z_STREAM_END && vysledek != Z_BUF_ERROR) {
        Vycisti(payload);
        throw EKontejner(soubor, DuvodKlicNeboPoskozeni(QStringLiteral("komprimovaná data nelze rozbalit")));
    }
    if (ziskano < velikost) {
        Vycisti(payload);
        throw EKontejner(
            soubor, DuvodKlicNeboPoskozeni(
                        QStringLiteral("rozbalená data mají %1 bajtů, záhlaví uvádí %2").arg(ziskano).arg(velikost)));
    }
    return payload;
}

// Base64 in lines of 76 characters: CR LF after every 19th group that encodes three full bytes; a last
// group padded with "=" is never followed by a line break.
QByteArray KodujBase64(const QByteArray& data)
{
    const std::string text =
        Botan::base64_encode(reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size()));
    const qsizetype plnychSkupin = data.size() / 3;
    QByteArray out;
    out.reserve(qsizetype(text.size()) + qsizetype(text.size()) / kZnakuNaRadek * 2 + 2);
    for (qsizetype pos = 0; pos < qsizetype(text.size()); pos += kZnakuNaRadek) {
        const qsizetype delka = std::min<qsizetype>(kZnakuNaRadek, qsizetype(text.size()) - pos);
        out.append(text.data() + pos, delka);
        if (delka == kZnakuNaRadek && (pos + kZnakuNaRadek) / 4 <= plnychSkupin)
            out.append("\r\n", 2);
    }
    return out;
}

bool JeZnakBase64(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Every character outside the alphabet (line breaks included) is skipped. What remains must be Base64: at
// least one group, "=" only as the padding at the end, and no lone last character.
QByteArray DekodujBase64(const QByteArray& text, const QString& soubor)
{
    QByteArray znaky;
    znaky.reserve(text.size());
    int vyplni = 0;
    bool platne = true;
    for (const char c : text) {
        if (JeZnakBase64(c)) {
            platne = platne && vyplni == 0;
            znaky.append(c);
        } else if (c == '=') {
            ++vyplni;
        }
    }
    const qsizetype zbytek = znaky.size() % 4;
    platne = platne && !znaky.isEmpty() && zbytek != 1 && vyplni <= 2 && (vyplni == 0 || vyplni == 4 - zbytek);
    if (!platne)
        throw EKontejner(soubor, QStringLiteral("soubor neobsahuje platný text Base64"));
    QByteArray out(qsizetype(Botan::base64_decode_max_output(std::size_t(znaky.size()))), Qt::Uninitialized);
    const std::size_t delka =
        Botan::base64_decode(Bajty(out), znaky.constData(), std::size_t(znaky.size()), /*ignore_ws=*/false);
    out.resize(qsizetype(delka));
    return out;
}

// Enciphers packed bytes into the container's Base64 text.
QByteArray ZasifrujData(const QByteArray& zabaleno, const QString& klic)
{
    // Whole chunks of 8 bytes; the bytes added to the last chunk are zeros.
    QByteArray data((zabaleno.size() + BlowfishVelikostBloku - 1) / BlowfishVelikostBloku * BlowfishVelikostBloku,
                    '\0');
    VycistiPriKonci d{data};
    std::memcpy(data.data(), zabaleno.constData(), std::size_t(zabaleno.size()));
    TBlowfishData sifra;
    BlowfishInit(sifra, klic);
    BlowfishEncryptCFB8(sifra, Bajty(data), Bajty(data), std::size_t(data.size()));
    BlowfishBurn(sifra);
    return KodujBase64(data);
}

// The packed bytes of a container's text; `zdroj` names the container in errors.
QByteArray DesifrujData(const QByteArray& text, const QString& klic, const QString& zdroj)
{
    QByteArray data = DekodujBase64(text, zdroj);
    // Every writer enciphers whole chunks of 8 bytes.
    if (data.size() % BlowfishVelikostBloku != 0)
        throw EKontejner(zdroj, QStringLiteral("poškozený soubor (délka zašifrovaných dat %1 bajtů není násobkem %2)")
                                    .arg(data.size())
                                    .arg(BlowfishVelikostBloku));
    TBlowfishData sifra;
    BlowfishInit(sifra, klic);
    BlowfishDecryptCFB8(sifra, Bajty(data), Bajty(data), std::size_t(data.size()));
    BlowfishBurn(sifra);
    return data;
}

// Removes work files that an earlier program left in the folder: they may hold plaintext.
void SmazPracovniSoubory(const QString& slozka)
{
    for (const char* jmeno : {"data.temp", "data.comp"}) {
        const QString cesta = slozka + QLatin1String(jmeno);
        if (QFileInfo(cesta).isFile())
            QFile::remove(cesta);
    }
}

} // namespace

EKontejner::EKontejner(const QString& soubor, const QString& duvod)
    : EVelorin(QStringLiteral("Soubor „%1“ nelze zpracovat: %2.").arg(soubor, duvod)), m_soubor(soubor), m_duvod(duvod)
{
}

void Zabal(const QString& soubor, const QString& zabaleny)
{
    const QString zdroj = NajdiCestu(soubor);
    const QFileInfo info(zdroj);
    if (info.isFile() && info.size() > MaxVelikostDat)
        throw EKontejner(zdroj, QStringLiteral("data mají %1 bajtů, víc než dovolených %2 MiB")
                                    .arg(info.size())
                                    .arg(TextMiB(MaxVelikostDat)));
    QByteArray payload = CtiSoubor(zdroj);
    VycistiPriKonci p{payload};
    QByteArray zabaleno = ZabalData(payload);
    VycistiPriKonci z{zabaleno};
    ZapisSouborAtomicky(NajdiCestu(zabaleny), zabaleno);
}

void Rozbal(const QString& zabaleny, const QString& soubor)
{
    const QString zdroj = NajdiCestu(zabaleny);
    QByteArray zabaleno = CtiOmezene(zdroj, kMaxVelikostSouboru);
    VycistiPriKonci z{zabaleno};
    QByteArray payload = RozbalData(zabaleno, zdroj);
    VycistiPriKonci p{payload};
    ZapisSouborAtomicky(NajdiCestu(soubor), payload);
}

void Zasifruj(const QString& zabaleny, const QString& kontejner, const QString& klic)
{
    QByteArray zabaleno = CtiOmezene(NajdiCestu(zabaleny), kMaxVelikostSouboru);
    VycistiPriKonci z{zabaleno};
    ZapisSouborAtomicky(NajdiCestu(kontejner), ZasifrujData(zabaleno, klic));
}

void Desifruj(const QString& kontejner, const QString& zabaleny, const QString& klic)
{
    const QString zdroj = NajdiCestu(kontejner);
    QByteArray data = DesifrujData(CtiOmezene(zdroj, kMaxVelikostSouboru), klic, zdroj);
    VycistiPriKonci d{data};
    ZapisSouborAtomicky(NajdiCestu(zabaleny), data);
}

void ZapisKontejner(const QByteArray& payload, const QString& kontejner, const QString& klic,
                    const QString& pracovniSlozka)
{
    // The layers are applied in memory: no plaintext reaches the disk, not even for a moment.
    if (payload.size() > MaxVelikostDat)
        throw EKontejner(kontejner, QStringLiteral("data mají %1 bajtů, víc než dovolených %2 MiB")
                                        .arg(payload.size())
                                        .arg(TextMiB(MaxVelikostDat)));
    QByteArray zabaleno = ZabalData(payload);
    VycistiPriKonci z{zabaleno};
    ZapisSouborAtomicky(NajdiCestu(kontejner), ZasifrujData(zabaleno, klic));
    SmazPracovniSoubory(pracovniSlozka);
}

QByteArray CtiKontejner(const QString& kontejner, const QString& klic, const QString& pracovniSlozka)
{
    const QString zdroj = NajdiCestu(kontejner);
    QByteArray zabaleno = DesifrujData(CtiOmezene(zdroj, kMaxVelikostSouboru), klic, zdroj);
    VycistiPriKonci z{zabaleno};
    QByteArray payload = RozbalData(zabaleno, zdroj);
    SmazPracovniSoubory(pracovniSlozka);
    return payload;
}

QString AsciiNastaveni(const QString& nazev, int delka, const QString& programDir)
{
    const QString hodnota = Nastaveni::Hodnota(nazev, programDir);
    const bool tisknutelna = std::all_of(hodnota.cbegin(), hodnota.cend(),
                                         [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (hodnota.size() != delka || !tisknutelna)
        throw ENastaveni(
            QStringLiteral(
                "Hodnota „%1“ v souboru nastavení musí být složena z tisknutelných znaků ASCII a mít délku %2.")
                .arg(nazev)
                .arg(delka));
    return hodnota;
}

QString KlicZNastaveni(const QString& nazev, const QString& programDir)
{
    return AsciiNastaveni(nazev, 16, programDir);
}

} // namespace velorin
