#pragma once
// The drive layer on Windows: the real Windows calls behind TWinApiDisku (kernel32: GetLogicalDrives,
// GetDriveTypeW, GetDiskFreeSpaceExW, GetVolumeInformationW, CreateFileW on "\\.\E:", DeviceIoControl). What
// the layer does with them is TDiskyPismena's (DiskyPismena.h), tested with a double on every platform. This
// file is built only for Windows.

#include "DiskyPismena.h"

namespace velorin {

class TWinApiDiskuSystem : public TWinApiDisku
{
public:
    quint32 LogickeDisky() override;
    TTyp TypDisku(QChar pismeno) override;
    bool Velikost(QChar pismeno, qint64& celkem, qint64& volno) override;
    std::optional<TInfo> InfoSvazku(QChar pismeno) override;
    QChar SystemovyDisk() override;
    TSvazek Otevri(QChar pismeno, TPristup pristup) override;
    std::optional<bool> NaUsb(TSvazek svazek) override;
    bool Pozadavek(TSvazek svazek, TPozadavek pozadavek) override;
    quint32 PosledniChyba() override { return m_chyba; }
    void Zavri(TSvazek svazek) override;
    void Cekej(int ms) override;

private:
    quint32 m_chyba = 0;
};

} // namespace velorin
