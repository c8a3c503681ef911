/*
 * Copies, replaces, shares and deletes the files and folders of an installation, building new
 * content under a temporary name beside its target and renaming it into place. What lands under
 * the root given to VedSeznamInstalace is noted in one list in memory; UlozSeznamInstalace writes
 * that list into the root, and OdeberPodleSeznamu later removes by the written file. Steps that
 * touch the disk are surrounded by OperaceInstalace, whose callback may throw, so temporary names
 * are cleaned up on that way out too. Tree deletion passes through SmazVKoreni, which keeps it
 * inside a root, and DokonciVymenu settles a folder swap that VymenSlozku left half done.
 */
#include "SouboryInstalace.h"

#include "common/Soubory.h"
#include "common/Vyjimky.h"
#include "platform/MazaniStromu.h"
#include "platform/Trvanlivost.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <set>
#include <vector>

namespace velorin {

namespace {

// The single callback of the process, handed out by reference so that NastavHlidaceOperaci can
// store into it and OperaceInstalace can call it. It starts out empty.
std::function<void()>& Hlidac()
{
    static std::function<void()> hlidac;
    return hlidac;
}

// Turns the error number of the platform's flush into an exception; `slozka` tells the platform
// whether the path is a folder or a file.
void Synchronizuj(const QString& cesta, bool slozka)
{
    if (const int cislo = trvanlivost::SynchronizujCestu(cesta, slozka); cislo != 0)
        throw EInOutError(cesta, PopisSystemoveChyby(cislo));
}

} // namespace

void NastavHlidaceOperaci(std::function<void()> hlidac)
{
    Hlidac() = std::move(hlidac);
}

void OperaceInstalace()
{
    // Calling an empty std::function throws std::bad_function_call, so without a callback set this
    // does nothing.
    if (Hlidac())
        Hlidac()();
}

// Creates the folder with its missing parents and notes each new one in the installation's list. A
// folder that already existed is not noted, so removal by the list leaves it alone unless an
// earlier list held it.
void VytvorSlozku(const QString& slozka)
{
    if (QFileInfo(slozka).isDir())
        return;
    // The folders that do not exist yet, to be listed once they do.
    QStringList nove;
    // Climbs from the wanted folder to the first name that exists. With only /a present, /a/b/c
    // gives /a/b/c and /a/b. The link test is needed because exists() follows links and reports a
    // dangling one as missing.
    for (QString c = QDir::cleanPath(QFileInfo(slozka).absoluteFilePath());
         !QFileInfo::exists(c) && !trvanlivost::JeOdkaz(QFileInfo(c)) && c != QStringLiteral("/");
         c = QFileInfo(c).absolutePath())
        nove << c;
    OperaceInstalace();
    // The installed files are the user's alone, and so are the folders that hold them.
    VytvorSlozky(QDir::cleanPath(QFileInfo(slozka).absoluteFilePath()));
    for (const QString& c : nove)
        ZapisDoSeznamu(c);
}

namespace {

// The absolute path with "." and ".." resolved and without a trailing "/"; the folders leading to the last
// component are resolved through their links when they exist, the last component is kept as it is.
QString CestaBezPosledniho(const QString& cesta)
{
    const QString cista = QDir::cleanPath(QFileInfo(cesta).absoluteFilePath());
    const QFileInfo info(cista);
    // canonicalFilePath() is empty for a folder that does not exist; the merely cleaned path is
    // returned then.
    const QString rodic = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (rodic.isEmpty() || cista == QStringLiteral("/"))
        return cista;
    return QDir::cleanPath(rodic + u'/' + info.fileName());
}

// The folder with every link resolved, or its clean absolute path when it does not exist.
QString CestaSlozky(const QString& slozka)
{
    const QString kanonicka = QFileInfo(slozka).canonicalFilePath();
    return kanonicka.isEmpty() ? QDir::cleanPath(QFileInfo(slozka).absoluteFilePath()) : kanonicka;
}

// Deletes `slozka` inside `koren` through the platform's deletion, after the checks that SmazStrom describes;
// returns the path as resolved.
QString SmazVKoreni(const QString& slozka, const QString& koren, TRozsahMazani rozsah)
{
    // Always throws, so the checks below need no return after a call of it.
    const auto odmitni = [&](const QString& duvod) {
        throw EInOutError(slozka, QStringLiteral("složku nelze smazat: ") + duvod);
    };
    if (slozka.trimmed().isEmpty())
        odmitni(QStringLiteral("není zadána"));
    const QString cesta = CestaBezPosledniho(NajdiCestu(slozka));
    if (cesta == QStringLiteral("/"))
        odmitni(QStringLiteral("je to kořen souborového systému"));
    // Both spellings are compared because `cesta` keeps its last component unresolved. If /home/u
    // is a link to /data/u, CestaSlozky gives /data/u while `cesta` remains /home/u, and only the
    // second comparison catches it.
    if (cesta == CestaSlozky(QDir::homePath()) || cesta == QDir::cleanPath(QDir::homePath()))
        odmitni(QStringLiteral("je to domovská složka"));
    const QString vKoreni = koren.trimmed().isEmpty() ? QString() : CestaSlozky(koren);
    // The added "/" makes this a comparison of whole components: with the root /opt/vel,
    // /opt/vel2/x is refused, and so is /opt/vel itself, since the root may not be deleted this
    // way.
    if (vKoreni.isEmpty() || vKoreni == QStringLiteral("/") || !cesta.startsWith(vKoreni + u'/'))
        odmitni(QStringLiteral("neleží uvnitř instalačního adresáře „%1“").arg(koren));
    // Deleted through folder handles from the root down, so that nothing on the way is followed out of it. The
    // mark of a work folder goes last, so that a folder left half deleted is still recognised as one.
    TVolbyMazani volby;
    volby.rozsah = rozsah;
    volby.posledni = kZnackaPracovni;
    volby.predKrokem = [](const QString&) { OperaceInstalace(); };
    QStringList zbylo;
    // The platform gets the path relative to the root: for /opt/vel and /opt/vel/work/a that is
    // "work/a", the +1 skipping the slash.
    SmazVeSlozce(vKoreni, cesta.mid(vKoreni.size() + 1), volby, zbylo);
    if (!zbylo.isEmpty()) {
        // The message names at most five leftovers: with seven it lists five and adds that two
        // more remain.
        const qsizetype ukazat = 5;
        QString seznam = zbylo.mid(0, ukazat).join(QStringLiteral(", "));
        if (zbylo.size() > ukazat)
            seznam += QStringLiteral(" a dalších %1").arg(zbylo.size() - ukazat);
        throw EInOutError(cesta, QStringLiteral("složku nelze celou smazat, zůstalo: ") + seznam);
    }
    return cesta;
}

} // namespace

void SmazStrom(const QString& slozka, const QString& koren)
{
    SmazVKoreni(slozka, koren, TRozsahMazani::Strom);
}

bool SmazPrazdne(const QString& cesta, const QString& koren)
{
    // The answer comes from looking at the path again after the deletion, with a dangling link
    // counted as still there. Refused paths and reported leftovers arrive as exceptions, not as
    // false.
    const QFileInfo info(SmazVKoreni(cesta, koren, TRozsahMazani::PrazdnaSlozka));
    return !info.exists() && !trvanlivost::JeOdkaz(info);
}

// ---- The list of the installation ----

namespace {

struct TSeznam
{
    QString koren; // clean absolute path without the trailing "/"; empty while no list is kept
    // Paths relative to `koren`, unencoded and with "/" between the parts. The set drops
    // duplicates and gives the written list a stable order.
    std::set<QString> polozky;
};

TSeznam& Seznam()
{
    static TSeznam seznam;
    return seznam;
}

QString CistaCesta(const QString& cesta)
{
    return QDir::cleanPath(QFileInfo(cesta).absoluteFilePath());
}

// A relative path of plain names, as the list may hold it.
bool JePlnaCesta(const QString& cesta)
{
    // Keeps list entries inside the root: "/etc/x", "../x" and "a//b" are all refused, the last
    // because it splits into an empty part. It is applied both when an entry is noted and when one
    // is read from the file.
    if (cesta.isEmpty() || cesta.startsWith(u'/'))
        return false;
    const QStringList casti = cesta.split(u'/');
    return std::none_of(casti.cbegin(), casti.cend(), [](const QString& c) {
        return c.isEmpty() || c == QStringLiteral(".") || c == QStringLiteral("..");
    });
}

QString SouborSeznamu(const QString& koren)
{
    return SeLomitkem(koren) + kSeznamInstalace;
}

} // namespace

// Reads the stored paths, or gives an empty list when the file is absent, is a link or does not
// begin with the expected header line. Entries that are not plain relative paths are dropped
// silently.
QStringList NactiSeznamInstalace(const QString& koren)
{
    const QFileInfo info(SouborSeznamu(koren));
    if (trvanlivost::JeOdkaz(info) || !info.isFile())
        return {};
    const QList<QByteArray> radky = CtiSoubor(info.filePath()).split('\n');
    if (radky.isEmpty() || radky.first() != kHlavickaSeznamu)
        return {};
    QStringList out;
    for (qsizetype i = 1; i < radky.size(); ++i) {
        // Names are percent-encoded in the file, so a line break within a name cannot split an
        // entry. The empty piece after the final '\n' is dropped by JePlnaCesta.
        const QString cesta = QString::fromUtf8(QByteArray::fromPercentEncoding(radky[i]));
        if (JePlnaCesta(cesta))
            out << cesta;
    }
    return out;
}

bool MaSeznamInstalace(const QString& koren)
{
    const QFileInfo info(SouborSeznamu(koren));
    if (trvanlivost::JeOdkaz(info) || !info.isFile())
        return false;
    QFile f(info.filePath());
    // readLine() keeps the line's '\n', which trimmed() takes off before the comparison. The
    // entries themselves are not read.
    return f.open(QIODevice::ReadOnly) && f.readLine().trimmed() == kHlavickaSeznamu;
}

// Starts the keeping of the list and has to come before the files are copied, because
// ZapisDoSeznamu ignores everything while `koren` is empty. Entries of an existing list are taken
// over, so a repeated installation does not forget what an earlier one put there.
void VedSeznamInstalace(const QString& koren)
{
    TSeznam& s = Seznam();
    s.koren = CistaCesta(koren);
    s.polozky.clear();
    for (const QString& p : NactiSeznamInstalace(koren))
        s.polozky.insert(p);
}

// Notes a path in memory only; UlozSeznamInstalace puts it on the disk. Paths outside the root,
// and the root itself, are ignored, so the copying functions can call this for any target, such as
// the uninstaller copied beside the kit.
void ZapisDoSeznamu(const QString& cesta)
{
    TSeznam& s = Seznam();
    const QString c = CistaCesta(cesta);
    if (s.koren.isEmpty() || !c.startsWith(s.koren + u'/'))
        return;
    // A folder built under its hidden replacement name is listed under the name it gets.
    static const QRegularExpression nova(QStringLiteral("^\\.(.+)\\.nova$"));
    // With the root /r, /r/.prog.nova/a.txt is noted as prog/a.txt. Each component is translated,
    // so the hidden name may stand at any depth.
    QStringList casti = c.mid(s.koren.size() + 1).split(u'/');
    for (QString& cast : casti) {
        const QRegularExpressionMatch m = nova.match(cast);
        if (m.hasMatch())
            cast = m.captured(1);
    }
    const QString relativni = casti.join(u'/');
    // The list does not hold its own file; OdeberPodleSeznamu removes that separately.
    if (JePlnaCesta(relativni) && relativni != kSeznamInstalace)
        s.polozky.insert(relativni);
}

// Writes the list with the entries that exist at this moment. Files built in a hidden replacement
// folder are noted under their final names, so saving before VymenSlozku has put that folder in
// place would drop those not yet present there.
void UlozSeznamInstalace()
{
    TSeznam& s = Seznam();
    if (s.koren.isEmpty())
        return;
    QByteArray obsah = kHlavickaSeznamu + '\n';
    for (auto it = s.polozky.begin(); it != s.polozky.end();) {
        const QFileInfo info(s.koren + u'/' + *it);
        if (!info.exists() && !trvanlivost::JeOdkaz(info)) {
            // erase() returns the next valid iterator, so the loop must not advance it again. The
            // entry is dropped from memory as well, not just from the file.
            it = s.polozky.erase(it);
            continue;
        }
        // The slash is exempt from the encoding so that the parts stay separate; a "%" in a name
        // becomes "%25" and is restored on reading.
        obsah += it->toUtf8().toPercentEncoding("/") + '\n';
        ++it;
    }
    OperaceInstalace();
    ZapisSouborAtomicky(SouborSeznamu(s.koren), obsah);
    OperaceInstalace();
}

// Removes what the list in the root names, through SmazPrazdne, so that a folder still holding
// files from elsewhere is not emptied along with them. One entry's EInOutError does not stop the
// others: the messages are gathered and thrown together at the end. An exception of another type
// ends the loop at once.
void OdeberPodleSeznamu(const QString& koren)
{
    QStringList polozky = NactiSeznamInstalace(koren);
    // Deepest first, so that a folder comes after what was in it.
    std::sort(polozky.begin(), polozky.end(), [](const QString& a, const QString& b) {
        // The number of slashes is the depth: a/b/c (2) comes before a/b (1), and that before a
        // (0). Equal depths go in reverse name order, which only makes the order definite.
        const qsizetype ha = a.count(u'/'), hb = b.count(u'/');
        return ha != hb ? ha > hb : a > b;
    });
    QStringList chyby;
    for (const QString& p : polozky) {
        try {
            SmazPrazdne(SeLomitkem(koren) + p, koren);
        } catch (const EInOutError& e) {
            chyby << e.zprava();
        }
    }
    SmazPrazdne(SouborSeznamu(koren), koren);
    if (!chyby.isEmpty())
        throw EInOutError(koren, chyby.join(u'\n'));
}

namespace {

// A trailing slash would spoil both uses of the path: "/r/work/" + ".nova" would name something
// inside the folder, and QFileInfo would give an empty fileName(). A lone "/" is kept.
QString BezLomitka(const QString& slozka)
{
    QString s = slozka;
    while (s.size() > 1 && s.endsWith(u'/'))
        s.chop(1);
    return s;
}

void OverZnacku(const QString& slozka)
{
    if (!JePracovniSlozka(slozka))
        throw EInOutError(slozka, QStringLiteral("není to pracovní složka vytvořená instalátorem (chybí v ní "
                                                 "značka „%1“), její obsah se proto nemaže")
                                      .arg(kZnackaPracovni));
}

} // namespace

// A folder counts as a work folder only if it is a real folder holding a real mark file with
// exactly the expected text. Emptying and deletion depend on this test, so a user's folder that
// happens to bear the same name is left untouched.
bool JePracovniSlozka(const QString& slozka)
{
    const QString cesta = BezLomitka(NajdiCestu(slozka));
    const QFileInfo info(cesta);
    if (trvanlivost::JeOdkaz(info) || !info.isDir())
        return false;
    const QFileInfo znacka(cesta + u'/' + kZnackaPracovni);
    // The size is compared first, so a large file under the mark's name is never read into memory.
    if (trvanlivost::JeOdkaz(znacka) || !znacka.isFile() || znacka.size() != kTextZnacky.size())
        return false;
    QFile f(znacka.filePath());
    return f.open(QIODevice::ReadOnly) && f.readAll() == kTextZnacky;
}

// Creates the folder complete with its mark, or throws; an existing name, even a dangling link, is
// never taken over. A crash before the rename leaves only the temporary folder, not an unmarked
// one under the final name.
void VytvorPracovniSlozku(const QString& slozka)
{
    const QString cesta = BezLomitka(NajdiCestu(slozka));
    const QFileInfo info(cesta);
    if (info.exists() || trvanlivost::JeOdkaz(info))
        throw EInOutError(cesta, QStringLiteral("pracovní složku nelze vytvořit, tento název už existuje"));
    VytvorSlozku(info.absolutePath());
    // Built and marked under a name of its own, then renamed; the rename never replaces anything.
    OperaceInstalace();
    QString docasna;
    if (const int cislo = trvanlivost::VytvorDocasnouSlozku(cesta + QStringLiteral(".nova"), docasna); cislo != 0)
        throw EInOutError(cesta, PopisSystemoveChyby(cislo));
    try {
        OperaceInstalace();
        QFile f(docasna + u'/' + kZnackaPracovni);
        // A short write and a failed flush count as errors too, because a mark with incomplete
        // text would make JePracovniSlozka reject the folder from then on.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(kTextZnacky) != kTextZnacky.size() ||
            !f.flush())
            throw EInOutError(f.fileName(), f.errorString());
        f.close();
        OperaceInstalace();
        if (const int cislo = trvanlivost::PrejmenujBezNahrazeni(docasna, cesta); cislo != 0)
            throw EInOutError(cesta, PopisSystemoveChyby(cislo));
    } catch (const EVelorin&) {
        // The mark goes first, since the folder can be removed only when empty.
        QFile::remove(docasna + u'/' + kZnackaPracovni);
        trvanlivost::SmazPrazdnouSlozku(docasna);
        throw;
    }
}

// Deletes the files lying directly in the folder; subfolders and their content stay. The mark is
// checked before anything is deleted and then spared, so the folder can be emptied again on a
// later pass.
void VyprazdniPracovniSlozku(const QString& slozka)
{
    OverZnacku(slozka);
    const QString cesta = BezLomitka(NajdiCestu(slozka));
    for (const QFileInfo& f : QDir(cesta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (f.fileName() == kZnackaPracovni)
            continue;
        OperaceInstalace();
        SmazSoubor(f.filePath());
    }
}

// Does nothing if the folder is not there, and throws if it exists without the mark. `koren` must
// contain the folder, because SmazStrom refuses anything outside it.
void SmazPracovniSlozku(const QString& slozka, const QString& koren)
{
    const QString cesta = BezLomitka(NajdiCestu(slozka));
    const QFileInfo info(cesta);
    if (!info.exists() && !trvanlivost::JeOdkaz(info))
        return;
    OverZnacku(cesta);
    // First renamed to a name that UklidZbytkyPracovniSlozky recognises, so that a crash during the deletion
    // never leaves an unmarked folder under the work folder's name.
    static const QString znaky = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    for (int pokus = 0; pokus < 100; ++pokus) {
        QString jmeno = cesta + QStringLiteral(".nova");
        for (int i = 0; i < 6; ++i)
            jmeno += znaky[QRandomGenerator::global()->bounded(int(znaky.size()))];
        OperaceInstalace();
        const int cislo = trvanlivost::PrejmenujBezNahrazeni(cesta, jmeno);
        if (cislo == 0) {
            SmazStrom(jmeno, koren);
            return;
        }
        // Only a taken name is worth another random one. After any other error the loop ends and
        // the folder is deleted under its present name.
        if (cislo != EEXIST)
            break;
    }
    SmazStrom(cesta, koren);
}

// Clears folders left by an interrupted creation or deletion: for the name "work", one called
// work.novaAb12Cd matches, while work.nova and work.novaAb12Cd7 do not. A marked one is deleted
// with its content, an unmarked one only if empty.
void UklidZbytkyPracovniSlozky(const QString& koren, const QString& jmeno)
{
    const QRegularExpression vzor(QRegularExpression::anchoredPattern(QRegularExpression::escape(jmeno) +
                                                                      QStringLiteral("\\.nova[A-Za-z0-9]{6}")));
    const QString kde = BezLomitka(NajdiCestu(koren));
    for (const QFileInfo& p : QDir(kde).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (trvanlivost::JeOdkaz(p) || !vzor.match(p.fileName()).hasMatch())
            continue;
        if (JePracovniSlozka(p.filePath())) {
            SmazPracovniSlozku(p.filePath(), kde);
        } else {
            OperaceInstalace();
            trvanlivost::SmazPrazdnouSlozku(p.filePath()); // only an empty folder goes
        }
    }
}

// Copies one file so that the target's name shows either its earlier state or the whole new file.
// Without `prepsat` an existing target is an error. `trvala` flushes the file's data; the folder
// entry is not flushed here, that is left to the caller.
void KopirujSoubor(const QString& zdroj, const QString& cil, bool prepsat, bool trvala)
{
    const QString odkud = NajdiCestu(zdroj);
    const QString kam = NajdiCestu(cil);
    if (!prepsat && QFileInfo::exists(kam))
        throw EInOutError(kam, QStringLiteral("soubor již existuje"));
    if (!QFileInfo(odkud).isFile())
        throw EInOutError(odkud, PopisSystemoveChyby(ENOENT));
    // The kernel copies the bytes into a temporary name beside the target, which then replaces it at once.
    QString docasny;
    {
        // Serves only to find a free name. The temporary file is deleted at the end of this block,
        // which is necessary because QFile::copy refuses a target that exists.
        QTemporaryFile t(kam + QStringLiteral(".XXXXXX"));
        if (!t.open())
            throw EInOutError(kam, t.errorString());
        docasny = t.fileName();
    }
    QFile zdrojSoubor(odkud);
    OperaceInstalace();
    if (!zdrojSoubor.copy(docasny)) {
        const QString duvod = zdrojSoubor.errorString();
        QFile::remove(docasny);
        throw EInOutError(kam, duvod);
    }
    // Flushed before the rename, so that after a power failure the target's name does not lead to
    // data that never reached the disk.
    if (trvala) {
        try {
            Synchronizuj(docasny, false);
        } catch (...) {
            QFile::remove(docasny);
            throw;
        }
    }
    try {
        OperaceInstalace();
    } catch (...) {
        QFile::remove(docasny);
        throw;
    }
    // Until this rename succeeds an existing target is unchanged, so on failure only the temporary
    // copy has to go.
    if (const int cislo = trvanlivost::Nahrad(docasny, kam); cislo != 0) {
        QFile::remove(docasny);
        throw EInOutError(kam, PopisSystemoveChyby(cislo));
    }
    ZapisDoSeznamu(kam);
}

namespace {

// A second name `cil` for the data of `zdroj`, replacing `cil`; false when the file system cannot do it.
bool Sdilej(const QString& zdroj, const QString& cil)
{
    // A target that is already a name of the same data stays: renaming a second name onto it would leave the
    // temporary name behind (rename does nothing between two names of one file).
    if (trvanlivost::StejnySoubor(zdroj, cil)) {
        ZapisDoSeznamu(cil);
        return true;
    }
    for (int pokus = 0; pokus < 100; ++pokus) {
        const QString docasny = cil + QStringLiteral(".sdil") + QString::number(pokus);
        OperaceInstalace();
        // A name taken by an earlier leftover moves on to the next number, .sdil0 to .sdil99. Any
        // other error gives false, and KopirujStrom then makes a real copy instead.
        if (const int cislo = trvanlivost::VytvorPevnyOdkaz(zdroj, docasny); cislo != 0) {
            if (cislo == EEXIST)
                continue;
            return false;
        }
        try {
            OperaceInstalace();
        } catch (...) {
            trvanlivost::SmazSoubor(docasny);
            throw;
        }
        if (trvanlivost::Nahrad(docasny, cil) != 0) {
            trvanlivost::SmazSoubor(docasny);
            return false;
        }
        ZapisDoSeznamu(cil);
        return true;
    }
    return false;
}

} // namespace

// Flushes the folder entries from the bottom up, a folder after its subfolders. Names in
// `vynechat` apply to the first level only: such a folder is flushed itself, but its subfolders
// are not visited.
void SynchronizujSlozky(const QString& slozka, const QStringList& vynechat)
{
    for (const QFileInfo& p : QDir(slozka).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (trvanlivost::JeOdkaz(p))
            continue;
        if (vynechat.contains(p.fileName(), Qt::CaseInsensitive))
            Synchronizuj(p.filePath(), true);
        else
            SynchronizujSlozky(p.filePath(), {});
    }
    Synchronizuj(slozka, true);
}

// Copies the tree over what is already there and returns the source paths of files that could not
// be copied, leaving the caller to decide whether that is fatal. Failure to create a subfolder is
// thrown instead. Links are left out, and `vynechat` holds for the top level only, as the
// recursion does not pass it on.
QStringList KopirujStrom(const QString& zdroj, const QString& cil, bool sdilet, const QStringList& vynechat)
{
    QStringList preskocene;
    const QDir dir(zdroj);
    const QFileInfoList polozky =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& p : polozky) {
        if (trvanlivost::JeOdkaz(p) || vynechat.contains(p.fileName()))
            continue;
        if (p.isDir()) {
            const QString podslozka = NajdiSoubor(cil, p.fileName()) + u'/';
            VytvorSlozku(podslozka);
            preskocene += KopirujStrom(p.filePath() + u'/', podslozka, sdilet);
            continue;
        }
        // Sharing is only an attempt: when no second name can be made, the file falls through to
        // the ordinary copy below.
        if (sdilet && Sdilej(p.filePath(), NajdiSoubor(cil, p.fileName())))
            continue;
        try {
            KopirujSoubor(p.filePath(), NajdiSoubor(cil, p.fileName()), true);
        } catch (const EVelorin&) {
            preskocene << p.filePath();
        }
    }
    return preskocene;
}

namespace {

QString Rodic(const QString& cesta)
{
    return QFileInfo(cesta).absolutePath();
}

// Renames without replacing anything.
void Prejmenuj(const QString& z, const QString& na)
{
    OperaceInstalace();
    if (const int cislo = trvanlivost::PrejmenujBezNahrazeni(z, na); cislo != 0)
        throw EInOutError(z, PopisSystemoveChyby(cislo));
}

// exists() follows links, so a dangling link needs its own test; it still occupies the name and
// would make a rename without replacement fail.
bool Existuje(const QString& cesta)
{
    const QFileInfo info(cesta);
    return info.exists() || trvanlivost::JeOdkaz(info);
}

} // namespace

// /r/prog gives /r/.prog.nova. The replacement stays in the target's own parent folder, so that it
// can be put in place by a rename. ZapisDoSeznamu and DokonciVymenyVeSlozce take the name apart
// again, so its form must change in all three together.
QString NovaSlozka(const QString& cil)
{
    const QFileInfo info(BezLomitka(cil));
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".nova");
}

QString StaraSlozka(const QString& cil)
{
    const QFileInfo info(BezLomitka(cil));
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".stara");
}

namespace {
// When set, VymenSlozku skips the exchange of names and goes the way of two renames, as on a file
// system without the exchange.
bool sDvePrejmenovani = false;
} // namespace

void NastavVymenuDvemaPrejmenovanimi(bool ano)
{
    sDvePrejmenovani = ano;
}

// Puts the folder prepared under NovaSlozka(cil) in the place of `cil` and deletes the old
// content. The prepared folder must exist and be complete. The old content is deleted only after
// the new name has been flushed, so a crash before that still leaves the old content to return to.
void VymenSlozku(const QString& cil, const QString& koren)
{
    const QString kam = BezLomitka(NajdiCestu(cil));
    const QString nova = NovaSlozka(kam);
    const QString rodic = Rodic(kam);
    if (!QFileInfo(nova).isDir() || trvanlivost::JeOdkaz(QFileInfo(nova)))
        throw EInOutError(nova, PopisSystemoveChyby(ENOENT));
    if (!Existuje(kam)) {
        Prejmenuj(nova, kam);
        OperaceInstalace();
        Synchronizuj(rodic, true);
        return;
    }
    OperaceInstalace();
    const int cislo = sDvePrejmenovani ? EINVAL : trvanlivost::VymenJmena(nova, kam);
    if (cislo == 0) {
        // The old content now has the new folder's hidden name.
        OperaceInstalace();
        Synchronizuj(rodic, true);
        SmazStrom(nova, koren);
        return;
    }
    // These three codes are taken to mean that the exchange is not supported, and lead to the two
    // renames below. Anything else, such as a lack of rights, is a real failure and is thrown with
    // both folders still under their names.
    if (cislo != EINVAL && cislo != ENOSYS && cislo != EOPNOTSUPP)
        throw EInOutError(kam, PopisSystemoveChyby(cislo));
    const QString stara = StaraSlozka(kam);
    // A leftover of an earlier swap has to go first, because Prejmenuj does not replace an
    // existing name.
    if (Existuje(stara))
        SmazStrom(stara, koren);
    Prejmenuj(kam, stara);
    // Between these two renames `cil` does not exist. A crash here leaves the old content under
    // the .stara name, from which DokonciVymenu brings it back.
    Prejmenuj(nova, kam);
    OperaceInstalace();
    Synchronizuj(rodic, true);
    SmazStrom(stara, koren);
}

// Settles an interrupted swap; with nothing left over it changes nothing. If `cil` is missing and
// the .stara folder exists, the old content returns to its name.
void DokonciVymenu(const QString& cil, const QString& koren)
{
    const QString kam = BezLomitka(NajdiCestu(cil));
    const QString stara = StaraSlozka(kam);
    if (!Existuje(kam) && QFileInfo(stara).isDir() && !trvanlivost::JeOdkaz(QFileInfo(stara))) {
        Prejmenuj(stara, kam);
        OperaceInstalace();
        Synchronizuj(Rodic(kam), true);
    }
    // By now the .nova folder is either an unused replacement or the old content after an
    // exchange, and a remaining .stara is old content already replaced, so both can go. A .stara
    // renamed back above no longer exists and is passed over.
    for (const QString& zbytek : {NovaSlozka(kam), stara}) {
        if (Existuje(zbytek))
            SmazStrom(zbytek, koren);
    }
}

void DokonciVymenyVeSlozce(const QString& slozka, const QString& koren)
{
    static const QRegularExpression vzor(QStringLiteral("^\\.(.+)\\.(nova|stara)$"));
    const QString kde = BezLomitka(NajdiCestu(slozka));
    // The names are read before the loop changes the folder. If both .prog.nova and .prog.stara
    // are present, "prog" is handled twice, and the second call finds nothing left to do.
    for (const QString& jmeno :
         QDir(kde).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = vzor.match(jmeno);
        if (m.hasMatch())
            DokonciVymenu(kde + u'/' + m.captured(1), koren);
    }
}

void ZapisSouborTrvale(const QString& cesta, const QByteArray& obsah)
{
    OperaceInstalace();
    // Readable by all like the protocol a printer would have printed (the umask decides).
    ZapisSouborAtomicky(NajdiCestu(cesta), obsah, PristupKSouboru::Vsichni);
    ZapisDoSeznamu(NajdiCestu(cesta));
    OperaceInstalace();
}

// Gives bare file names in name order, without links and without regard to case: SE*.kxml also
// finds se01.KXML. The mask must match the whole name.
QStringList SouboryPodleMasky(const QString& slozka, const QString& maska)
{
    // A mask is a pattern for names in this one folder; one with a path separator or ".." finds
    // nothing instead of reaching elsewhere.
    if (maska.isEmpty() || maska.contains(u'/') || maska.contains(u'\\') || maska.contains(QStringLiteral("..")))
        return {};
    const QRegularExpression vzor(QRegularExpression::wildcardToRegularExpression(maska),
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    const QDir dir(slozka);
    for (const QFileInfo& p : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!trvanlivost::JeOdkazSouboroveSoustavy(p) && vzor.match(p.fileName()).hasMatch())
            out << p.fileName();
    }
    return out;
}

// Returns an empty string when nothing matches. RozbalSadu calls it repeatedly and deletes each
// file found, which is what brings its loop to an end.
QString PrvniSoubor(const QString& slozka, const QString& maska)
{
    const QStringList soubory = SouboryPodleMasky(slozka, maska);
    return soubory.isEmpty() ? QString() : soubory.first();
}

// Reads the whole file into memory and returns the digest as 32 lowercase hexadecimal digits, so a
// comparison with a stored value has to allow for the case of the letters.
QString Md5Souboru(const QString& cesta)
{
    return QString::fromLatin1(QCryptographicHash::hash(CtiSoubor(cesta), QCryptographicHash::Md5).toHex());
}

} // namespace velorin
