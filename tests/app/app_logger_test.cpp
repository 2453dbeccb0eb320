/*
 * Checks the file logger. initialize_logger writes its start lines in the expected line form, and
 * a failure is logged as two lines. make_file_logger rotates by size and keeps exactly ten
 * backups.
 */
#include "app/app_logger.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"
#include "tavoru_engine/text/regex.h"

namespace {

namespace fs = std::filesystem;

TEST(AppLogger, WritesStartLinesInTheLineForm) {
  testsupport::TempDir dir(true);
  // The logger writes under logs/ in the temporary current folder, which it creates.
  auto logger = tavoru::app::initialize_logger();
  tavoru::engine::log_failure(logger, "失敗しました。", tavoru::engine::FailureKind::file, "detail");
  logger->flush();
  ASSERT_TRUE(fs::is_directory("logs"));
  const std::string text = testsupport::read_file("logs/TAVORU.log");
  // Each line starts with a date, a time with comma-separated milliseconds and the level. A file
  // failure adds a second line of the form "OSError : detail".
  const tavoru::engine::Regex form(
      "^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2},\\d{3} \\[INFO\\] ========「郵便番号検索アプリ TAVORU」を起動しました ========\n"
      "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2},\\d{3} \\[INFO\\] Version 2\\.3\\.2\\.0\n"
      "[^\n]+ \\[INFO\\] Copyright[^\n]*\n"
      "[^\n]+ \\[ERROR\\] 失敗しました。\n"
      "[^\n]+ \\[ERROR\\] OSError : detail\n$");
  EXPECT_TRUE(form.contains(text)) << text;
}

TEST(AppLogger, RotatesBeforeTheLimitAndKeepsTenBackups) {
  testsupport::TempDir dir(true);
  // A small limit shows the same rule as the real 1 MiB one.
  auto logger = tavoru::app::make_file_logger("logs", "TAVORU", 200, 10);
  const std::string message(60, 'x');  // each line is 24 + 7 + 60 + 1 = 92 bytes
  for (int i = 0; i < 40; ++i) logger->info("{}", message);
  logger->flush();
  int files = 0;
  for (const auto& entry : fs::directory_iterator("logs")) {
    ++files;
    EXPECT_LT(fs::file_size(entry.path()), 200u) << entry.path();
  }
  // The live file plus backups .1 to .10 makes 11. Older files are removed rather than numbered
  // .11.
  EXPECT_EQ(files, 11);
  EXPECT_TRUE(fs::exists("logs/TAVORU.log.10"));
  EXPECT_FALSE(fs::exists("logs/TAVORU.log.11"));
  // Two lines fit (184 bytes); a third would reach 276, so it starts a new file.
  EXPECT_EQ(fs::file_size("logs/TAVORU.log.1"), 184u);
}

}  // namespace
