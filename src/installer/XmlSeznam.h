#pragma once
// The XML code lists of the kit: a document element whose child elements are the rows, each row's child
// elements its fields, read by name as text. Files are in windows-1250 with their declaration.

#include "common/Vyjimky.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace velorin {

// An XML file that cannot be parsed; the message names the file and the line.
class EXml : public EVelorin
{
public:
    EXml(const QString& soubor, qint64 radek, const QString& duvod);
    const QString& soubor() const { return m_soubor; }
    qint64 radek() const { return m_radek; }

private:
    QString m_soubor;
    qint64 m_radek;
};

// One row: its child elements in document order as (name, text).
struct TXmlRadek
{
    std::vector<std::pair<QString, QString>> pole;
    // The text of the first child of that name; a child the row lacks reads as the empty text.
    QString text(const QString& jmeno) const;
};

using TXmlRadky = std::vector<TXmlRadek>;

// The rows of a code list, from the first to the last. Element names of the document element and the rows
// are not checked. A file read before with the same content is not parsed again (the lookups and the import
// read the same lists, the import from a copy). EInOutError when the file cannot be read, EXml when it is not
// well-formed XML.
std::shared_ptr<const TXmlRadky> NactiXmlSeznam(const QString& cesta);

// Forgets the parsed lists.
void ZapomenXmlSeznamy();

} // namespace velorin
