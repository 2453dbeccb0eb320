/*
 * Chooses the folders for the datasets, the log and the working file, from inputs read out of the
 * environment and the current folder, and keeps the chosen set in one process-wide value.
 * read_folder_inputs gathers the inputs, choose_folders turns them into AppFolders,
 * set_app_folders stores them, and app_folders, working_file_path and log_file_path read what was
 * stored. Until set_app_folders is called, that value is the current folder's layout.
 */
#include "app/app_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/constants.h"

namespace tavoru::app {

namespace {

namespace fs = std::filesystem;

// An unset variable and one set to the empty string both give an empty string.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The XDG folder of one kind joined with "tavoru"; empty when neither the
// variable nor HOME gives an absolute path.
std::string xdg_folder(const std::string& variable, const std::string& home, const char* home_default) {
  // An empty string is not absolute, so it falls through to HOME. For example, with XDG_CACHE_HOME
  // empty, HOME=/home/u and .cache, the result is /home/u/.cache/tavoru.
  if (fs::path(variable).is_absolute()) return (fs::path(variable) / "tavoru").string();
  if (fs::path(home).is_absolute()) return (fs::path(home) / home_default / "tavoru").string();
  return {};
}

AppFolders g_folders = current_folder_layout();

}  // namespace

AppFolders current_folder_layout() {
  return {std::string(kDataDirPath), "logs", std::string(kDataDirPath)};
}

AppFolders choose_folders(const FolderInputs& inputs) {
  AppFolders folders = current_folder_layout();
  // Each folder is replaced only when its XDG path could be formed; the others keep the
  // current-folder layout.
  if (!inputs.current_has_data) {
    const auto xdg = [&](const std::string& variable, const char* home_default, std::string& target) {
      if (std::string folder = xdg_folder(variable, inputs.home, home_default); !folder.empty()) target = folder;
    };
    xdg(inputs.xdg_cache_home, ".cache", folders.datasets);
    xdg(inputs.xdg_state_home, ".local/state", folders.log);
    xdg(inputs.xdg_data_home, ".local/share", folders.working);
  }
  // The data directory overrides datasets whether or not the current folder holds data.
  if (!inputs.data_dir.empty()) folders.datasets = inputs.data_dir;
  return folders;
}

FolderInputs read_folder_inputs(const std::string& data_dir_option) {
  FolderInputs inputs;
  inputs.data_dir = data_dir_option.empty() ? environment("TAVORU_DATA_DIR") : data_dir_option;
  std::error_code ec;
  // With the error_code form, a failed check counts as no data instead of throwing.
  inputs.current_has_data = fs::is_directory(std::string(kDataDirPath), ec);
  inputs.home = environment("HOME");
  inputs.xdg_cache_home = environment("XDG_CACHE_HOME");
  inputs.xdg_state_home = environment("XDG_STATE_HOME");
  inputs.xdg_data_home = environment("XDG_DATA_HOME");
  return inputs;
}

void set_app_folders(AppFolders folders) { g_folders = std::move(folders); }

const AppFolders& app_folders() { return g_folders; }

std::string working_file_path() { return (fs::path(g_folders.working) / "_temporary_.csv").string(); }

std::string log_file_path() { return (fs::path(g_folders.log) / (std::string(kLogFileStem) + ".log")).string(); }

}  // namespace tavoru::app
