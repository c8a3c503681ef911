#pragma once
// A list of "NAME=value" lines as the installer keeps the record of its last code-list look-up (the coco
// and pm.txt files). Names are matched without regard to case; the order of the lines is kept.

#include <QString>
#include <QStringList>

namespace velorin {

class TJmenaHodnoty
{
public:
    void Vyprazdni() { m_radky.clear(); }
    void Pridej(const QString& jmeno, const QString& hodnota);
    // Index of the first line with this name, or -1.
    int IndexJmena(const QString& jmeno) const;
    // The value of the first line with this name, or an empty text.
    QString Hodnota(const QString& jmeno) const;
    // The value of line `i` (empty past the end).
    QString HodnotaNa(int i) const;
    int Pocet() const { return int(m_radky.size()); }
    const QStringList& Radky() const { return m_radky; }

    // Replaces the list by the lines of a UTF-8 file; EInOutError when it cannot be read.
    void Nacti(const QString& cesta);
    // Writes the lines, each ended by a line break, replacing the file.
    void Uloz(const QString& cesta) const;

private:
    QStringList m_radky;
};

} // namespace velorin
