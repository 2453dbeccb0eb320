#pragma once
// tavoru-cli run as a child process in the current folder, its standard
// streams connected to files.
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/local_http_server.h"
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

// A home folder of its own, with the XDG variables under it, for the programs
// started while it lives: for tests that look at what a run left there. (Every
// test process already has a scratch home; this one is also fresh.)
class FreshHome {
 public:
  const std::filesystem::path& path() const { return dir_.path(); }
  std::filesystem::path operator/(const std::string& rel) const { return dir_ / rel; }

 private:
  testsupport::TempDir dir_;
  testsupport::ScopedEnv home_{"HOME", dir_.path().string()};
  testsupport::ScopedEnv cache_{"XDG_CACHE_HOME", (dir_ / ".cache").string()};
  testsupport::ScopedEnv state_{"XDG_STATE_HOME", (dir_ / ".local/state").string()};
  testsupport::ScopedEnv data_{"XDG_DATA_HOME", (dir_ / ".local/share").string()};
};

inline CliResult run_cli(const std::vector<std::string>& args, const std::string& stdin_text = "",
                         const std::string& stdout_path = "") {
  return CliProcess(args, stdin_text, stdout_path).wait();
}

// Runs the program with standard error on a pseudo-terminal of the given
// width; `err` is what the terminal received.
CliResult run_cli_on_terminal(const std::vector<std::string>& args, const std::string& stdin_text, int columns);

}  // namespace clitest
