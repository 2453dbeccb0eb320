// Where tavoru-cli keeps its datasets, log and working file, run as a child
// process with a home folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli_process.h"
#include "support/test_support.h"
#include "tavoru_engine/dataset/zip_extract.h"
#include "tavoru_version.h"

namespace {

namespace fs = std::filesystem;
using clitest::run_cli;

const std::string kInput = "address\n東京都千代田区千代田1-1\n";
const std::string kOutput = "row,zipcode,address\n1,100-0001,東京都千代田区千代田1-1\n";

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Searches run in two project folders without __data share one copy of the
// datasets and one log, and leave nothing behind but their output.
TEST(CliFolders, WithoutDataHereTheFilesGoWhereTheXdgVariablesSay) {
  const clitest::FreshHome home;
  testsupport::TempDir site;
  {
    testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(site.path()));
    testsupport::TempDir project(true);
    const auto result = run_cli({"--to-zipcode", "--quiet", "--output", "out.csv"}, kInput);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(testsupport::read_file("out.csv"), kOutput);
    EXPECT_EQ(names_in(project.path()), std::vector<std::string>{"out.csv"});
  }
  EXPECT_TRUE(fs::is_regular_file(home / ".cache/tavoru/zipcode/previous/utf_ken_all.csv"));
  EXPECT_TRUE(fs::is_regular_file(home / ".cache/tavoru/zipcode.lock"));
  EXPECT_TRUE(fs::is_directory(home / ".local/share/tavoru")) << "the working folder";

  // The second project finds the copy the first one kept, with the site gone.
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", "file://" + (site / "gone").string());
  testsupport::TempDir project(true);
  const auto result = run_cli({"--to-zipcode", "--quiet", "--output", "out.csv"}, kInput);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err,
            "tavoru-cli: note: 住所の郵便番号データ: the previous copy (2026年5月22日) was used; the download failed\n");
  EXPECT_EQ(testsupport::read_file("out.csv"), kOutput);
  EXPECT_EQ(names_in(project.path()), std::vector<std::string>{"out.csv"});
  const std::string log = testsupport::read_file(home / ".local/state/tavoru/TAVORU.log");
  EXPECT_EQ(count_of(log, "」を起動しました"), 2u) << "one log for both runs";
  EXPECT_EQ(run_cli({"--version"}).out, "tavoru-cli " TAVORU_VERSION "\n住所の郵便番号データ：2026年5月22日\n");
}

// Which folder keeps the datasets: --data-dir, else TAVORU_DATA_DIR, else
// __data here, else the XDG cache. The log and the working file do not move.
TEST(CliFolders, TheDataDirOptionAndSettingChooseTheDatasetsFolder) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* setting;  // TAVORU_DATA_DIR; unset when null
    bool data_here;       // the current folder holds __data
    const char* datasets;  // relative to the current folder, or to the home folder with "~/"
    const char* log;
  };
  const std::vector<Case> cases = {
      {"nothing chosen", {}, nullptr, false, "~/.cache/tavoru", "~/.local/state/tavoru/TAVORU.log"},
      {"__data here", {}, nullptr, true, "__data", "logs/TAVORU.log"},
      {"the option", {"--data-dir", "shared"}, nullptr, false, "shared", "~/.local/state/tavoru/TAVORU.log"},
      {"the setting", {}, "from-env", false, "from-env", "~/.local/state/tavoru/TAVORU.log"},
      {"an empty setting counts as unset", {}, "", false, "~/.cache/tavoru", "~/.local/state/tavoru/TAVORU.log"},
      {"the option wins over the setting", {"--data-dir=shared"}, "from-env", false, "shared",
       "~/.local/state/tavoru/TAVORU.log"},
      {"the option with __data here", {"--data-dir", "shared"}, nullptr, true, "shared", "logs/TAVORU.log"},
  };
  testsupport::TempDir site;
  testsupport::ScopedEnv env("TAVORU_DOWNLOAD_BASE_URL", testsupport::real_data_site(site.path()));
  for (const Case& c : cases) {
    const clitest::FreshHome home;
    testsupport::TempDir cwd(true);
    std::optional<testsupport::ScopedEnv> setting;
    if (c.setting != nullptr) setting.emplace("TAVORU_DATA_DIR", c.setting);
    if (c.data_here) fs::create_directory("__data");
    const auto where = [&](const std::string& path) {
      return path.starts_with("~/") ? home / path.substr(2) : cwd / path;
    };
    std::vector<std::string> args = {"--to-zipcode", "--quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = run_cli(args, kInput);
    EXPECT_EQ(result.status, 0) << c.what << ": " << result.err;
    EXPECT_EQ(result.out, kOutput) << c.what;
    EXPECT_TRUE(fs::is_regular_file(where(c.datasets) / "zipcode/previous/utf_ken_all.csv")) << c.what;
    EXPECT_TRUE(fs::is_regular_file(where(c.log))) << c.what;
    // The kept copy is found by --version in the same folder.
    std::vector<std::string> version = {"--version"};
    version.insert(version.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(run_cli(version).out, "tavoru-cli " TAVORU_VERSION "\n住所の郵便番号データ：2026年5月22日\n") << c.what;
  }
}

}  // namespace
