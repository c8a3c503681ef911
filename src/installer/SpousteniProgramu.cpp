#include "SpousteniProgramu.h"

#include "platform/Disky.h"

#include <QProcess>

namespace velorin {

void TExecuteThread::run()
{
    QProcess proces;
    proces.setProcessChannelMode(QProcess::ForwardedChannels);
    proces.setStandardInputFile(QProcess::nullDevice());
    proces.start(FileName, Argumenty);
    if (!proces.waitForStarted()) {
        Result = -1;
        return;
    }
    if (proces.waitForFinished(Cekani)) {
        Result = proces.exitStatus() == QProcess::NormalExit && proces.exitCode() == 0 ? 0 : 1;
    } else {
        // Still running after the wait: reported as 1, and not left behind.
        Result = 1;
        proces.kill();
        proces.waitForFinished(-1);
    }
    Dokonceno = true;
}

int SpustAPockej(const QString& program, const QStringList& argumenty, int cekaniMs, int krokMs, int kroku)
{
    TExecuteThread vlakno;
    vlakno.FileName = program;
    vlakno.Argumenty = argumenty;
    vlakno.Cekani = cekaniMs;
    vlakno.Dokonceno = false;
    vlakno.start();
    for (int i = 0; i < kroku && !vlakno.Dokonceno; ++i)
        QThread::msleep(static_cast<unsigned long>(krokMs));
    // The thread ends by itself within its wait; it is not destroyed while it runs.
    vlakno.wait();
    return vlakno.Result;
}

bool OdeberDisk(const QString& zadani, const QString& programDir)
{
    const QString pozice = Disky().PoziceZeZadani(zadani);
    if (SeznamVymennychDisku().contains(pozice)) {
        // The position goes to the tool as one argument, never through a shell, and only as the layer listed it.
        if (const std::optional<TNastrojOdebrani> nastroj = Disky().NastrojOdebrani(programDir, pozice))
            SpustAPockej(nastroj->Program, nastroj->Argumenty);
        else
            BezpecneVysun(pozice);
    }
    // A drive whose medium was ejected may stay listed (a card reader, a drive letter kept by Windows): it is
    // removed once no volume is there.
    return !SeznamVymennychDisku().contains(pozice) || !Disky().IdSvazku(pozice);
}

} // namespace velorin
