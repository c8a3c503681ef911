#pragma once
// The installer's platform services on this system: CUPS printers, the font database, the XDG folders, the
// clock and the free space of a file system.

#include "Instalator.h"

namespace velorin {

class TPlatformaQt : public TPlatformaInstalace
{
public:
    bool MaTiskarnu() override;
    bool JePismo(const QString& rodina) override;
    QString VerzeWindows() override;
    QDateTime Ted() override;
    qint64 VolneMisto(const QString& slozka) override;
    QString SlozkaPlochy() override;
    QString SlozkaProgramu() override;
    bool JeSpravceSystemu() override;
    QString TiskniProtokol(const QStringList& radky, const QString& pismo, bool vychodoevropska,
                           const QString& nahradniPdf) override;
};

// The family the font database gives for a font name: the name itself when present, else the system's stand-in
// (on Linux Liberation Mono for "Courier New" and Liberation Sans for "Arial", their metric twins; none on
// Windows); empty when none of them is present.
QString SkutecnePismo(const QString& rodina);

} // namespace velorin
