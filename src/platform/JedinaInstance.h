#pragma once
// One running instance per user: a lock file named after the application title in the user's runtime folder.
// A lock left behind by an instance that has ended (crash, power loss) does not count: the lock file holds the
// process number and is taken over when that process no longer runs.

#include <QString>

#include <memory>

class QLockFile;

namespace velorin {

class TJedinaInstance
{
public:
    // `titulek` names the lock; `slozka` is the folder of the lock file, the user's runtime folder when empty.
    explicit TJedinaInstance(const QString& titulek, const QString& slozka = QString());
    ~TJedinaInstance();
    TJedinaInstance(const TJedinaInstance&) = delete;
    TJedinaInstance& operator=(const TJedinaInstance&) = delete;

    // Takes the lock; false when another running instance holds it. The lock is held until destruction.
    bool Zamkni();
    QString CestaZamku() const { return m_cesta; }

private:
    QString m_cesta;
    std::unique_ptr<QLockFile> m_zamek;
};

} // namespace velorin
