/*
 * Parses INI text into an ordered list of sections and looks deployment settings up in it.
 * ZeSouboru decodes the file and hands the text to ZTextu, and the lookups reach a section through
 * najdiSekci. Nastaveni::Hodnota picks the file and parses it afresh on each call, so an edited
 * file takes effect at the next call.
 */
#include "Nastaveni.h"

#include "SElib.h"
#include "Soubory.h"
#include "Vyjimky.h"

#include <QFileInfo>

namespace velorin {

TIniSoubor TIniSoubor::ZTextu(const QString& text)
{
    TIniSoubor ini;
    Sekce* aktualni = nullptr;
    for (QString radek : text.split(u'\n')) {
        radek = radek.trimmed();
        if (radek.isEmpty() || radek.startsWith(u';') || radek.startsWith(u'#'))
            continue;
        if (radek.startsWith(u'[') && radek.endsWith(u']')) {
            const QString jmeno = radek.mid(1, radek.size() - 2).trimmed();
            // A section that appears twice is merged: its later lines join the first one, which
            // keeps its spelling and place.
            auto it = std::find_if(ini.m_sekce.begin(), ini.m_sekce.end(),
                                   [&](const Sekce& s) { return s.jmeno.compare(jmeno, Qt::CaseInsensitive) == 0; });
            if (it == ini.m_sekce.end()) {
                ini.m_sekce.push_back({jmeno, {}});
                // The pointer is taken after push_back, because growing the vector can move the
                // sections and leave an older pointer dangling.
                aktualni = &ini.m_sekce.back();
            } else {
                aktualni = &*it;
            }
            continue;
        }
        const qsizetype rovnase = radek.indexOf(u'=');
        // Lines before the first section, without "=" or with nothing before it are skipped
        // without an error.
        if (aktualni == nullptr || rovnase <= 0)
            continue;
        // Only the first "=" splits the line: "a = b=c" gives key "a" and value "b=c". Repeated
        // keys are all stored.
        aktualni->hodnoty.emplace_back(radek.left(rovnase).trimmed(), radek.mid(rovnase + 1).trimmed());
    }
    return ini;
}

TIniSoubor TIniSoubor::ZeSouboru(const QString& cesta)
{
    QString text = QString::fromUtf8(CtiSoubor(cesta));
    // A byte order mark left in the text would hide the "[" of a section on the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return ZTextu(text);
}

const TIniSoubor::Sekce* TIniSoubor::najdiSekci(const QString& sekce) const
{
    for (const Sekce& s : m_sekce) {
        if (s.jmeno.compare(sekce, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

bool TIniSoubor::maSekci(const QString& sekce) const
{
    return najdiSekci(sekce) != nullptr;
}

bool TIniSoubor::maKlic(const QString& sekce, const QString& klic) const
{
    const Sekce* s = najdiSekci(sekce);
    if (!s)
        return false;
    for (const auto& [k, v] : s->hodnoty) {
        if (k.compare(klic, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TIniSoubor::hodnota(const QString& sekce, const QString& klic, const QString& vychozi) const
{
    if (const Sekce* s = najdiSekci(sekce)) {
        for (const auto& [k, v] : s->hodnoty) {
            // A key that is present but empty returns its empty value, not `vychozi`.
            if (k.compare(klic, Qt::CaseInsensitive) == 0)
                return v;
        }
    }
    return vychozi;
}

QString Nastaveni::CestaSouboru(const QString& programDir)
{
    // The environment variable wins even over a `programDir` given by the caller.
    const QString zProstredi = qEnvironmentVariable("VELORIN_NASTAVENI");
    if (!zProstredi.isEmpty())
        return zProstredi;
    return NajdiSoubor(programDir.isEmpty() ? Volby.ProgramDir : programDir, QStringLiteral("nastaveni.ini"));
}

QString Nastaveni::Hodnota(const QString& klic, const QString& programDir)
{
    const QString cesta = CestaSouboru(programDir);
    if (!QFileInfo(cesta).isFile())
        throw ENastaveni(
            QStringLiteral("Soubor nastavení „%1“ nebyl nalezen, proto chybí klíč „%2“.").arg(cesta, klic));
    const QString hodnota = TIniSoubor::ZeSouboru(cesta).hodnota(QStringLiteral("Nastaveni"), klic);
    // No default is passed to the lookup, so a missing section, a missing key and an empty value
    // all arrive here as an empty string.
    if (hodnota.isEmpty())
        throw ENastaveni(QStringLiteral("V souboru nastavení „%1“ chybí klíč „%2“ v sekci [Nastaveni] nebo je prázdný.")
                             .arg(cesta, klic));
    return hodnota;
}

} // namespace velorin
