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

// Safe removal of the removable drive mounted at `pozice`: only a drive that the drive layer lists is touched,
// through the layer's own removal. True when the drive is not listed afterwards (also when it never was).
bool OdeberDisk(const QString& pozice);

} // namespace velorin
