#include "JedinaInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace velorin {

namespace {

// The title as a file name: only the path separator and NUL cannot stand in a Linux file name.
QString JmenoZamku(QString titulek)
{
    titulek.replace(u'/', u'_');
    titulek.remove(QChar(u'\0'));
    return titulek + QStringLiteral(".lock");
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
    m_zamek = std::make_unique<QLockFile>(m_cesta);
    // No time limit: a lock counts as stale only when its process has ended.
    m_zamek->setStaleLockTime(0);
    return m_zamek->tryLock(0);
}

} // namespace velorin
