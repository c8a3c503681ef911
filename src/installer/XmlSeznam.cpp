#include "XmlSeznam.h"

#include "common/Soubory.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include <map>
#include <mutex>

namespace velorin {
namespace {

struct TZnamySeznam
{
    QByteArray obsah;
    std::shared_ptr<const TXmlRadky> radky;
};

std::mutex zamekCache;
std::map<QString, TZnamySeznam>& Cache()
{
    static std::map<QString, TZnamySeznam> cache;
    return cache;
}

std::shared_ptr<const TXmlRadky> Rozeber(const QByteArray& obsah, const QString& cesta)
{
    auto radky = std::make_shared<TXmlRadky>();
    QXmlStreamReader xml(obsah);
    int hloubka = 0; // 1 = document element, 2 = row, 3 = field
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++hloubka;
            if (hloubka == 2) {
                radky->emplace_back();
            } else if (hloubka == 3) {
                QString jmeno = xml.name().toString();
                QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                --hloubka; // readElementText consumed the end of the field
                if (xml.hasError())
                    break;
                radky->back().pole.emplace_back(std::move(jmeno), std::move(text));
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --hloubka;
        }
    }
    if (xml.hasError())
        throw EXml(cesta, xml.lineNumber(), xml.errorString());
    return radky;
}

} // namespace

EXml::EXml(const QString& soubor, qint64 radek, const QString& duvod)
    : EVelorin(QStringLiteral("Soubor „%1“ nelze načíst: chyba na řádku %2: %3").arg(soubor).arg(radek).arg(duvod)),
      m_soubor(soubor), m_radek(radek)
{
}

QString TXmlRadek::text(const QString& jmeno) const
{
    for (const auto& [n, t] : pole) {
        if (n == jmeno)
            return t;
    }
    return QString();
}

std::shared_ptr<const TXmlRadky> NactiXmlSeznam(const QString& cesta)
{
    const QString skutecna = NajdiCestu(cesta);
    QByteArray obsah = CtiSoubor(skutecna);
    const QString klic = QFileInfo(skutecna).fileName().toLower();
    {
        std::lock_guard zamek(zamekCache);
        const auto it = Cache().find(klic);
        if (it != Cache().end() && it->second.obsah == obsah)
            return it->second.radky;
    }
    auto radky = Rozeber(obsah, skutecna);
    std::lock_guard zamek(zamekCache);
    Cache()[klic] = {std::move(obsah), radky};
    return radky;
}

void ZapomenXmlSeznamy()
{
    std::lock_guard zamek(zamekCache);
    Cache().clear();
}

} // namespace velorin
