// Where the program keeps its datasets, log and working file.
#include "app/app_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using tavoru::app::AppFolders;
using tavoru::app::choose_folders;
using tavoru::app::FolderInputs;

// Each input lists, in order, the data-folder option, whether the current folder holds __data,
// HOME, and XDG cache, state and data. Each expected result lists the datasets folder, the logs
// folder and the third folder.
TEST(AppFolders, ChosenFromTheCurrentFolderTheOptionAndTheXdgVariables) {
  struct Case {
    const char* what;
    FolderInputs inputs;
    AppFolders expected;
  };
  const AppFolders here{"__data", "logs", "__data"};
  // A current __data keeps the local layout. Absolute XDG variables get "tavoru" appended, while
  // relative ones fall back to defaults under HOME. The option moves only the datasets. A relative
  // HOME counts as no HOME, but an absolute XDG state is still used.
  const std::vector<Case> cases = {
      {"a current folder with __data keeps its layout",
       {"", true, "/home/u", "/c", "/s", "/d"},
       here},
      {"XDG variables",
       {"", false, "/home/u", "/c", "/s", "/d"},
       {"/c/tavoru", "/s/tavoru", "/d/tavoru"}},
      {"unset XDG variables: the defaults under HOME",
       {"", false, "/home/u", "", "", ""},
       {"/home/u/.cache/tavoru", "/home/u/.local/state/tavoru", "/home/u/.local/share/tavoru"}},
      {"a relative XDG variable counts as unset",
       {"", false, "/home/u", "cache", "/s", "state/../x"},
       {"/home/u/.cache/tavoru", "/s/tavoru", "/home/u/.local/share/tavoru"}},
      {"the data folder moves the datasets alone",
       {"/srv/tavoru", false, "/home/u", "", "", ""},
       {"/srv/tavoru", "/home/u/.local/state/tavoru", "/home/u/.local/share/tavoru"}},
      {"the data folder with __data in the current folder",
       {"shared", true, "/home/u", "", "", ""},
       {"shared", "logs", "__data"}},
      {"no home and no XDG variables: the current folder's layout",
       {"", false, "", "", "", ""},
       here},
      {"a relative HOME counts as none",
       {"", false, "home", "", "/s", ""},
       {"__data", "/s/tavoru", "__data"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose_folders(c.inputs), c.expected) << c.what;
  }
}

TEST(AppFolders, ReadFromTheEnvironmentAndTheCurrentFolder) {
  testsupport::TempDir here(true);
  const std::string home = testsupport::scratch_home().string();
  ::unsetenv("TAVORU_DATA_DIR");
  // Runs in its own temporary current folder with the scratch home, and TAVORU_DATA_DIR is unset
  // first so the environment does not leak in.
  FolderInputs inputs = tavoru::app::read_folder_inputs();
  EXPECT_FALSE(inputs.current_has_data);
  EXPECT_EQ(inputs.data_dir, "");
  EXPECT_EQ(inputs.home, home);
  EXPECT_EQ(inputs.xdg_cache_home, home + "/.cache");
  EXPECT_EQ(inputs.xdg_state_home, home + "/.local/state");
  EXPECT_EQ(inputs.xdg_data_home, home + "/.local/share");

  // Creating __data in the temporary current folder is what makes current_has_data true.
  std::filesystem::create_directory("__data");
  ::setenv("TAVORU_DATA_DIR", "/from/environment", 1);
  inputs = tavoru::app::read_folder_inputs();
  EXPECT_TRUE(inputs.current_has_data);
  EXPECT_EQ(inputs.data_dir, "/from/environment");
  EXPECT_EQ(tavoru::app::read_folder_inputs("/from/option").data_dir, "/from/option") << "the option wins";
  ::unsetenv("TAVORU_DATA_DIR");
}

}  // namespace
