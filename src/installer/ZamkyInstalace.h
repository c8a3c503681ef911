#pragma once
// The locks an installer or uninstaller holds from its start to its end: its own, so that no second installer
// works in the same folders, and the single-instance locks of the programs it installs, so that none of them
// starts while its files are replaced or deleted (the program then says that an installation is running).

#include "platform/JedinaInstance.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velorin {

// Titles under which the installed programs hold their per-user locks: the precinct program and the
// collection-point program.
const QStringList& ZamkyProgramu();

class TZamkyInstalace
{
public:
    enum class Stav {
        Zamceno,        // every lock is held
        BeziInstalator, // another installer or uninstaller runs
        BeziProgram,    // an installed program runs
    };

    // `slozka` is the folder of the locks, the user's runtime folder when empty.
    explicit TZamkyInstalace(const QString& slozka = QString());
    ~TZamkyInstalace();
    TZamkyInstalace(const TZamkyInstalace&) = delete;
    TZamkyInstalace& operator=(const TZamkyInstalace&) = delete;

    // Takes the installer's lock, then the programs' locks; holds them until destruction. When one is held by
    // another process, none is kept. EVelorin with a Czech message when a lock cannot be made at all.
    Stav Zamkni();
    // What runs instead, in a sentence for the batch mode's output; empty for Zamceno.
    static QString Popis(Stav stav);

private:
    QString m_slozka;
    std::vector<std::unique_ptr<TJedinaInstance>> m_zamky;
};

} // namespace velorin
