#pragma once
// Protected containers: payload -> packed layer (header + one zlib stream) -> Blowfish CFB-8 with a zero
// initialisation vector -> Base64 text in 76-character lines.

#include <QByteArray>
#include <QString>

namespace velorin {

// Errors of the container layers (not Base64, wrong key or corrupted file, stated size too large).
// Declared in Vyjimky.h style: derives from EVelorin with a Czech message naming the file.
class EKontejner;

// The four layers, file to file, as the writers and readers of the system use them.
void Zabal(const QString& soubor, const QString& zabaleny);
void Rozbal(const QString& zabaleny, const QString& soubor);
void Zasifruj(const QString& zabaleny, const QString& kontejner, const QString& klic);
void Desifruj(const QString& kontejner, const QString& zabaleny, const QString& klic);

// The writing sequence: payload -> "data.temp" -> Zabal -> "data.comp" -> Zasifruj -> `kontejner`, with the
// work files in `pracovniSlozka` (ends with "/"). The container is replaced atomically and the work files
// are removed also when a step fails.
void ZapisKontejner(const QByteArray& payload, const QString& kontejner, const QString& klic,
                    const QString& pracovniSlozka);
// The reading sequence: Desifruj -> "data.comp" -> Rozbal -> "data.temp" -> payload; work files removed
// also on failure.
QByteArray CtiKontejner(const QString& kontejner, const QString& klic, const QString& pracovniSlozka);

} // namespace velorin
