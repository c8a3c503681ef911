#pragma once
// Small helpers shared by every test suite: Czech literals, whole files in and out, record files written
// from records, readable QString values in failure messages.

#include "common/Zaznamy.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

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

// Writes the file whole, creating its folder.
inline void ZapisBajty(const QString& cesta, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << cesta.toStdString();
    ASSERT_EQ(f.write(data), data.size());
}

// A record file of these records, in their order.
template <class T> void ZapisRecords(const QString& cesta, const std::vector<T>& zaznamy)
{
    QByteArray data;
    for (const T& r : zaznamy)
        data += ZaznamNaBajty(r);
    ZapisBajty(cesta, data);
}

// The whole file; empty when it cannot be read.
inline QByteArray Obsah(const QString& cesta)
{
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace velorin::test
