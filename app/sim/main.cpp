/*
 * Entry point of the simulator; RunSimulator's result is the exit code.
 */
#include "app/sim/SimCommand.h"

int main(int argc, char** argv) { return sim::RunSimulator(argc, argv); }
