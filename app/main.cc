/*
 * Installs crash handling before the run, whose result becomes the exit code.
 */
#include "app/crash_exit.h"
#include "app/run.h"

int main(int argc, char* argv[]) {
  varnel::installCrashExit();
  return varnel::runVarnel(argc, argv);
}
