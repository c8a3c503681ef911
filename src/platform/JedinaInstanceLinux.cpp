#include "JedinaInstance.h"

#include "common/Vyjimky.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velorin {

struct TJedinaInstance::TStav : QLockFile
{
    using QLockFile::QLockFile;
};

namespace {

// The title as a file name: only the path separator and NUL cannot stand in a Linux file name.
QString JmenoZamku(QString titulek)
{
    titulek.replace(u'/', u'_');
    titulek.remove(QChar(u'\0'));
    return titulek + QStringLiteral(".lock");
}

QString ChybaZamku(const QString& cesta, const QString& duvod)
{
    return QStringLiteral("Zámek proti druhému spuštění programu „%1“ nelze vytvořit: %2.").arg(cesta, duvod);
}

// True when a running process holds the lock file: a lock taken by QLockFile keeps the file locked (flock) as
// long as its process lives, so a file nobody locks is stale, whatever it holds (nothing, garbage, another
// machine's name, a process number reused since). A file that cannot be examined, or that belongs to another
// user, is an error: it cannot be our instance and cannot be taken over.
bool DrziZivyProces(const QString& cesta)
{
    const QByteArray nazev = QFile::encodeName(cesta);
    const int fd = ::open(nazev.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return false; // gone meanwhile: the next attempt creates it
        throw EVelorin(ChybaZamku(cesta, PopisSystemoveChyby(errno)));
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw EVelorin(ChybaZamku(cesta, QStringLiteral("soubor zámku patří jinému uživateli nebo není souborem")));
    }
    const bool volny = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const int cislo = errno;
    ::close(fd); // also releases the lock just taken
    if (!volny && cislo != EWOULDBLOCK)
        throw EVelorin(ChybaZamku(cesta, PopisSystemoveChyby(cislo)));
    return !volny;
}

} // namespace

TJedinaInstance::TJedinaInstance(const QString& titulek, const QString& slozka)
{
    // The runtime folder ($XDG_RUNTIME_DIR) belongs to the user alone, so the lock is per user.
    QString kde = slozka.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : slozka;
    if (kde.isEmpty())
        kde = QDir::tempPath();
    QDir().mkpath(kde);
    m_cesta = QDir(kde).filePath(JmenoZamku(titulek));
}

TJedinaInstance::~TJedinaInstance() = default;

bool TJedinaInstance::Zamkni()
{
    if (m_zamek && m_zamek->isLocked())
        return true;
    m_zamek = std::make_unique<TStav>(m_cesta);
    // No time limit: a lock counts as stale only when no running process holds it.
    m_zamek->setStaleLockTime(0);
    for (int pokus = 0; pokus < 2; ++pokus) {
        if (m_zamek->tryLock(0))
            return true;
        if (m_zamek->error() != QLockFile::LockFailedError)
            break;
        if (DrziZivyProces(m_cesta))
            return false;
        // Left by an instance that has ended, or not a lock of ours at all: taken over.
        m_zamek->removeStaleLockFile();
    }
    switch (m_zamek->error()) {
    case QLockFile::LockFailedError:
        if (DrziZivyProces(m_cesta))
            return false;
        throw EVelorin(ChybaZamku(m_cesta, QStringLiteral("soubor zámku nelze nahradit")));
    case QLockFile::PermissionError:
        throw EVelorin(ChybaZamku(m_cesta, PopisSystemoveChyby(EACCES)));
    default:
        throw EVelorin(ChybaZamku(m_cesta, QFileInfo(m_cesta).dir().exists() ? QStringLiteral("neznámá chyba")
                                                                             : PopisSystemoveChyby(ENOENT)));
    }
}

bool TJedinaInstance::DrziJinyProces() const
{
    if (m_zamek && m_zamek->isLocked())
        return false;
    return DrziZivyProces(m_cesta);
}

} // namespace velorin
