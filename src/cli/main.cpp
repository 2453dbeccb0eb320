/*
 * Passes the arguments after the program name to run and exits with its status.
 */
#include "cli/run.h"

int main(int argc, char** argv) { return tavoru::cli::run(std::vector<std::string>(argv + 1, argv + argc)); }
