#pragma once
// Records as JSON objects with the field names as keys, in declaration order (for the technicians' tool).

#include "Zaznamy.h"

#include "Vyjimky.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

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

[[noreturn]] void SpatnaHodnota(const QString& klic);
std::int64_t CeleCislo(const QJsonValue& v, const QString& klic, std::int64_t min, std::int64_t max);

template <int N> void Nastav(ShortString<N>& s, const QJsonValue& v, const QString& klic)
{
    if (!v.isString())
        SpatnaHodnota(klic);
    s.setText(v.toString());
}
inline void Nastav(std::int32_t& f, const QJsonValue& v, const QString& klic)
{
    f = std::int32_t(CeleCislo(v, klic, INT32_MIN, INT32_MAX));
}
inline void Nastav(Word& f, const QJsonValue& v, const QString& klic)
{
    f = Word(CeleCislo(v, klic, 0, 0xFFFF));
}
inline void Nastav(std::uint8_t& f, const QJsonValue& v, const QString& klic)
{
    f = std::uint8_t(CeleCislo(v, klic, 0, 0xFF));
}
inline void Nastav(double& f, const QJsonValue& v, const QString& klic)
{
    if (!v.isDouble())
        SpatnaHodnota(klic);
    f = v.toDouble();
}
template <class E, std::size_t K> void Nastav(std::array<E, K>& a, const QJsonValue& v, const QString& klic)
{
    const QJsonArray pole = v.toArray();
    if (!v.isArray() || pole.size() != qsizetype(K))
        SpatnaHodnota(klic);
    for (std::size_t i = 0; i < K; ++i)
        Nastav(a[i], pole[qsizetype(i)], klic);
}

} // namespace json

// One record as a JSON object; `odsazeni` is put before each line of the fields, `navic` (key and JSON
// value) follow the fields.
template <class T>
QByteArray ZaznamNaJson(const T& r, const QByteArray& odsazeni = "  ",
                        const std::vector<std::pair<QByteArray, QByteArray>>& navic = {})
{
    QByteArray out = "{";
    auto pridej = [&](const QByteArray& klic, const QByteArray& hodnota) {
        out += (out.size() == 1 ? "\n" : ",\n") + odsazeni + "  " + json::Retezec(QString::fromLatin1(klic)) + ": " +
               hodnota;
    };
    T::pole(r, [&](const char* jmeno, const auto& f) { pridej(jmeno, json::Hodnota(f)); });
    for (const auto& [klic, hodnota] : navic)
        pridej(klic, hodnota);
    return out + '\n' + odsazeni + '}';
}

// A record from a JSON object with the field names as keys; a missing field stays 0 or empty, a string
// longer than its field is cut. EVelorin for an unknown key, a value of the wrong type or out of range.
template <class T> T ZaznamZJson(const QJsonObject& o)
{
    T r{};
    QStringList zname;
    T::pole(r, [&](const char* jmeno, auto& f) {
        const QString klic = QString::fromLatin1(jmeno);
        zname << klic;
        if (o.contains(klic))
            json::Nastav(f, o.value(klic), klic);
    });
    for (const QString& klic : o.keys()) {
        if (!zname.contains(klic))
            throw EVelorin(QStringLiteral("Neznámé pole „%1“.").arg(klic));
    }
    return r;
}

// The records of a record file as a JSON array; the record type follows from the file name (ignoring case).
// EInOutError for a missing or unreadable file or one whose size is not a whole number of records,
// EVelorin for a file name of no known record file.
QByteArray ZaznamySouboruJakoJson(const QString& cesta);

} // namespace velorin
