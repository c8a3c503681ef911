#include "RozbalZip.h"

#include "Soubory.h"

#include "platform/Trvanlivost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <zip.h>

#include <memory>
#include <vector>

namespace velorin {
namespace {

// The Unix mode an archive made on Unix stores for a member marks a symbolic link (the file type bits of the
// mode, as the ZIP format carries them whatever system unpacks it).
constexpr bool JeOdkazUnix(zip_uint32_t rezim)
{
    return (rezim & 0170000u) == 0120000u;
}

struct ZavriZip
{
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZavriClen
{
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

class EZip : public EVelorin
{
public:
    using EVelorin::EVelorin;
};

struct Clen
{
    zip_uint64_t index;
    QString cesta; // relative, "/"-separated, without empty or "." segments
    bool slozka;
    zip_uint64_t velikost; // unpacked size the archive states
};

// What an extraction created, removed again when it fails.
struct Vytvorene
{
    std::vector<QString> soubory;
    std::vector<QString> slozky; // in the order of creation
    zip_uint64_t zapsano = 0;    // bytes written so far

    void Uklid() const
    {
        for (const QString& s : soubory)
            QFile::remove(s);
        for (auto it = slozky.rbegin(); it != slozky.rend(); ++it)
            QDir().rmdir(*it);
    }
};

QString TextMiB(zip_uint64_t bajtu)
{
    return QString::number(bajtu / (1024 * 1024));
}

QString ChybaZipu(zip_t* z)
{
    return QString::fromUtf8(zip_strerror(z));
}

// The member as a safe relative path, or an error naming it. Windows tools write "\" as the separator, so it
// counts as one here too.
Clen OverClen(zip_t* z, zip_uint64_t i)
{
    const char* surove = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
    if (!surove)
        throw EZip(QStringLiteral("člen č. %1 nelze přečíst (%2)").arg(i).arg(ChybaZipu(z)));
    const QString jmeno = QString::fromUtf8(surove);
    QString cesta = jmeno;
    cesta.replace(u'\\', u'/');
    const bool slozka = cesta.endsWith(u'/');
    const bool absolutni = cesta.startsWith(u'/') || (cesta.size() >= 2 && cesta[1] == u':');
    QStringList casti;
    bool nahoru = false;
    for (const QString& cast : cesta.split(u'/', Qt::SkipEmptyParts)) {
        nahoru = nahoru || cast == QStringLiteral("..");
        if (cast != u'.')
            casti << cast;
    }
    if (absolutni || nahoru)
        throw EZip(QStringLiteral("člen „%1“ by se zapsal mimo cílovou složku").arg(jmeno));
    zip_uint8_t system = 0;
    zip_uint32_t atributy = 0;
    if (zip_file_get_external_attributes(z, i, 0, &system, &atributy) == 0 && system == ZIP_OPSYS_UNIX &&
        JeOdkazUnix(atributy >> 16))
        throw EZip(QStringLiteral("člen „%1“ je symbolický odkaz").arg(jmeno));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(z, i, 0, &stat) != 0)
        throw EZip(QStringLiteral("člen „%1“ nelze přečíst (%2)").arg(jmeno, ChybaZipu(z)));
    const zip_uint64_t velikost = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    if (velikost > MaxVelikostClenuZip)
        throw EZip(QStringLiteral("člen „%1“ má po rozbalení %2 MiB, víc než dovolených %3 MiB")
                       .arg(jmeno, TextMiB(velikost), TextMiB(MaxVelikostClenuZip)));
    return {i, casti.join(u'/'), slozka, velikost};
}

// The folder for a member inside `cil` (which ends with "/"), created one level at a time. Every level that
// exists already is checked before anything below it is created: a symbolic link or a file there fails the
// extraction, so nothing is ever created outside `cil`.
QString PripravSlozku(const QString& cil, const QString& relativni, Vytvorene& vytvorene)
{
    QString slozka = cil;
    for (const QString& cast : relativni.split(u'/', Qt::SkipEmptyParts)) {
        slozka += cast;
        const QFileInfo info(slozka);
        if (trvanlivost::JeOdkaz(info))
            throw EZip(QStringLiteral("složka „%1“ je symbolický odkaz").arg(slozka));
        if (!info.exists()) {
            // For the user alone, as every folder of the stores.
            if (trvanlivost::VytvorSlozku(slozka) != 0)
                throw EZip(QStringLiteral("složku „%1“ nelze vytvořit").arg(slozka));
            vytvorene.slozky.push_back(slozka);
        } else if (!info.isDir()) {
            throw EZip(QStringLiteral("„%1“ není složka").arg(slozka));
        }
        slozka += u'/';
    }
    return slozka;
}

void Vybal(zip_t* z, const Clen& clen, const QString& cil, Vytvorene& vytvorene)
{
    const qsizetype lomitko = clen.cesta.lastIndexOf(u'/');
    const QString slozka = PripravSlozku(cil, lomitko < 0 ? QString() : clen.cesta.left(lomitko), vytvorene);
    const QString cesta = slozka + clen.cesta.mid(lomitko + 1);
    // A link already on the disk would carry the write to its target.
    const QFileInfo info(cesta);
    if (trvanlivost::JeOdkaz(info))
        throw EZip(QStringLiteral("soubor „%1“ je symbolický odkaz").arg(cesta));
    const bool novy = !info.exists();
    std::unique_ptr<zip_file_t, ZavriClen> f(zip_fopen_index(z, clen.index, 0));
    if (!f)
        throw EZip(QStringLiteral("člen „%1“ nelze otevřít (%2)").arg(clen.cesta, ChybaZipu(z)));
    ZapisSouborAtomicky(cesta, [&](QIODevice& vystup) {
        std::vector<char> buf(1 << 20);
        zip_uint64_t clenu = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(f.get(), buf.data(), buf.size());
            if (n < 0)
                throw EZip(QStringLiteral("člen „%1“ nelze přečíst (%2)")
                               .arg(clen.cesta, QString::fromUtf8(zip_file_strerror(f.get()))));
            if (n == 0)
                break;
            // The bytes really unpacked count, whatever sizes the archive states.
            clenu += zip_uint64_t(n);
            vytvorene.zapsano += zip_uint64_t(n);
            if (clenu > MaxVelikostClenuZip || vytvorene.zapsano > MaxVelikostZip)
                throw EZip(QStringLiteral("rozbalená data přesahují dovolených %1 MiB").arg(TextMiB(MaxVelikostZip)));
            if (vystup.write(buf.data(), n) != n)
                throw EInOutError(cesta, vystup.errorString());
        }
    });
    if (novy)
        vytvorene.soubory.push_back(cesta);
}

void VybalVse(const QString& zip, const QString& cil)
{
    int kod = 0;
    std::unique_ptr<zip_t, ZavriZip> z(zip_open(QFile::encodeName(NajdiCestu(zip)).constData(), ZIP_RDONLY, &kod));
    if (!z) {
        zip_error_t chyba;
        zip_error_init_with_code(&chyba, kod);
        const QString text = QString::fromUtf8(zip_error_strerror(&chyba));
        zip_error_fini(&chyba);
        throw EZip(QStringLiteral("archiv ZIP nelze otevřít (%1)").arg(text));
    }
    const zip_int64_t pocet = zip_get_num_entries(z.get(), 0);
    if (pocet > MaxClenuZip)
        throw EZip(QStringLiteral("archiv má %1 členů, víc než dovolených %2").arg(pocet).arg(MaxClenuZip));
    std::vector<Clen> cleny;
    zip_uint64_t celkem = 0;
    for (zip_int64_t i = 0; i < pocet; ++i) {
        cleny.push_back(OverClen(z.get(), zip_uint64_t(i)));
        celkem += cleny.back().velikost;
        if (celkem > MaxVelikostZip)
            throw EZip(QStringLiteral("rozbalená data by měla víc než dovolených %1 MiB").arg(TextMiB(MaxVelikostZip)));
    }
    const QString koren = cil.endsWith(u'/') ? cil : cil + u'/';
    Vytvorene vytvorene;
    if (!QFileInfo(koren).isDir()) {
        if (!QDir().mkpath(koren))
            throw EZip(QStringLiteral("složku „%1“ nelze vytvořit").arg(koren));
        vytvorene.slozky.push_back(koren);
    }
    try {
        for (const Clen& clen : cleny) {
            if (clen.slozka || clen.cesta.isEmpty())
                PripravSlozku(koren, clen.cesta, vytvorene);
            else
                Vybal(z.get(), clen, koren, vytvorene);
        }
    } catch (...) {
        vytvorene.Uklid();
        throw;
    }
}

} // namespace

bool RozbalZip(const QString& zip, const QString& cil, QString* duvod)
{
    try {
        VybalVse(zip, cil);
        return true;
    } catch (const std::exception& e) {
        // The installer reports a failed extraction by the result; the reason goes with it.
        if (duvod) {
            const auto* v = dynamic_cast<const EVelorin*>(&e);
            *duvod = QStringLiteral("Archiv „%1“ nelze rozbalit: %2.")
                         .arg(zip, v ? v->zprava() : QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
}

} // namespace velorin
