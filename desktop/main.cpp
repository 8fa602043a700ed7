// bramlo: choose the speed, then play.

#include "desktop/program.h"

int main(int argc, char* argv[]) { return desktop::runProgram(argc, argv); }
