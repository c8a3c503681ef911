// Deletion of a folder tree limited to a root folder, over the one-argument SmazStrom. (Kept apart so that the
// checked form can take its place in SouboryInstalace.cpp.)

#include "SouboryInstalace.h"

#include "common/Soubory.h"
#include "common/Vyjimky.h"

#include <QDir>
#include <QFileInfo>

namespace velorin {
namespace {

// The absolute path with every existing folder above the last component resolved (the last one is not: a link
// there is removed, never followed).
QString SkutecnaCesta(const QString& cesta)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(cesta).absoluteFilePath()));
    const QString nadrazena = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (nadrazena.isEmpty())
        return info.absoluteFilePath();
    return QDir::cleanPath(nadrazena + u'/' + info.fileName());
}

} // namespace

void SmazStrom(const QString& slozka, const QString& koren)
{
    const QString k = QFileInfo(koren).canonicalFilePath();
    const QString domov = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (koren.trimmed().isEmpty() || k.isEmpty() || k == QStringLiteral("/") || k == domov)
        throw EInOutError(slozka, QStringLiteral("adresář „%1“ nelze použít jako kořen mazání").arg(koren));
    const QString s = SkutecnaCesta(NajdiCestu(slozka));
    if (s != k && !s.startsWith(k + u'/'))
        throw EInOutError(slozka, QStringLiteral("složka neleží v adresáři „%1“, nic nebylo smazáno").arg(k));
    SmazStrom(s);
}

} // namespace velorin
