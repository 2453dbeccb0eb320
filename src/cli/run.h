#pragma once
// tavoru-cli from its arguments to its exit status.
#include <string>
#include <vector>

namespace tavoru::cli {

// args: the arguments after the program name. Returns the exit status (exit_status.h).
int run(const std::vector<std::string>& args);

}  // namespace tavoru::cli
