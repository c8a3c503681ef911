/*
 * Finds files whatever the case of their names, reads them whole, and replaces or deletes them
 * with a sync of the folder afterwards. Reading, writing and deleting take the path as given, so a
 * caller that wants the match without regard to case resolves it first with NajdiCestu or
 * NajdiSoubor. A save hands its temporary file to one DocasnySoubor until the rename, and its
 * steps pass through Krok, whose counter and settings are shared by the whole process.
 */
#include "Soubory.h"

#include "platform/Trvanlivost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace velorin {
namespace {

// The entry of `slozka` whose name equals `jmeno` ignoring case, or an empty string.
QString NajdiPolozku(const QString& slozka, const QString& jmeno)
{
    const QDir dir(slozka.isEmpty() ? QStringLiteral(".") : slozka);
    // Hidden entries are listed too, so names starting with a dot can match. When several names
    // differ only in case, the first in the sorted list wins.
    const QStringList polozky =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& p : polozky) {
        if (p.compare(jmeno, Qt::CaseInsensitive) == 0)
            return p;
    }
    return {};
}

QString DuvodZErrno(int cislo)
{
    return PopisSystemoveChyby(cislo);
}

} // namespace

QString NajdiCestu(const QString& cesta)
{
    // An exact match returns before any folder is listed, so it wins over spellings that differ
    // only in case.
    if (cesta.isEmpty() || trvanlivost::CestaExistujeTakto(cesta))
        return cesta;
    const bool absolutni = cesta.startsWith(u'/');
    // "/Data/x" splits into "", "Data" and "x"; the loop then starts at 1, because `hotovo`
    // already holds the leading "/".
    const QStringList casti = cesta.split(u'/');
    QString hotovo = absolutni ? QStringLiteral("/") : QString();
    for (qsizetype i = absolutni ? 1 : 0; i < casti.size(); ++i) {
        const QString& cast = casti[i];
        const bool posledni = i == casti.size() - 1;
        // Nothing to look up here: the empty parts of "a//b" or of a trailing "/" are copied, so
        // the slashes of the caller's path survive.
        if (cast.isEmpty() || cast == u'.' || cast == QStringLiteral("..")) {
            hotovo += cast + (posledni ? QString() : QStringLiteral("/"));
            continue;
        }
        QString jmeno = cast;
        if (!trvanlivost::ExistujeTakto(hotovo + cast)) {
            const QString nalezeno = NajdiPolozku(hotovo, cast);
            if (nalezeno.isEmpty()) {
                // Nothing further can exist below a missing component: keep the rest as given.
                return hotovo + casti.mid(i).join(u'/');
            }
            jmeno = nalezeno;
        }
        // `hotovo` keeps the spelling found on disk and ends with "/", so it can serve as the
        // folder of the next lookup.
        hotovo += jmeno + (posledni ? QString() : QStringLiteral("/"));
    }
    return hotovo;
}

QString NajdiSoubor(const QString& slozka, const QString& jmeno)
{
    return NajdiCestu(slozka + jmeno);
}

bool SouborExistuje(const QString& slozka, const QString& jmeno)
{
    const QFileInfo info(NajdiSoubor(slozka, jmeno));
    return info.exists() && info.isFile();
}

QByteArray CtiSoubor(const QString& cesta)
{
    QFile f(cesta);
    errno = 0;
    if (QFileInfo(cesta).isDir())
        throw EInOutError(cesta, DuvodZErrno(EISDIR));
    if (!f.open(QIODevice::ReadOnly)) {
        // Qt on Windows opens files without the C library, which then leaves errno as it was.
        const int cislo = errno ? errno : (QFileInfo::exists(cesta) ? EACCES : ENOENT);
        throw EInOutError(cesta, DuvodZErrno(cislo));
    }
    // A failed read gives only a shorter array, so the error state has to be checked before the
    // data may pass as the whole file.
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(cesta, f.errorString());
    return data;
}

namespace ZkouskaPadu {
namespace {
int g_krok = 0; // 0: disarmed
// Counts while disarmed too: a test can run an operation once, read Pocet and then arm each step
// in turn. A complete save takes five steps, so Nastav(4) fails it just before the rename.
int g_pocet = 0;
Zpusob g_zpusob = Zpusob::Vyjimka;
int g_kod = 86;
} // namespace

void Nastav(int krok, Zpusob zpusob, int kod)
{
    g_krok = krok;
    g_pocet = 0;
    g_zpusob = zpusob;
    g_kod = kod;
}

void Vypni()
{
    g_krok = 0;
    g_pocet = 0;
}

int Pocet()
{
    return g_pocet;
}
} // namespace ZkouskaPadu

namespace {

// One step of the file layer; the armed crash seam fails it.
void Krok(const QString& cesta, const char* co)
{
    using namespace ZkouskaPadu;
    ++g_pocet;
    if (g_krok == 0 || g_pocet != g_krok) [[likely]]
        return;
    // Ending the process this way runs no destructors, so a temporary file stays on the disk as
    // after a real crash.
    if (g_zpusob == Zpusob::Konec)
        trvanlivost::UkonciIhned(g_kod);
    throw EInOutError(cesta, QStringLiteral("zkouška selhání (%1, krok %2)").arg(QLatin1String(co)).arg(g_pocet));
}

// A temporary file: closed (and removed unless kept) when the scope ends.
class DocasnySoubor
{
public:
    explicit DocasnySoubor(QString cesta) : m_cesta(std::move(cesta)) {}
    // The results of both calls are dropped, since a destructor that runs during an exception must
    // not throw another.
    ~DocasnySoubor()
    {
        if (m_fd >= 0)
            trvanlivost::ZavriSoubor(m_fd);
        if (!m_ponechat)
            trvanlivost::SmazSoubor(m_cesta);
    }
    // A copy would close the same descriptor twice.
    DocasnySoubor(const DocasnySoubor&) = delete;
    DocasnySoubor& operator=(const DocasnySoubor&) = delete;

    int m_fd = -1;
    bool m_ponechat = true; // nothing created yet
    const QString m_cesta;
};

// Gives "a" for "a/b", "." for "b" and "/" for "/b". For "a/b/" it gives "a/b", which
// SynchronizujSlozku relies on.
QString Slozka(const QString& cesta)
{
    const qsizetype lomitko = cesta.lastIndexOf(u'/');
    if (lomitko < 0)
        return QStringLiteral(".");
    return lomitko == 0 ? QStringLiteral("/") : cesta.left(lomitko);
}

void SynchronizujSlozkuSouboru(const QString& cesta)
{
    const QString slozka = Slozka(cesta);
    const trvanlivost::TSynchronizaceSlozky vysledek = trvanlivost::SynchronizujSlozku(slozka);
    if (vysledek.otevreni != 0)
        throw EInOutError(slozka, QStringLiteral("složku nelze otevřít k uložení změn na disk: %1")
                                      .arg(PopisSystemoveChyby(vysledek.otevreni)));
    const int cislo = vysledek.synchronizace;
    // Some file systems cannot sync a folder at all; their entries then need no sync.
    if (cislo != 0 && cislo != EINVAL && cislo != ENOTSUP)
        throw EInOutError(cesta,
                          QStringLiteral("změnu složky nelze uložit na disk: %1").arg(PopisSystemoveChyby(cislo)));
}

} // namespace

void VytvorSlozky(const QString& cesta)
{
    QString hotovo = cesta.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& cast : cesta.split(u'/', Qt::SkipEmptyParts)) {
        hotovo += cast;
        if (!QFileInfo(hotovo).isDir()) {
            // Another process may create the folder between the check and this call, so EEXIST
            // passes. If a plain file has that name, the check after the loop reports it.
            const int cislo = trvanlivost::VytvorSlozku(hotovo);
            if (cislo != 0 && cislo != EEXIST)
                throw EInOutError(hotovo, PopisSystemoveChyby(cislo));
            // The new folder's entry in its parent reaches the disk before anything is stored in it: a file
            // stored there must not vanish with a folder lost by a power failure.
            if (cislo == 0)
                SynchronizujSlozkuSouboru(hotovo);
        }
        hotovo += u'/';
    }
    if (!QFileInfo(cesta).isDir())
        throw EInOutError(cesta, PopisSystemoveChyby(ENOTDIR));
}

void SynchronizujSlozku(const QString& slozka)
{
    // The trailing "/" makes Slozka return this folder itself and not its parent.
    SynchronizujSlozkuSouboru(slozka.endsWith(u'/') ? slozka : slozka + u'/');
}

void ZapisSouborAtomicky(const QString& cesta, const std::function<void(QIODevice&)>& zapisovac,
                         PristupKSouboru pristup)
{
    const QString slozka = Slozka(cesta);
    const QString jmeno = cesta.mid(cesta.lastIndexOf(u'/') + 1);
    if (jmeno.isEmpty())
        throw EInOutError(cesta, PopisSystemoveChyby(EISDIR));
    // One fixed name per target: a leftover of a crashed save is replaced by the next one, never piles up.
    DocasnySoubor docasny(slozka + u'/' + u'.' + jmeno + QStringLiteral(".novy"));

    Krok(cesta, "vytvoření");
    const trvanlivost::TPravaNoveho prava = trvanlivost::PravaNoveho(
        pristup == PristupKSouboru::Vlastnik ? trvanlivost::TPristup::Vlastnik : trvanlivost::TPristup::Vsichni, cesta);
    if (const int cislo = trvanlivost::SmazSoubor(docasny.m_cesta); cislo != 0 && cislo != ENOENT)
        throw EInOutError(cesta, QStringLiteral("dočasný soubor nelze nahradit: %1").arg(PopisSystemoveChyby(cislo)));
    if (const int cislo = trvanlivost::VytvorNovy(docasny.m_cesta, prava, docasny.m_fd); cislo != 0)
        throw EInOutError(cesta, PopisSystemoveChyby(cislo));
    // Only from here on is the file at the temporary path ours to remove; an earlier failure
    // leaves that path alone.
    docasny.m_ponechat = false;

    {
        // The QFile only lends the writer a QIODevice. It must not close the descriptor, which is
        // still needed for the sync after this block.
        QFile f;
        if (!f.open(docasny.m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            throw EInOutError(cesta, f.errorString());
        zapisovac(f);
        // Moves Qt's buffer into the file before the sync. A full disk may show up only here, and
        // a write error that the writer ignored is caught as well.
        const bool vyprazdneno = f.flush();
        if (!vyprazdneno || f.error() != QFileDevice::NoError) {
            const int cislo = errno;
            throw EInOutError(cesta, cislo ? PopisSystemoveChyby(cislo) : f.errorString());
        }
        Krok(cesta, "zápis");
    }

    Krok(cesta, "synchronizace");
    if (const int cislo = trvanlivost::SynchronizujSoubor(docasny.m_fd); cislo != 0)
        throw EInOutError(cesta, QStringLiteral("data nelze uložit na disk: %1").arg(PopisSystemoveChyby(cislo)));
    // The descriptor is given up before the close, so the destructor does not close the same
    // number again when the close reports an error.
    const int fd = docasny.m_fd;
    docasny.m_fd = -1;
    if (const int cislo = trvanlivost::ZavriSoubor(fd); cislo != 0)
        throw EInOutError(cesta, QStringLiteral("data nelze uložit na disk: %1").arg(PopisSystemoveChyby(cislo)));

    Krok(cesta, "přejmenování");
    if (const int cislo = trvanlivost::Nahrad(docasny.m_cesta, cesta); cislo != 0)
        throw EInOutError(cesta, PopisSystemoveChyby(cislo));
    // After the rename the temporary name is gone, so nothing is left to remove even if the
    // folder's sync fails.
    docasny.m_ponechat = true;

    Krok(cesta, "synchronizace složky");
    SynchronizujSlozkuSouboru(cesta);
}

void ZapisSouborAtomicky(const QString& cesta, const QByteArray& obsah, PristupKSouboru pristup)
{
    ZapisSouborAtomicky(
        cesta,
        [&](QIODevice& f) {
            // Cleared so that a short write without a system error falls back to Qt's own text,
            // not to a stale number.
            errno = 0;
            if (f.write(obsah) != obsah.size())
                throw EInOutError(cesta, errno ? DuvodZErrno(errno) : f.errorString());
        },
        pristup);
}

void SmazSoubor(const QString& cesta)
{
    if (!trvanlivost::Existuje(cesta))
        return;
    Krok(cesta, "smazání");
    if (const int cislo = trvanlivost::SmazSoubor(cesta); cislo != 0) {
        // The file vanished after the check above, which counts as deleted.
        if (cislo == ENOENT)
            return;
        throw EInOutError(cesta, DuvodZErrno(cislo));
    }
    SynchronizujSlozkuSouboru(cesta);
}

} // namespace velorin
