// Velorin: the precinct program of the Senate election.

#include "Program.h"
#include "controls/Aplikace.h"

int main(int argc, char** argv)
{
    velorin::TAplikace aplikace(argc, argv);
    return velorin::SpustProgram(aplikace);
}
