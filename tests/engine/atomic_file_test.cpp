// Where write_file_atomically puts the bytes, for each kind of target.
#include "tavoru_engine/files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::write_file;

// Masks the status down to the permission bits, so the comparison ignores the file-type bits that
// fs::perms can also carry.
fs::perms mode_of(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

// Names directly inside the folder, sorted so each expected vector can be written in a fixed
// order; the checks use it to show that no temporary file was left beside the target.
std::vector<std::string> folder_entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each case runs in its own fresh folder: prepare builds the target, write_file_atomically writes
// "new text\n", then check looks at the result; written says whether the call must succeed, and
// the error text must be empty exactly when it does.
TEST(AtomicFile, WritesEachKindOfTarget) {
  struct Case {
    const char* what;
    // Prepares the target in the folder and returns the path to write.
    std::function<fs::path(const fs::path& dir)> prepare;
    bool written;
    // Checks the folder and what became of the target after the write.
    std::function<void(const fs::path& dir, const fs::path& path)> check;
  };
  // Shared pointers let the prepare and check lambdas of one case share state although the Case
  // vector is const: the reader started in prepare is awaited in check.
  auto fifo_reader = std::make_shared<std::future<std::string>>();
  // Holds the pipe's two descriptors from prepare until check, for the same reason.
  auto pipe_ends = std::make_shared<std::array<int, 2>>();
  const std::vector<Case> cases = {
      {"a new file", [](const fs::path& dir) { return dir / "new.csv"; }, true,
       [](const fs::path& dir, const fs::path& path) {
         EXPECT_EQ(read_file(path), "new text\n");
         EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"new.csv"});
       }},
      {"a private file keeps its mode",
       [](const fs::path& dir) {
         write_file(dir / "private.csv", "old\n");
         fs::permissions(dir / "private.csv", fs::perms::owner_read | fs::perms::owner_write);
         return dir / "private.csv";
       },
       true,
       [](const fs::path& dir, const fs::path& path) {
         EXPECT_EQ(read_file(path), "new text\n");
         EXPECT_EQ(mode_of(path), fs::perms::owner_read | fs::perms::owner_write);
         EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"private.csv"});
       }},
      {"a link is written through and kept",
       [](const fs::path& dir) {
         fs::create_directory(dir / "real");
         write_file(dir / "real" / "target.csv", "old\n");
         fs::create_symlink("real/target.csv", dir / "link.csv");
         return dir / "link.csv";
       },
       true,
       [](const fs::path& dir, const fs::path& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         EXPECT_EQ(fs::read_symlink(path), "real/target.csv");
         EXPECT_EQ(read_file(dir / "real" / "target.csv"), "new text\n");
         EXPECT_EQ(folder_entries(dir / "real"), std::vector<std::string>{"target.csv"});
       }},
      {"a link to a file not there yet creates it",
       [](const fs::path& dir) {
         fs::create_symlink(dir / "later.csv", dir / "link.csv");
         return dir / "link.csv";
       },
       true,
       [](const fs::path& dir, const fs::path& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         EXPECT_EQ(read_file(dir / "later.csv"), "new text\n");
       }},
      {"a FIFO is written in place",
       [fifo_reader](const fs::path& dir) {
         const fs::path fifo = dir / "fifo";
         // Opening a FIFO for writing blocks until a reader opens it, so the read is started on
         // its own thread before the write is attempted.
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         *fifo_reader = std::async(std::launch::async, [fifo] { return read_file(fifo); });
         return fifo;
       },
       true,
       [fifo_reader](const fs::path& dir, const fs::path& path) {
         EXPECT_EQ(fifo_reader->get(), "new text\n");
         EXPECT_TRUE(fs::is_fifo(path));
         EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"fifo"});
       }},
      {"an open descriptor is written to as it is",
       [pipe_ends](const fs::path&) {
         EXPECT_EQ(::pipe(pipe_ends->data()), 0);
         // /dev/fd/N names the pipe's already open write end, so the bytes must go into that
         // descriptor rather than into a new file put in its place.
         return fs::path("/dev/fd") / std::to_string((*pipe_ends)[1]);
       },
       true,
       [pipe_ends](const fs::path&, const fs::path&) {
         ::close((*pipe_ends)[1]);
         // The write end is closed before reading; 9 is the length of "new text\n", and the zeroed
         // buffer ends the string for EXPECT_STREQ.
         char buffer[64] = {};
         EXPECT_EQ(::read((*pipe_ends)[0], buffer, sizeof buffer), 9);
         EXPECT_STREQ(buffer, "new text\n");
         ::close((*pipe_ends)[0]);
       }},
      {"a device is written in place", [](const fs::path&) { return fs::path("/dev/null"); }, true,
       [](const fs::path&, const fs::path& path) { EXPECT_TRUE(fs::is_character_file(path)); }},
      {"a read-only file is refused",
       [](const fs::path& dir) {
         write_file(dir / "locked.csv", "old\n");
         // Every write bit is removed: the call must refuse, keep the old bytes and leave no
         // temporary file in the folder.
         fs::permissions(dir / "locked.csv", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return dir / "locked.csv";
       },
       false,
       [](const fs::path& dir, const fs::path& path) {
         EXPECT_EQ(read_file(path), "old\n");
         EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"locked.csv"});
       }},
      {"a name as long as the folder allows",
       [](const fs::path& dir) { return dir / (std::string(251, 'a') + ".csv"); }, true,
       [](const fs::path& dir, const fs::path& path) {
         // 251 letters plus ".csv" make a 255-byte name, a common limit for one name on Linux file
         // systems, so any temporary name made longer than the target's would not fit.
         EXPECT_EQ(read_file(path), "new text\n");
         EXPECT_EQ(folder_entries(dir), std::vector<std::string>{path.filename().string()});
       }},
      {"a missing folder", [](const fs::path& dir) { return dir / "missing" / "out.csv"; }, false,
       [](const fs::path& dir, const fs::path&) { EXPECT_TRUE(folder_entries(dir).empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder per case, so folder_entries sees only what that case made.
    testsupport::TempDir dir;
    const fs::path path = c.prepare(dir.path());
    std::string error;
    // The error text is streamed so a failing case shows the message it got.
    EXPECT_EQ(tavoru::engine::write_file_atomically(path.string(), "new text\n", &error), c.written) << error;
    EXPECT_EQ(error.empty(), c.written) << error;
    c.check(dir.path(), path);
  }
}

// The link leads to a read-only file: the message must name the file the link resolves to, not the
// link, and that file keeps its old bytes.
TEST(AtomicFile, ReadOnlyMessageNamesTheFileALinkLeadsTo) {
  testsupport::TempDir dir;
  write_file(dir / "locked.csv", "old\n");
  fs::permissions(dir / "locked.csv", fs::perms::owner_read);
  fs::create_symlink("locked.csv", dir / "link.csv");
  std::string error;
  EXPECT_FALSE(tavoru::engine::write_file_atomically((dir / "link.csv").string(), "new\n", &error));
  EXPECT_EQ(error, "the file \"" + (dir / "locked.csv").string() + "\" is read-only");
  EXPECT_EQ(read_file(dir / "locked.csv"), "old\n");
}

// The number of a process that has ended, no longer in use.
pid_t ended_process() {
  // The child exits at once and waitpid reaps it, so the returned number names no running process
  // unless the system hands it out again.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Only files whose names carry the number of a process that has ended, in one of the two shapes
// below, are removed; the test's own number and its parent's (a process still running) are kept,
// as are names without a number and counter.
TEST(AtomicFile, RemovesOnlyTheTemporariesOfProcessesThatAreGone) {
  testsupport::TempDir dir;
  const std::string dead = std::to_string(ended_process());
  const std::string own = std::to_string(::getpid());
  const std::string running = std::to_string(::getppid());
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {".tavoru-" + dead + "-0.tmp", true},
      {"_temporary_.csv.tmp-" + dead + "-12", true},  // as earlier versions named them
      {".tavoru-" + own + "-0.tmp", false},
      {".tavoru-" + running + "-3.tmp", false},
      {"notes.tmp", false},
      {"list.csv.tmp-", false},
      {".tavoru-" + dead + ".tmp", false},
      {"_temporary_.csv", false},
  };
  // Every name is created as a one-byte file before the sweep.
  for (const auto& c : cases) write_file(dir / c.name, "x");
  // A folder in the second shape with the ended process's number must survive the sweep.
  fs::create_directory(dir / ("sub.tmp-" + dead + "-1"));
  tavoru::engine::remove_stale_temporaries(dir.path().string());
  // Each name must be gone if it is marked removed and still there otherwise.
  for (const auto& c : cases) EXPECT_NE(fs::exists(dir / c.name), c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(dir / ("sub.tmp-" + dead + "-1"))) << "folders are not ours";
}

}  // namespace
