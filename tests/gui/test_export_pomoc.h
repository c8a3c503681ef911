#pragma once
// Helpers of the export tests: whole files in and out.

#include "common/Soubory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace velorin::test {

inline QByteArray Obsah(const QString& cesta)
{
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void ZapisBajty(const QString& cesta, const QByteArray& data)
{
    ZapisSouborAtomicky(cesta, data);
}

// With VELORIN_SNIMKY naming a folder, saves a picture of the window there as `jmeno`.png for a person to
// look at (run under xvfb-run); otherwise does nothing.
inline void Snimek(QWidget& okno, const char* jmeno)
{
    const QString slozka = qEnvironmentVariable("VELORIN_SNIMKY");
    if (slozka.isEmpty())
        return;
    QDir().mkpath(slozka);
    QCoreApplication::processEvents();
    okno.grab().save(slozka + '/' + QString::fromLatin1(jmeno) + ".png");
}

} // namespace velorin::test
