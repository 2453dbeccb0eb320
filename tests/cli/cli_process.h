#pragma once
// tavoru-cli run as a child process in the current folder, its standard
// streams connected to files.
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace clitest {

struct CliResult {
  int status = -1;  // exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// As stdin_text or stdout_path: the program starts with that stream closed.
inline constexpr const char* kClosedStream = "<closed>";

class CliProcess {
 public:
  // Starts the program with args; standard input reads stdin_text. Standard
  // output goes to stdout_path when given (then `out` stays empty; kClosedStream
  // closes it); standard
  // error goes to stderr_fd when given (then `err` stays empty).
  explicit CliProcess(const std::vector<std::string>& args, const std::string& stdin_text = "",
                      const std::string& stdout_path = "", int stderr_fd = -1);
  ~CliProcess();
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  // What the program has written to standard error so far.
  std::string err_so_far() const;
  pid_t pid() const { return pid_; }
  void send(int signal_number) const;
  CliResult wait();

 private:
  testsupport::TempDir streams_;
  pid_t pid_ = -1;
};

inline CliResult run_cli(const std::vector<std::string>& args, const std::string& stdin_text = "",
                         const std::string& stdout_path = "") {
  return CliProcess(args, stdin_text, stdout_path).wait();
}

// Runs the program with standard error on a pseudo-terminal of the given
// width; `err` is what the terminal received.
CliResult run_cli_on_terminal(const std::vector<std::string>& args, const std::string& stdin_text, int columns);

}  // namespace clitest
