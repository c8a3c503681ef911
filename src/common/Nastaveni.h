#pragma once
// INI files and the deployment settings "nastaveni.ini".

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace velorin {

// An INI file as read: sections and keys are matched without regard to case, values are kept exactly
// (blanks around them trimmed), and the order of sections and lines is kept.
class TIniSoubor
{
public:
    struct Sekce
    {
        QString jmeno;
        std::vector<std::pair<QString, QString>> hodnoty;
    };

    // Parses text already decoded; lines starting with ";" or "#" are comments.
    static TIniSoubor ZTextu(const QString& text);
    // Reads a UTF-8 file; EInOutError when it cannot be read.
    static TIniSoubor ZeSouboru(const QString& cesta);

    bool maSekci(const QString& sekce) const;
    bool maKlic(const QString& sekce, const QString& klic) const;
    // The value, or `vychozi` when the section or the key is missing. The first line of a key wins.
    QString hodnota(const QString& sekce, const QString& klic, const QString& vychozi = QString()) const;
    const std::vector<Sekce>& sekce() const { return m_sekce; }

private:
    const Sekce* najdiSekci(const QString& sekce) const;
    std::vector<Sekce> m_sekce;
};

// Deployment settings: section [Nastaveni] of "nastaveni.ini" in the program folder, or of the file named
// by the environment variable VELORIN_NASTAVENI. No value has a default: a missing file or key raises
// ENastaveni naming it. Values are never logged or shown.
class Nastaveni
{
public:
    // The settings file in use: VELORIN_NASTAVENI, or `programDir` + "nastaveni.ini".
    static QString CestaSouboru(const QString& programDir);
    // The value of `klic`, read from the settings file of `programDir` (ProgramDir when empty).
    static QString Hodnota(const QString& klic, const QString& programDir = QString());
};

} // namespace velorin
