/*
 * Judges an installation root with lstat: the owners and mode bits of the real folders decide
 * whether another user could replace what is installed. NebezpecnyKoren takes the resolved folder
 * from SlozkaKorene, puts an existing root through the strict check and its direct entries through
 * CiziPolozka, then climbs parent by parent with the looser check. The first reason found is
 * returned as a clause, and an empty string means that the checks passed.
 */
#include "Opravneni.h"

#include "common/Vyjimky.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velorin {

namespace {

QString JmenoUzivatele(uid_t uid)
{
    const passwd* p = ::getpwuid(uid);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
}

// The group is the user's own private group: the user's primary group, of the user's name, with no other member.
bool SkupinaJenUzivatele(gid_t gid, uid_t uid)
{
    const passwd* p = ::getpwuid(uid);
    if (!p || p->pw_gid != gid)
        return false;
    const QByteArray jmeno(p->pw_name);
    const group* g = ::getgrgid(gid);
    if (!g || jmeno != g->gr_name)
        return false;
    for (char** clen = g->gr_mem; clen && *clen; ++clen) {
        if (jmeno != *clen)
            return false;
    }
    return true;
}

QString Prava(mode_t mode)
{
    // The mask drops the file type and keeps the sticky and set-id bits: 040775 prints as 0775,
    // 041777 as 1777.
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

// Why the folder (a real folder, no link) lets another user change what lies in it; empty when it does not.
// `koren`: the installation root itself, which must be the user's alone; else a folder above it.
QString ProcNebezpecna(const QString& slozka, bool koren)
{
    struct stat st;
    // lstat does not follow links, so a folder swapped for a link after its path was resolved
    // fails the S_ISDIR test below.
    if (::lstat(QFile::encodeName(slozka).constData(), &st) != 0)
        return QStringLiteral("adresář „%1“ nelze prověřit (%2)").arg(slozka, PopisSystemoveChyby(errno));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("„%1“ není adresář").arg(slozka);
    const uid_t ja = ::geteuid();
    if (st.st_uid != ja && (koren || st.st_uid != 0))
        return QStringLiteral("adresář „%1“ patří jinému uživateli (%2)").arg(slozka, JmenoUzivatele(st.st_uid));
    const bool zapisujiOstatni =
        (st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && !SkupinaJenUzivatele(st.st_gid, ja));
    // Mode 1777 passes for a folder above the root but not for the root itself; 0775 passes in
    // either case only when the group is the user's private one.
    if (zapisujiOstatni && (koren || !(st.st_mode & S_ISVTX)))
        return QStringLiteral("do adresáře „%1“ mohou zapisovat i jiní uživatelé (práva %2)")
            .arg(slozka, Prava(st.st_mode));
    return QString();
}

// An entry directly in the root that belongs to someone else (planted there while others could write into it).
QString CiziPolozka(const QString& koren)
{
    const uid_t ja = ::geteuid();
    const QStringList polozky =
        QDir(koren).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& jmeno : polozky) {
        const QString cesta = koren + u'/' + jmeno;
        struct stat st;
        if (::lstat(QFile::encodeName(cesta).constData(), &st) != 0) {
            // The entry vanished between the listing and lstat, so nothing is left to judge; any
            // other error refuses the root.
            if (errno == ENOENT)
                continue;
            return QStringLiteral("„%1“ nelze prověřit (%2)").arg(cesta, PopisSystemoveChyby(errno));
        }
        if (st.st_uid != ja)
            return QStringLiteral("„%1“ patří jinému uživateli (%2)").arg(cesta, JmenoUzivatele(st.st_uid));
    }
    return QString();
}

} // namespace

bool JeSpravceSystemu()
{
    return ::geteuid() == 0;
}

QString ProcJenKorenSpravce()
{
    return QStringLiteral("Instalátor běží pod uživatelem root: instaluje jen do adresáře, který patří uživateli root, "
                          "protože soubory instalace by patřily jemu a jiný uživatel by program nemohl spouštět. "
                          "Program instalujte pod účtem uživatele, který jej bude používat.");
}

QString SpravceBezKorene()
{
    return QStringLiteral(
        "Instalátor běží pod uživatelem root. Instalované soubory by patřily jemu a jiný uživatel by program nemohl "
        "spouštět; program instalujte pod účtem uživatele, který jej bude používat. Pod uživatelem root lze "
        "instalovat jen s parametrem --koren, který uvádí adresář patřící uživateli root.");
}

QString NebezpecnyKoren(const QString& koren, const QString& domov)
{
    const TSlozkaKorene k = SlozkaKorene(koren);
    if (k.slozka.isEmpty())
        return k.chyba;
    QString slozka = k.slozka;
    const bool korenExistuje = k.korenExistuje;
    const QString domovSkutecny = QFileInfo(domov).canonicalFilePath();
    // The appended slash keeps /home/ab from counting as inside /home/a. A home that cannot be
    // resolved gives an empty path, and the climb then runs up to "/".
    const bool vDomove =
        !domovSkutecny.isEmpty() && (slozka == domovSkutecny || slozka.startsWith(domovSkutecny + u'/'));
    // A root still to be created skips this block: its nearest existing folder gets only the
    // looser check, so a sticky /tmp can be accepted.
    if (korenExistuje) {
        if (QString duvod = ProcNebezpecna(slozka, true); !duvod.isEmpty())
            return duvod;
        if (QString duvod = CiziPolozka(slozka); !duvod.isEmpty())
            return duvod;
        // Stops before stepping above the home folder, because the loop below would then never
        // meet it and would go on to "/".
        if (slozka == QStringLiteral("/") || (vDomove && slozka == domovSkutecny))
            return QString();
        slozka = QFileInfo(slozka).absolutePath();
    }
    for (;;) {
        if (QString duvod = ProcNebezpecna(slozka, false); !duvod.isEmpty())
            return duvod;
        if (slozka == QStringLiteral("/") || (vDomove && slozka == domovSkutecny))
            return QString();
        slozka = QFileInfo(slozka).absolutePath();
    }
}

} // namespace velorin
