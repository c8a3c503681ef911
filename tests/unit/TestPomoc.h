#pragma once
// Small helpers shared by the unit tests.

#include "Pomucky.h"

#include "common/Soubory.h"
#include "common/Zaznamy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace velorin::test {

// Exit status and output of a program run to its end.
struct Beh
{
    int kod = -1;
    QByteArray vystup;
    QString chyby;
};

// Runs a program with the settings file `nastaveni` as VELORIN_NASTAVENI (the variable is removed when
// empty) and `vstup` on its standard input.
inline Beh SpustProgram(const QString& program, const QStringList& argumenty, const QString& nastaveni = {},
                        const QByteArray& vstup = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("VELORIN_NASTAVENI");
    if (!nastaveni.isEmpty())
        env.insert("VELORIN_NASTAVENI", nastaveni);
    p.setProcessEnvironment(env);
    p.start(program, argumenty);
    p.write(vstup);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

// The demonstration installation (municipality 999999, precinct folder "data/00999.05/") written into
// `slozka` by the independent Python writer of the record layouts; in a build whose tests cannot start the
// host's Python (VELORIN_UKAZKA), copied from the folder the build wrote with it.
inline void ZapisUkazku(const QString& slozka)
{
#ifdef VELORIN_UKAZKA
    const QDir zdroj(QStringLiteral(VELORIN_UKAZKA));
    QDirIterator it(zdroj.path(), QDir::Files, QDirIterator::Subdirectories);
    int souboru = 0;
    while (it.hasNext()) {
        const QString cesta = it.next();
        const QString cil = slozka + '/' + zdroj.relativeFilePath(cesta);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(cil).path())) << cil.toStdString();
        ASSERT_TRUE(QFile::copy(cesta, cil)) << cil.toStdString();
        ++souboru;
    }
    ASSERT_GT(souboru, 0) << "no demonstration installation in " VELORIN_UKAZKA;
#else
    const Beh b = SpustProgram("python3", {VELORIN_SOURCE_DIR "/tests/fixtures/ukazka.py", slozka});
    ASSERT_EQ(b.kod, 0) << b.chyby.toStdString();
#endif
}

} // namespace velorin::test
