// One running instance per user session on Windows: a named mutex in the session's namespace ("Local\"), named
// after the application title. The system releases a mutex whose owning process ends, however it ends; the next
// instance then takes it over (WAIT_ABANDONED). A mutex is owned per thread and may be entered again by its
// owner, so the locks this process holds are kept in a list of their own: a second instance in the same process
// is refused as in another one.

#include "JedinaInstance.h"

#include "common/Vyjimky.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMutex>
#include <QSet>

#include <windows.h>

namespace velorin {

namespace {

QMutex sStrazce;
QSet<QString> sDrzene; // names of the mutexes this process holds

const wchar_t* Wide(const QString& s)
{
    return reinterpret_cast<const wchar_t*>(s.utf16());
}

// The mutex's name: the session's namespace, the title without backslashes (the one character a kernel object's
// name cannot hold beyond the namespace), and for a given folder a digest of its path.
QString JmenoMutexu(const QString& titulek, const QString& slozka)
{
    QString jmeno = titulek;
    jmeno.replace(u'\\', u'_');
    jmeno.remove(QChar(u'\0'));
    jmeno = QStringLiteral("Local\\Velorin ") + jmeno;
    if (!slozka.isEmpty()) {
        const QString cesta = QDir::cleanPath(QDir(slozka).absolutePath()).toLower();
        jmeno += u' ' + QString::fromLatin1(
                            QCryptographicHash::hash(cesta.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    }
    return jmeno;
}

QString ChybaZamku(const QString& jmeno, DWORD chyba)
{
    QString duvod = qt_error_string(int(chyba)).trimmed();
    if (duvod.endsWith(u'.'))
        duvod.chop(1);
    return QStringLiteral("Zámek proti druhému spuštění programu „%1“ nelze vytvořit: %2.").arg(jmeno, duvod);
}

// Waits for the mutex without waiting: true when this thread owns it now (free, or left by an ended owner).
bool Vezmi(HANDLE h, const QString& jmeno)
{
    switch (::WaitForSingleObject(h, 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED: // its owner ended without releasing it: taken over
        return true;
    case WAIT_TIMEOUT:
        return false;
    default:
        throw EVelorin(ChybaZamku(jmeno, ::GetLastError()));
    }
}

} // namespace

struct TJedinaInstance::TStav
{
    HANDLE mutex = nullptr;
    ~TStav()
    {
        if (!mutex)
            return;
        ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
    }
};

TJedinaInstance::TJedinaInstance(const QString& titulek, const QString& slozka) : m_cesta(JmenoMutexu(titulek, slozka))
{
}

TJedinaInstance::~TJedinaInstance()
{
    if (!m_zamek)
        return;
    const QMutexLocker zamek(&sStrazce);
    m_zamek.reset();
    sDrzene.remove(m_cesta);
}

bool TJedinaInstance::Zamkni()
{
    if (m_zamek)
        return true;
    const QMutexLocker zamek(&sStrazce);
    if (sDrzene.contains(m_cesta))
        return false;
    auto stav = std::make_unique<TStav>();
    stav->mutex = ::CreateMutexW(nullptr, FALSE, Wide(m_cesta));
    if (!stav->mutex)
        throw EVelorin(ChybaZamku(m_cesta, ::GetLastError())); // e.g. an event of that name
    if (!Vezmi(stav->mutex, m_cesta)) {
        ::CloseHandle(stav->mutex);
        stav->mutex = nullptr;
        return false;
    }
    m_zamek = std::move(stav);
    sDrzene.insert(m_cesta);
    return true;
}

bool TJedinaInstance::DrziJinyProces() const
{
    if (m_zamek)
        return false;
    const QMutexLocker zamek(&sStrazce);
    if (sDrzene.contains(m_cesta))
        return true;
    const HANDLE h = ::OpenMutexW(SYNCHRONIZE, FALSE, Wide(m_cesta));
    if (!h) {
        const DWORD chyba = ::GetLastError();
        if (chyba == ERROR_FILE_NOT_FOUND)
            return false; // nobody has the mutex open
        throw EVelorin(ChybaZamku(m_cesta, chyba));
    }
    // Taken for a moment and released at once when nobody owns it.
    const bool volny = Vezmi(h, m_cesta);
    if (volny)
        ::ReleaseMutex(h);
    ::CloseHandle(h);
    return !volny;
}

} // namespace velorin
