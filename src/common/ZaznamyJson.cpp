/*
 * Turns a whole binary record file into JSON text and supplies the string writer and the checked
 * integer reader that the header's templates rely on. ZaznamySouboruJakoJson finds the record type
 * by file name in a table of functions; the function found slices the file's bytes into records of
 * fixed size and passes each one to ZaznamNaJson. The text is put together as bytes, not through
 * QJsonObject, which would sort the keys.
 */
#include "ZaznamyJson.h"

#include "Monitor.h"
#include "Soubory.h"
#include "Vyjimky.h"

#include <QFileInfo>

#include <cmath>

#include <functional>
#include <map>

namespace velorin {

QByteArray json::Retezec(const QString& s)
{
    QByteArray out = "\"";
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        default:
            if (c.unicode() < 0x20)
                out += QByteArray("\\u") + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
            else
                out += QString(c).toUtf8();
        }
    }
    return out + '"';
}

void json::SpatnaHodnota(const QString& klic)
{
    throw EVelorin(QStringLiteral("Pole „%1“ má hodnotu nesprávného typu nebo mimo rozsah.").arg(klic));
}

std::int64_t json::CeleCislo(const QJsonValue& v, const QString& klic, std::int64_t min, std::int64_t max)
{
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d) || d < double(min) || d > double(max))
        SpatnaHodnota(klic);
    return std::int64_t(d);
}

namespace {

template <class T> QByteArray PoleZaznamu(const QString& cesta)
{
    const QByteArray data = CtiSoubor(cesta);
    // An empty file passes this test and comes out as "[]".
    if (data.size() % T::Velikost != 0)
        throw EInOutError(cesta, QStringLiteral("velikost souboru %1 B není násobkem velikosti záznamu %2 B")
                                     .arg(data.size())
                                     .arg(T::Velikost));
    QByteArray out = "[";
    for (qsizetype pos = 0; pos < data.size(); pos += T::Velikost)
        out += (pos ? ",\n  " : "\n  ") + ZaznamNaJson(ZaznamZBajtu<T>(data.constData() + pos));
    return out + (data.isEmpty() ? "]" : "\n]");
}

const std::map<QString, std::function<QByteArray(const QString&)>>& ZnameSoubory()
{
    // Built on the first call and kept. The keys must be in upper case, as the lookup converts the
    // name to upper case.
    static const std::map<QString, std::function<QByteArray(const QString&)>> soubory = {
        {QStringLiteral("STANICE.RCD"), PoleZaznamu<TStanice>},
        {QStringLiteral("OKRSKY.RCD"), PoleZaznamu<TOkrsky>},
        {QStringLiteral("OBVODY.RCD"), PoleZaznamu<TObvody>},
        {QStringLiteral("KANDIDAT.RCD"), PoleZaznamu<TKandidat>},
        {QStringLiteral("SERVOK.RCD"), PoleZaznamu<TServok>},
        {QStringLiteral("CISCHYB.RCD"), PoleZaznamu<TChybaInfo>},
        {QStringLiteral("CISAKCE.RCD"), PoleZaznamu<TAkce>},
        {QStringLiteral("HLASO.RCD"), PoleZaznamu<THlaso>},
        {QStringLiteral("KOMISE.RCD"), PoleZaznamu<TKomise>},
        {QStringLiteral("MONITOR.RCD"), PoleZaznamu<TMonitor>},
    };
    return soubory;
}

} // namespace

QByteArray ZaznamySouboruJakoJson(const QString& cesta)
{
    const QString jmeno = QFileInfo(cesta).fileName().toUpper();
    const auto& soubory = ZnameSoubory();
    const auto it = soubory.find(jmeno);
    if (it == soubory.end()) {
        QStringList zname;
        for (const auto& [k, v] : soubory)
            zname << k;
        throw EVelorin(QStringLiteral("Soubor „%1“ není žádný ze známých souborů záznamů (%2).")
                           .arg(cesta, zname.join(QStringLiteral(", "))));
    }
    // The path goes on as the caller wrote it; the upper-case name serves only to choose the type.
    return it->second(NajdiCestu(cesta)) + '\n';
}

} // namespace velorin
