#pragma once
// A small disk for the tests of full and read-only disks: a tmpfs of 1 MiB mounted on a temporary folder.
// Mounting needs root (as here and in CI); elsewhere, and in the Windows build (which has no tmpfs to mount),
// the test is skipped with the reason.

#include "TestPomoc.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace velorin::test {

#ifdef _WIN32
class MalyDisk
{
public:
    bool Pripojeno() const { return false; }
    QString Duvod() const { return QStringLiteral("malý disk (tmpfs) je jen v linuxovém sestavení"); }
    QString Slozka() const { return QString(); }
    void Zaplnit() const {}
    void JenProCteni() const {}
};
#else
class MalyDisk
{
public:
    MalyDisk()
    {
        if (!m_tmp.isValid())
            return;
        if (::mount("tmpfs", QFile::encodeName(m_tmp.path()).constData(), "tmpfs", 0, "size=1m,mode=0700") != 0) {
            m_duvod = QStringLiteral("tmpfs nelze připojit (%1): %2")
                          .arg(m_tmp.path(), QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_pripojeno = true;
    }
    ~MalyDisk()
    {
        if (m_pripojeno)
            ::umount2(QFile::encodeName(m_tmp.path()).constData(), MNT_DETACH);
    }
    MalyDisk(const MalyDisk&) = delete;
    MalyDisk& operator=(const MalyDisk&) = delete;

    bool Pripojeno() const { return m_pripojeno; }
    const QString& Duvod() const { return m_duvod; }
    // The mount point, ending with "/".
    QString Slozka() const { return m_tmp.path() + u'/'; }

    // Fills the disk with a file until no byte more fits.
    void Zaplnit() const
    {
        QFile f(Slozka() + QStringLiteral(".vypln"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray blok(4096, 'v');
        while (f.write(blok) == blok.size()) {
        }
        while (f.write("v", 1) == 1) {
        }
    }
    // The whole disk read-only (root ignores file modes, so the mount itself is made read-only).
    void JenProCteni() const
    {
        ASSERT_EQ(
            ::mount(nullptr, QFile::encodeName(m_tmp.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

private:
    QTemporaryDir m_tmp;
    bool m_pripojeno = false;
    QString m_duvod;
};
#endif

// Files of a folder, hidden ones (temporary files of a save) included; the filler of a full disk left out.
inline QStringList VsechnySoubory(const QString& slozka)
{
    QStringList soubory = QDir(slozka).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    soubory.removeAll(QStringLiteral(".vypln"));
    return soubory;
}

} // namespace velorin::test

#define VELORIN_MALY_DISK(disk)                                                                                        \
    ::velorin::test::MalyDisk disk;                                                                                    \
    if (!disk.Pripojeno())                                                                                             \
    GTEST_SKIP() << disk.Duvod().toStdString()
