#include "cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

extern char** environ;

namespace clitest {

CliProcess::CliProcess(const std::vector<std::string>& args, const std::string& stdin_text,
                       const std::string& stdout_path) {
  testsupport::write_file(streams_ / "in", stdin_text);
  testsupport::write_file(streams_ / "out", "");
  const std::string out_path = stdout_path.empty() ? (streams_ / "out").string() : stdout_path;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, (streams_ / "in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (streams_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argv_text = {TAVORU_CLI_PATH};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int rc = posix_spawn(&pid_, TAVORU_CLI_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + std::string(TAVORU_CLI_PATH));
}

CliProcess::~CliProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::string CliProcess::err_so_far() const { return testsupport::read_file(streams_ / "err"); }

void CliProcess::send(int signal_number) const { ::kill(pid_, signal_number); }

CliResult CliProcess::wait() {
  int wstatus = 0;
  ::waitpid(pid_, &wstatus, 0);
  pid_ = -1;
  CliResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.out = testsupport::read_file(streams_ / "out");
  result.err = testsupport::read_file(streams_ / "err");
  return result;
}

}  // namespace clitest
