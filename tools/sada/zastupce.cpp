// velorin-zastupce SOUBOR.desktop: starts the command of a desktop entry the installer created, in the entry's
// working folder, as a desktop would (without a shell). The demonstration starts the installed precinct so.

#include "platform/Zastupci.h"

#include "common/Vyjimky.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("Použití: velorin-zastupce SOUBOR.desktop\n", stderr);
        return 2;
    }
    velorin::TShellLinkInfo info;
    try {
        velorin::NactiZastupce(QFile::decodeName(argv[1]), info);
    } catch (const velorin::EVelorin& e) {
        std::fprintf(stderr, "%s\n", e.zprava().toUtf8().constData());
        return 2;
    }
    if (!info.WorkingDirectory.isEmpty() && !QDir::setCurrent(info.WorkingDirectory)) {
        std::fprintf(stderr, "Složku „%s“ nelze otevřít.\n", info.WorkingDirectory.toUtf8().constData());
        return 2;
    }
    std::vector<QByteArray> slova;
    for (const QString& s : info.PrikazovyRadek)
        slova.push_back(QFile::encodeName(s));
    std::vector<char*> argumenty;
    for (QByteArray& s : slova)
        argumenty.push_back(s.data());
    argumenty.push_back(nullptr);
    ::execv(argumenty[0], argumenty.data());
    std::fprintf(stderr, "Program „%s“ nelze spustit.\n", argumenty[0]);
    return 2;
}
