#pragma once
// One running instance per user: a lock file named after the application title in the user's runtime folder.
// A lock left behind by an instance that has ended (crash, power loss) does not count: the lock file holds the
// process number; a lock that no running process holds is taken over.

#include <QString>

#include <memory>

class QLockFile;

namespace velorin {

// The lock that the installer and its uninstaller copy hold from their start to their end.
inline const QString ZamekInstalatoru = QStringLiteral("Velorinst");

class TJedinaInstance
{
public:
    // `titulek` names the lock; `slozka` is the folder of the lock file, the user's runtime folder when empty.
    explicit TJedinaInstance(const QString& titulek, const QString& slozka = QString());
    ~TJedinaInstance();
    TJedinaInstance(const TJedinaInstance&) = delete;
    TJedinaInstance& operator=(const TJedinaInstance&) = delete;

    // Takes the lock; false when another running instance holds it. The lock is held until destruction. A lock
    // file that no running process holds (empty, garbled, another machine's, left by a crash) is taken over;
    // EVelorin with a Czech message when the lock cannot be created at all (folder not writable, a file of
    // another user in its place).
    bool Zamkni();
    // Whether another running process holds the lock now; the lock is not taken. EVelorin as Zamkni.
    bool DrziJinyProces() const;
    QString CestaZamku() const { return m_cesta; }

private:
    QString m_cesta;
    std::unique_ptr<QLockFile> m_zamek;
};

} // namespace velorin
