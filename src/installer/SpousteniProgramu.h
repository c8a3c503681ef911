#pragma once
// The runner of outside programs of the diagnostic panel: one program started with an argument list (never
// through a shell) on a thread of its own, waited for a limited time. The GUI thread polls its finished flag.

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

namespace velorin {

class TExecuteThread : public QThread
{
public:
    // How long the started program is waited for.
    static constexpr int CekaniMs = 15000;

    explicit TExecuteThread(QObject* rodic = nullptr) : QThread(rodic) {}

    QString FileName;      // the program
    QStringList Argumenty; // its arguments, each passed as it is
    int Visibility = 0;    // kept for the caller; a started program never gets a window of its own here
    int Cekani = CekaniMs; // the wait in ms (a test shortens it)
    // -1 the program was not started; 0 it ended with exit status 0; 1 it ended otherwise or still ran after
    // the wait (it is then stopped).
    std::atomic<int> Result{-1};
    // Set once the started program has been waited for; stays unset when it could not be started.
    std::atomic<bool> Dokonceno{false};

protected:
    void run() override;
};

// Starts the program on the runner and polls its finished flag every `krokMs`, at most `kroku` times (31 x
// 500 ms as the panel does). Returns the runner's result.
int SpustAPockej(const QString& program, const QStringList& argumenty, int cekaniMs = TExecuteThread::CekaniMs,
                 int krokMs = 500, int kroku = 31);

// Removal of the removable drive that `zadani` names (a position the drive layer lists, or a shorter spelling of
// one such as a bare drive letter on Windows). Only a listed drive is touched: with the platform's outside tool
// when the program folder `programDir` holds one ("removedrive.exe" on Windows, started with the position "E:"
// as its one argument and waited for as the panel waits), otherwise through the layer's own safe removal. True
// when no volume is at that position afterwards (also when there never was one).
bool OdeberDisk(const QString& zadani, const QString& programDir);

} // namespace velorin
