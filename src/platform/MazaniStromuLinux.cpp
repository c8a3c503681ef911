// Deleting inside a folder on Linux: openat, fstatat and unlinkat on folder handles opened with O_NOFOLLOW.

#include "MazaniStromu.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

namespace velorin {
namespace {

constexpr int kSlozkaBezOdkazu = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A file descriptor closed when it goes out of scope.
class TPopisovac
{
public:
    explicit TPopisovac(int fd) : m_fd(fd) {}
    ~TPopisovac()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TPopisovac(const TPopisovac&) = delete;
    TPopisovac& operator=(const TPopisovac&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool StejnyObjekt(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

class TMazac
{
public:
    TMazac(const TVolbyMazani& volby, QStringList& zbylo) : m_volby(volby), m_zbylo(zbylo) {}

    // Deletes the entry `jmeno` of the open folder `rodic`, which lies at `cestaRodice` on the file system
    // `zarizeni`.
    void SmazPolozku(int rodic, const QString& cestaRodice, const QByteArray& jmeno, dev_t zarizeni)
    {
        const QString cesta = cestaRodice + u'/' + QFile::decodeName(jmeno);
        struct stat st;
        if (::fstatat(rodic, jmeno.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                m_zbylo << cesta;
            return;
        }
        if (!S_ISDIR(st.st_mode)) {
            Krok(cesta);
            if (::unlinkat(rodic, jmeno.constData(), 0) != 0 && errno != ENOENT)
                m_zbylo << cesta;
            return;
        }
        if (st.st_dev != zarizeni) {
            m_zbylo << cesta;
            return;
        }
        if (m_volby.rozsah == TRozsahMazani::Strom && !SmazObsah(rodic, cesta, jmeno, st))
            return;
        Krok(cesta);
        // The name must still be the folder that was emptied; whatever took its place stays.
        struct stat ted;
        if (::fstatat(rodic, jmeno.constData(), &ted, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                m_zbylo << cesta;
            return;
        }
        if (!S_ISDIR(ted.st_mode) || !StejnyObjekt(st, ted)) {
            m_zbylo << cesta;
            return;
        }
        if (::unlinkat(rodic, jmeno.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT)
            return;
        if (m_volby.rozsah == TRozsahMazani::PrazdnaSlozka && (errno == ENOTEMPTY || errno == EEXIST))
            return;
        m_zbylo << cesta;
    }

private:
    void Krok(const QString& cesta) const
    {
        if (m_volby.predKrokem)
            m_volby.predKrokem(cesta);
    }

    // Deletes everything in the folder `jmeno` of `rodic`, listed as `st`; false when it was not that folder.
    bool SmazObsah(int rodic, const QString& cesta, const QByteArray& jmeno, const struct stat& st)
    {
        const TPopisovac slozka(::openat(rodic, jmeno.constData(), kSlozkaBezOdkazu));
        if (slozka.fd() < 0) {
            if (errno != ENOENT)
                m_zbylo << cesta;
            return false;
        }
        struct stat otevrena;
        if (::fstat(slozka.fd(), &otevrena) != 0 || !StejnyObjekt(st, otevrena)) {
            m_zbylo << cesta;
            return false;
        }
        std::vector<QByteArray> jmena;
        if (!Vypis(slozka.fd(), jmena)) {
            m_zbylo << cesta;
            return false;
        }
        const QByteArray posledni = QFile::encodeName(m_volby.posledni);
        std::stable_partition(jmena.begin(), jmena.end(),
                              [&](const QByteArray& j) { return posledni.isEmpty() || j != posledni; });
        for (const QByteArray& j : jmena)
            SmazPolozku(slozka.fd(), cesta, j, st.st_dev);
        return true;
    }

    // The names in the open folder, without "." and "..".
    static bool Vypis(int slozka, std::vector<QByteArray>& jmena)
    {
        const int kopie = ::dup(slozka);
        if (kopie < 0)
            return false;
        DIR* d = ::fdopendir(kopie);
        if (!d) {
            ::close(kopie);
            return false;
        }
        errno = 0;
        while (const dirent* e = ::readdir(d)) {
            const QByteArray j(e->d_name);
            if (j != "." && j != "..")
                jmena.push_back(j);
        }
        const bool hotovo = errno == 0;
        ::closedir(d);
        return hotovo;
    }

    const TVolbyMazani& m_volby;
    QStringList& m_zbylo;
};

} // namespace

void SmazVeSlozce(const QString& slozka, const QString& cesta, const TVolbyMazani& volby, QStringList& zbylo)
{
    QString cestaSlozky = slozka;
    while (cestaSlozky.size() > 1 && cestaSlozky.endsWith(u'/'))
        cestaSlozky.chop(1);
    const QStringList casti = cesta.split(u'/', Qt::SkipEmptyParts);
    const bool platna = !casti.isEmpty() && std::none_of(casti.cbegin(), casti.cend(), [](const QString& c) {
        return c == QStringLiteral(".") || c == QStringLiteral("..");
    });
    if (!platna) {
        zbylo << cestaSlozky + u'/' + cesta;
        return;
    }
    // The handles of the folders on the way, each opened in the one above it.
    std::vector<std::unique_ptr<TPopisovac>> cesty;
    cesty.push_back(std::make_unique<TPopisovac>(
        ::open(QFile::encodeName(cestaSlozky).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
    int chyba = cesty.back()->fd() < 0 ? errno : 0;
    QString kde = cestaSlozky;
    for (qsizetype i = 0; chyba == 0 && i + 1 < casti.size(); ++i) {
        kde += u'/' + casti[i];
        const int rodic = cesty.back()->fd();
        cesty.push_back(
            std::make_unique<TPopisovac>(::openat(rodic, QFile::encodeName(casti[i]).constData(), kSlozkaBezOdkazu)));
        if (cesty.back()->fd() < 0)
            chyba = errno;
    }
    struct stat rodic;
    if (chyba == 0 && ::fstat(cesty.back()->fd(), &rodic) != 0)
        chyba = errno;
    if (chyba != 0) {
        // A folder on the way that is missing holds nothing to delete; one that is a link or cannot be opened
        // is not entered.
        if (chyba != ENOENT)
            zbylo << kde;
        return;
    }
    TMazac(volby, zbylo).SmazPolozku(cesty.back()->fd(), kde, QFile::encodeName(casti.last()), rodic.st_dev);
}

} // namespace velorin
