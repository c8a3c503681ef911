#pragma once
// Small helpers shared by the unit tests.

#include "common/Soubory.h"
#include "common/Zaznamy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace velorin::test {

inline QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

template <int N> ShortString<N> Kratky(const char* utf8)
{
    ShortString<N> s;
    s.setText(QString::fromUtf8(utf8));
    return s;
}

inline void ZapisBajty(const QString& cesta, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << cesta.toStdString();
    ASSERT_EQ(f.write(data), data.size());
}

template <class T> void ZapisRecords(const QString& cesta, const std::vector<T>& zaznamy)
{
    QByteArray data;
    for (const T& r : zaznamy)
        data += ZaznamNaBajty(r);
    ZapisBajty(cesta, data);
}

inline QByteArray Obsah(const QString& cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace velorin::test
