#pragma once
// Records as JSON objects with the field names as keys, in declaration order (for the technicians' tool).

#include "Zaznamy.h"

#include <QByteArray>
#include <QString>

#include <cmath>

namespace velorin {

namespace json {

QByteArray Retezec(const QString& s);

template <int N> QByteArray Hodnota(const ShortString<N>& s)
{
    return Retezec(s.text());
}
inline QByteArray Hodnota(std::int32_t v)
{
    return QByteArray::number(v);
}
inline QByteArray Hodnota(Word v)
{
    return QByteArray::number(v);
}
inline QByteArray Hodnota(std::uint8_t v)
{
    return QByteArray::number(v);
}
inline QByteArray Hodnota(double v)
{
    return std::isfinite(v) ? QByteArray::number(v, 'g', 17) : "null";
}
template <class E, std::size_t K> QByteArray Hodnota(const std::array<E, K>& a)
{
    QByteArray out = "[";
    for (std::size_t i = 0; i < K; ++i)
        out += (i ? ", " : "") + Hodnota(a[i]);
    return out + ']';
}

} // namespace json

// One record as a JSON object; `odsazeni` is put before each line of the fields.
template <class T> QByteArray ZaznamNaJson(const T& r, const QByteArray& odsazeni = "  ")
{
    QByteArray out = "{";
    bool prvni = true;
    T::pole(r, [&](const char* jmeno, const auto& f) {
        out += (prvni ? "\n" : ",\n") + odsazeni + "  " + json::Retezec(QString::fromLatin1(jmeno)) + ": " +
               json::Hodnota(f);
        prvni = false;
    });
    return out + '\n' + odsazeni + '}';
}

// The records of a record file as a JSON array; the record type follows from the file name (ignoring case).
// EInOutError for a missing or unreadable file or one whose size is not a whole number of records,
// EVelorin for a file name of no known record file.
QByteArray ZaznamySouboruJakoJson(const QString& cesta);

} // namespace velorin
