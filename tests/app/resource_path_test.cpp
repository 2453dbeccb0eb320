/*
 * Checks that resources are found from the build rather than the working folder: with a fresh
 * temporary folder in scope, a file name still resolves to an existing regular file, a nested path
 * keeps its folder, and the base folder is not the current one.
 */
#include "app/resource_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(ResourcePath, FindsTheResourcesBesideTheBuildFromAnyFolder) {
  testsupport::TempDir elsewhere(true);
  const fs::path license = tavoru::app::get_resource_path("./LICENSE.TXT");
  EXPECT_TRUE(fs::is_regular_file(license)) << license;
  EXPECT_EQ(license.filename(), "LICENSE.TXT");
  EXPECT_EQ(fs::path(tavoru::app::get_resource_path("images/favicon.ico")).parent_path().filename(), "images");
  EXPECT_NE(tavoru::app::resource_base_folder(), fs::current_path().string()) << "not the current folder";
}

}  // namespace
