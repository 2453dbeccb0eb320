// The files people have, each a folder of tests/data/cli_files/: input.csv,
// options.txt (the arguments, one a line), status.txt (the exit status),
// expected.csv (the output; absent when nothing may be written) and
// expected_error.txt (standard error; absent when it must be empty). The
// searches run against a file:// copy of the real datasets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli_process.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(TAVORU_TEST_DATA_DIR) / "cli_files";

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kCases)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CliFiles : public ::testing::TestWithParam<std::string> {
 protected:
  testsupport::TempDir cwd_{true};
  testsupport::TempDir site_;
  testsupport::ScopedEnv env_{"TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(site_.path())};
};

TEST_P(CliFiles, WritesTheExpectedFile) {
  const fs::path folder = kCases / GetParam();
  fs::copy_file(folder / "input.csv", "input.csv");
  std::vector<std::string> args = lines_of(testsupport::read_file(folder / "options.txt"));
  for (const char* arg : {"--input", "input.csv", "--output", "out.csv", "--quiet"}) args.emplace_back(arg);

  const auto result = clitest::run_cli(args);
  EXPECT_EQ(result.status, std::stoi(testsupport::read_file(folder / "status.txt"))) << result.err;
  const bool error_expected = fs::exists(folder / "expected_error.txt");
  EXPECT_EQ(result.err, error_expected ? testsupport::read_file(folder / "expected_error.txt") : "");
  if (fs::exists(folder / "expected.csv")) {
    EXPECT_EQ(testsupport::read_file("out.csv"), testsupport::read_file(folder / "expected.csv"));
  } else {
    EXPECT_FALSE(fs::exists("out.csv")) << "nothing written";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CliFiles, ::testing::ValuesIn(case_names()),
                         [](const ::testing::TestParamInfo<std::string>& case_info) { return case_info.param; });

}  // namespace
