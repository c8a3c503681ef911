#pragma once
// Subcommands of velorin-nastroj. Each source file registers its own commands:
//   static const bool registrovano = RegistrujPrikaz("jmeno", "ARGUMENTY  popis", &Funkce);
// A command returns the exit status (0 success, 2 error) and may throw EVelorin, which main reports
// on standard error with exit status 2.

#include <QStringList>

namespace nastroj {

using FunkcePrikazu = int (*)(const QStringList& argumenty);

// A command that draws (fonts, pages, PDF) sets `grafika`: it then runs under a QGuiApplication on the
// offscreen platform (unless QT_QPA_PLATFORM names another), so it needs no display.
bool RegistrujPrikaz(const char* jmeno, const char* popis, FunkcePrikazu funkce, bool grafika = false);

// Prints the usage of all commands to standard error and returns 2.
int Pouziti();

// Writes bytes to standard output as they are.
void Vypis(const QByteArray& data);

} // namespace nastroj
