#pragma once
// A drive layer for tests: each "drive" is a folder (a temporary one, typically) that stands for a mounted
// removable volume. Tests plug drives in and out, choose their sizes, make the flush or the unmount fail and
// spoil a written file to see that the export notices.

#include "Disky.h"

#include <functional>

namespace velorin {

class TDiskyDvojnik : public TDisky
{
public:
    // Plugs in a drive mounted at `pozice` (an existing folder, given without a trailing "/"); each volume plugged
    // in gets a device id of its own.
    void Pripoj(const QString& pozice, qint64 velikost = 8'000'000'000, qint64 volno = 4'000'000'000);
    // Pulls a drive out without unmounting it.
    void Vytahni(const QString& pozice);
    // Another volume takes the mount point `pozice` (the drive swapped for another one): a new device id.
    void Vymen(const QString& pozice);

    QList<TZarExp> VymenneDisky() override;
    // Flushes the file as the system layer does, then runs PoZapisu.
    void ZapisNaMedium(const QString& soubor) override;
    // Unmounts a plugged-in drive (it disappears from the list) unless OdpojeniSelze.
    bool Odpoj(const QString& pozice) override;
    std::optional<quint64> IdSvazku(const QString& pozice) override;

    // Runs after each flush with the file's path: may change the file (a medium that keeps other bytes) or
    // throw (a medium pulled out).
    std::function<void(const QString& soubor)> PoZapisu;
    bool OdpojeniSelze = false;
    QStringList Odpojene; // drives unmounted, in order
    int Vypisu = 0;       // how many times the drives were listed

private:
    QList<TZarExp> m_disky;
    quint64 m_dalsiId = 1;
};

} // namespace velorin
