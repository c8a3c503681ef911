#pragma once
// One running instance per user: a lock named after the application title. On Linux a lock file in the user's
// runtime folder; a lock left behind by an instance that has ended (crash, power loss) does not count: a lock
// file that no running process holds is taken over. On Windows a named mutex of the user's session, which the
// system releases when its process ends in any way.

#include <QString>

#include <memory>

namespace velorin {

// The lock that the installer and its uninstaller copy hold from their start to their end.
inline const QString ZamekInstalatoru = QStringLiteral("Velorinst");

class TJedinaInstance
{
public:
    // `titulek` names the lock; `slozka` is the folder of the lock file, the user's runtime folder when empty (on
    // Windows the folder becomes part of the mutex's name: locks of different folders are different locks).
    explicit TJedinaInstance(const QString& titulek, const QString& slozka = QString());
    ~TJedinaInstance();
    TJedinaInstance(const TJedinaInstance&) = delete;
    TJedinaInstance& operator=(const TJedinaInstance&) = delete;

    // Takes the lock; false when another running instance holds it (in another process or in this one). The lock
    // is held until destruction. A lock file that no running process holds (empty, garbled, another machine's,
    // left by a crash) is taken over, as is a mutex whose owner ended; EVelorin with a Czech message when the
    // lock cannot be created at all (folder not writable, a file of another user in its place, another kind of
    // object under the mutex's name). On Windows the thread that locks is the one that destroys.
    bool Zamkni();
    // Whether another running process holds the lock now; the lock is not taken. EVelorin as Zamkni.
    bool DrziJinyProces() const;
    // The lock file; on Windows the mutex's name.
    QString CestaZamku() const { return m_cesta; }

private:
    struct TStav; // the platform's lock
    QString m_cesta;
    std::unique_ptr<TStav> m_zamek;
};

} // namespace velorin
