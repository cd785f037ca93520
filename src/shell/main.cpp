/*
 * Hands the command line to ShellStart and returns its result as the exit code.
 */
#include "shell/startup.h"

int main(int argc, char** argv) { return shell::ShellStart(argc, argv); }
