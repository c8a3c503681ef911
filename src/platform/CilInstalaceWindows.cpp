#include "CilInstalace.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace velorin {

QString PriponaProgramu()
{
    return QStringLiteral(".exe");
}

QString VychoziKorenInstalace()
{
    return QStringLiteral("C:/Veroz");
}

bool DiskyJsouPismena()
{
    return true;
}

QStringList PevneDisky()
{
    // The letters of the logical-drive mask, A to Z, whose root is a fixed disk.
    const DWORD maska = ::GetLogicalDrives();
    QStringList disky;
    for (int i = 0; i < 26; ++i) {
        if (!(maska & (DWORD(1) << i)))
            continue;
        const QString koren = QChar(u'A' + i) + QStringLiteral(":\\");
        if (::GetDriveTypeW(reinterpret_cast<const wchar_t*>(koren.utf16())) == DRIVE_FIXED)
            disky << QChar(u'A' + i) + QStringLiteral(":/");
    }
    return disky;
}

qint64 VolneMistoInstalace(const QString& slozka)
{
    // A folder not there yet asks its nearest existing parent; the drive's root is the last one asked.
    QString cesta = QDir::cleanPath(QDir(QDir::fromNativeSeparators(slozka)).absolutePath());
    for (;;) {
        if (QFileInfo(cesta).isDir()) {
            ULARGE_INTEGER volne{};
            const QString nativni = QDir::toNativeSeparators(cesta);
            if (!::GetDiskFreeSpaceExW(reinterpret_cast<const wchar_t*>(nativni.utf16()), &volne, nullptr, nullptr))
                return -1;
            return qint64(volne.QuadPart);
        }
        const QString rodic = QFileInfo(cesta).path();
        if (rodic == cesta || QFileInfo(cesta).exists())
            return -1;
        cesta = rodic;
    }
}

} // namespace velorin
