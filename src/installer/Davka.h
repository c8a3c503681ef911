#pragma once
// The batch mode of Velorinst: the wizard's answers from the command line, the two passwords from standard
// input, log lines and messages on standard error, no window.
//
//   Velorinst --davka [--koren DIR] --obec NNNNNN --okrsek N                      precinct kit
//   Velorinst --davka [--koren DIR] --stanice NN --instaluje JMENO [--castecna]   collection-point kit
//
// Exit status: 0 after "Konec instalace", 1 when an answer is refused, 2 on an error. Refused as well: a start
// while another installer or an installed program runs (the locks of ZamkyInstalace.h are held to the end), a
// root that others could change (TInstalator::ProcNelzeKoren), and a start as root without --koren.

#include <QStringList>

#include <functional>

class QIODevice;

namespace velorin {

class TPlatformaInstalace;

constexpr int KodHotovo = 0;
constexpr int KodOdmitnuto = 1;
constexpr int KodChyba = 2;

// Whether the command line asks for the batch mode.
bool JeDavka(const QStringList& argumenty);

// Runs the batch installation. `argumenty` are the command-line arguments without the program name; the
// passwords are read as lines from `vstup`; every message goes to `hlaseni`.
int SpustDavku(const QStringList& argumenty, const QString& cestaInstalatoru, TPlatformaInstalace& platforma,
               QIODevice& vstup, const std::function<void(const QString&)>& hlaseni);

} // namespace velorin
