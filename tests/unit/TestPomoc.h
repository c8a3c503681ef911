#pragma once
// Small helpers shared by the unit tests.

#include "Pomucky.h"

#include "common/Soubory.h"
#include "common/Zaznamy.h"

#include <QDir>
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
// `slozka` by the independent Python writer of the record layouts.
inline void ZapisUkazku(const QString& slozka)
{
    const Beh b = SpustProgram("python3", {VELORIN_SOURCE_DIR "/tests/fixtures/ukazka.py", slozka});
    ASSERT_EQ(b.kod, 0) << b.chyby.toStdString();
}

} // namespace velorin::test
