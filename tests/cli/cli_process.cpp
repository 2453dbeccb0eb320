/*
 * Starts the CLI binary as a child process with posix_spawn, with its standard input read from a
 * file in a private temporary folder and its output and error written to files there, or to a
 * given path or descriptor. After waiting, it collects the exit status and the file contents.
 * Build a CliProcess first; err_so_far and send work only while the child runs. wait reaps the
 * child and sets pid_ to -1, so the destructor does not signal or reap it again.
 * run_cli_on_terminal reuses the class: it passes the slave side of a pseudo-terminal as standard
 * error and drains the master side on a thread.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace clitest {

CliProcess::CliProcess(const std::vector<std::string>& args, const std::string& stdin_text,
                       const std::string& stdout_path, int stderr_fd) {
  testsupport::write_file(streams_ / "in", stdin_text);
  // The out file is created empty up front, so wait can read it even when standard output goes to
  // another path or is closed; `out` then comes back empty.
  testsupport::write_file(streams_ / "out", "");
  const std::string out_path = stdout_path.empty() ? (streams_ / "out").string() : stdout_path;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // kClosedStream is matched by string content. With it the child starts with descriptor 0 closed,
  // which is not the same as reading an empty file.
  if (stdin_text == kClosedStream) {
    posix_spawn_file_actions_addclose(&actions, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, (streams_ / "in").c_str(), O_RDONLY, 0);
  }
  if (stdout_path == kClosedStream) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  // The err file must exist before the spawn: the open for descriptor 2 below has no O_CREAT. The
  // file also lets err_so_far return an empty string before the child writes anything.
  testsupport::write_file(streams_ / "err", "");
  if (stderr_fd >= 0) {
    // Descriptor 2 in the child becomes a copy of stderr_fd. The caller still owns stderr_fd and
    // closes its own copy.
    posix_spawn_file_actions_adddup2(&actions, stderr_fd, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, (streams_ / "err").c_str(), O_WRONLY | O_TRUNC, 0644);
  }
  // argv[0] is the binary path, followed by args in order; posix_spawn needs the null pointer
  // added after the loop to end the list.
  std::vector<std::string> argv_text = {TAVORU_CLI_PATH};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into argv_text, which stays alive until posix_spawn has returned.
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Passing environ gives the child this process's current environment, so variables set by a test
  // before the spawn reach the program.
  const int rc = posix_spawn(&pid_, TAVORU_CLI_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + std::string(TAVORU_CLI_PATH));
}

CliProcess::~CliProcess() {
  // Only a child that wait has not reaped is killed and reaped here, so a test that fails before
  // wait leaves no process running.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::string CliProcess::err_so_far() const { return testsupport::read_file(streams_ / "err"); }

// Meant for the running child, before wait resets pid_.
void CliProcess::send(int signal_number) const { ::kill(pid_, signal_number); }

// Blocks until the child ends; the out and err files are read only afterwards, when the child can
// no longer write to them.
CliResult CliProcess::wait() {
  int wstatus = 0;
  ::waitpid(pid_, &wstatus, 0);
  pid_ = -1;
  CliResult result;
  // A normal exit(2) gives 2; death by SIGKILL (signal 9) gives 128 + 9 = 137.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.out = testsupport::read_file(streams_ / "out");
  result.err = testsupport::read_file(streams_ / "err");
  return result;
}

CliResult run_cli_on_terminal(const std::vector<std::string>& args, const std::string& stdin_text, int columns) {
  // O_NOCTTY keeps the pseudo-terminal from becoming this test process's controlling terminal.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) throw std::runtime_error("no pseudo-terminal");
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  winsize size{};
  size.ws_row = 24;
  // A program that asks its standard error for the window size sees a terminal 24 rows high and
  // `columns` wide.
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(terminal, TIOCSWINSZ, &size);
  termios modes{};
  ::tcgetattr(terminal, &modes);
  ::cfmakeraw(&modes);  // bytes as written: no LF → CR LF
  ::tcsetattr(terminal, TCSANOW, &modes);

  // The terminal is read while the program runs, so that it never blocks on a full buffer.
  std::string received;
  // The lambda captures received and master by reference; both outlive the thread, because join
  // comes before either is used again.
  std::thread reader([&] {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(master, buffer, sizeof buffer)) > 0) received.append(buffer, static_cast<std::size_t>(n));
  });
  // An empty stdout_path sends standard output to the streams file, so `out` is still collected.
  // The slave descriptor becomes the child's standard error.
  CliProcess process(args, stdin_text, "", terminal);
  ::close(terminal);
  CliResult result = process.wait();  // the last writer gone, reading the master ends
  // The join must come before `received` is read; otherwise the reader thread could still be
  // appending to it.
  reader.join();
  ::close(master);
  // The err file stayed empty because standard error went to the terminal, so it is replaced with
  // the bytes the master side received.
  result.err = received;
  return result;
}

}  // namespace clitest
