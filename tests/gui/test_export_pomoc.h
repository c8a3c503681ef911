#pragma once
// Helpers of the export tests: whole files in and out (Pomucky.h), pictures of the windows.

#include "Pomucky.h"

#include "common/Soubory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace velorin::test {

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
