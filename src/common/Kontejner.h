#pragma once
// Protected containers: payload -> packed layer (header + one zlib stream) -> Blowfish CFB-8 with a zero
// initialisation vector -> Base64 text in 76-character lines.

#include "Vyjimky.h"

#include <QByteArray>
#include <QString>

namespace velorin {

// Errors of the container layers: not Base64, wrong key or corrupted file, stated size too large. The message
// names the file; `duvod` is the reason alone, so that a caller can name another file with it.
class EKontejner : public EVelorin
{
public:
    EKontejner(const QString& soubor, const QString& duvod);
    const QString& soubor() const { return m_soubor; }
    const QString& duvod() const { return m_duvod; }

private:
    QString m_soubor;
    QString m_duvod;
};

// The largest payload a container carries; a packed header stating more is refused before anything is
// allocated.
constexpr qint64 MaxVelikostDat = 64 * 1024 * 1024;

// The four layers, file to file, as the writers and readers of the system use them. Every output file is
// replaced atomically.
void Zabal(const QString& soubor, const QString& zabaleny);
void Rozbal(const QString& zabaleny, const QString& soubor);
void Zasifruj(const QString& zabaleny, const QString& kontejner, const QString& klic);
void Desifruj(const QString& kontejner, const QString& zabaleny, const QString& klic);

// Writes a container: the same layers as Zabal and Zasifruj, applied in memory, so that no plaintext is ever
// stored; the container is replaced durably. Work files "data.temp" and "data.comp" that an earlier program
// left in `pracovniSlozka` (ends with "/") are removed.
void ZapisKontejner(const QByteArray& payload, const QString& kontejner, const QString& klic,
                    const QString& pracovniSlozka);
// Reads a container in memory (the layers of Desifruj and Rozbal); errors of the packed layer name the
// container. Leftover work files in `pracovniSlozka` are removed.
QByteArray CtiKontejner(const QString& kontejner, const QString& klic, const QString& pracovniSlozka);

// A deployment setting of exactly `delka` printable ASCII characters; ENastaveni when it is missing or of
// another form.
QString AsciiNastaveni(const QString& nazev, int delka, const QString& programDir = QString());
// A container key from the deployment settings (`KlicSeznamu`, `KlicArchivu`, `KlicSadyOkrsku`,
// `KlicSadyPM`): 16 printable ASCII characters.
QString KlicZNastaveni(const QString& nazev, const QString& programDir = QString());

} // namespace velorin
