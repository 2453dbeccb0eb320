/*
 * Keeps a dataset's current and previous folders: prepare_dataset_folders clears the current
 * folder before a download, promote_dataset_copy moves a built CSV and its companions into an
 * emptied previous folder, and find_csv_file chooses the CSV that both the move and the date
 * lookups rely on. Every folder change runs inside folder_step, which turns a filesystem_error
 * into a logged failure and otherwise logs completion with the elapsed time.
 */
#include "tavoru_engine/dataset/dataset_folders.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace tavoru::engine {

namespace fs = std::filesystem;

namespace {

bool ends_with(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The first ".csv" file, else the first ".CSV" file, directly in dir, in
// listing order.
std::string first_csv_file(const fs::path& dir) {
  std::string lower;
  std::string upper;
  std::error_code ec;
  // Listing errors end the loop through ec instead of throwing, so an unreadable folder gives
  // empty text.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Hidden entries and anything but regular files are passed over.
    if (name.empty() || name[0] == '.' || !it->is_regular_file(ec)) continue;
    if (lower.empty() && ends_with(name, ".csv")) lower = name;
    if (upper.empty() && ends_with(name, ".CSV")) upper = name;
  }
  // For a listing of b.CSV then a.csv, lower is a.csv and is chosen.
  return lower.empty() ? upper : lower;
}

void empty_folder(const fs::path& dir) {
  // These overloads throw filesystem_error on failure, which folder_step catches and logs.
  fs::remove_all(dir);
  fs::create_directories(dir);
}

}  // namespace

std::string find_csv_file(const std::string& dir_path) {
  std::error_code ec;
  if (!fs::is_directory(dir_path, ec)) return {};
  if (std::string name = first_csv_file(dir_path); !name.empty()) return dir_path + name;
  for (fs::directory_iterator it(dir_path, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !it->is_directory(ec)) continue;
    // Only the first sub-folder is looked at.
    const std::string file = first_csv_file(it->path());
    // A first sub-folder without a CSV gives empty text even when a later sub-folder has one.
    return file.empty() ? std::string() : dir_path + name + "/" + file;
  }
  return {};
}

namespace {

// The same pair of lines for every folder step; the log has always worded them
// so.
template <class Step>
bool folder_step(const Logger& logger, Step step, std::string* error = nullptr) {
  const auto start = Clock::now();
  try {
    step();
  } catch (const fs::filesystem_error& e) {
    log_failure(logger,
                "ダウンロードしたファイルの保存先ディレクトリの作成、またはダウ"
                "ンロードファイルの移動処理に失敗しました。",
                FailureKind::file, e.what());
    // path1 is the path the failing call named, so error says which folder could not be used.
    if (error) *error = "the folder " + e.path1().string() + " cannot be used: " + e.code().message();
    return false;
  }
  log_finish(logger,
             "　ダウンロードしたファイルの保存先ディレクトリの作成、またはダウ"
             "ンロードファイルの移動処理が完了しました。",
             start);
  return true;
}

}  // namespace

bool prepare_dataset_folders(const std::string& current_dir, const std::string& previous_dir, const Logger& logger,
                             std::string* error) {
  return folder_step(
      logger,
      [&] {
        fs::create_directories(previous_dir);
        empty_folder(current_dir);
      },
      error);
}

bool promote_dataset_copy(const std::string& current_dir, const std::string& previous_dir,
                          const std::vector<std::string>& companions, const Logger& logger) {
  return folder_step(logger, [&] {
    // With no CSV in the current folder nothing moves, the previous copy is kept, and the step
    // still succeeds.
    if (const std::string csv = find_csv_file(current_dir); !csv.empty()) {
      empty_folder(previous_dir);
      // The previous folder is emptied first so that this file becomes its only CSV.
      fs::rename(csv, fs::path(previous_dir) / fs::path(csv).filename());
      for (const std::string& name : companions) {
        if (fs::exists(current_dir + name)) fs::rename(current_dir + name, previous_dir + name);
      }
      empty_folder(current_dir);
    }
  });
}

}  // namespace tavoru::engine
