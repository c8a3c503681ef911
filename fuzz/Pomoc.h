#pragma once
// Shared by the fuzz targets: a private work folder per process, the input written as a file, and the check
// that ends the run on a broken rule (libFuzzer keeps the input that led there).

#include "common/Vyjimky.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace velorin::fuzz {

// Work folder of this process, ending with "/": below VELORIN_FUZZ_TMP, else in /dev/shm (writes and syncs
// there cost no disk time), else in the system's temporary folder. Removed when the process ends normally.
inline const QString& Slozka()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        QString zaklad = qEnvironmentVariable("VELORIN_FUZZ_TMP");
        if (zaklad.isEmpty())
            zaklad = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        auto d = std::make_unique<QTemporaryDir>(zaklad + QStringLiteral("/velorin-fuzz-XXXXXX"));
        if (!d->isValid()) {
            std::fprintf(stderr, "Pracovní složku v %s nelze vytvořit.\n", qPrintable(zaklad));
            std::abort();
        }
        return d;
    }();
    static const QString cesta = dir->path() + u'/';
    return cesta;
}

// A broken rule: the message and an abort, which libFuzzer reports as a crash with the input.
[[noreturn]] inline void Selhani(const char* pravidlo, const QString& podrobnost = QString())
{
    std::fprintf(stderr, "PORUŠENO: %s %s\n", pravidlo, qPrintable(podrobnost));
    std::abort();
}

inline void Over(bool splneno, const char* pravidlo, const QString& podrobnost = QString())
{
    if (!splneno)
        Selhani(pravidlo, podrobnost);
}

// Writes the bytes as the file, replacing what is there.
inline void ZapisVstup(const QString& cesta, const std::uint8_t* data, std::size_t velikost)
{
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), qint64(velikost)) != qint64(velikost))
        Selhani("vstup nelze zapsat", cesta);
}

inline void ZapisVstup(const QString& cesta, const QByteArray& data)
{
    ZapisVstup(cesta, reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size()));
}

inline QByteArray Bajty(const std::uint8_t* data, std::size_t velikost)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(velikost));
}

// Removes everything in the work folder, so that no input sees what an earlier one left.
inline void Vycisti()
{
    QDir d(Slozka());
    for (const QFileInfo& i : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (i.isDir() && !i.isSymLink())
            QDir(i.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(i.absoluteFilePath());
    }
}

// The key of every container the targets and their seeds use; a test key, no secret.
inline const QString kKlic = QStringLiteral("FuzzKlic-0123456");

} // namespace velorin::fuzz
