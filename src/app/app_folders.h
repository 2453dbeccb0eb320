#pragma once
// Where the program keeps its files. A current folder that already holds
// "__data" keeps everything there, as the program always did (the log in
// "logs" beside it); anywhere else the files go where the XDG base
// directories say: the datasets in the cache, the log in the state folder,
// the working file in the data folder. TAVORU_DATA_DIR or tavoru-cli
// --data-dir moves the datasets alone (one copy shared by several users).
#include <string>

namespace tavoru::app {

struct AppFolders {
  std::string datasets;  // both datasets with their locks
  std::string log;       // TAVORU.log and its backups
  std::string working;   // the working file and results kept when an output failed
  bool operator==(const AppFolders&) const = default;
};

// What the folders are chosen from; read_folder_inputs fills it from the
// environment and the current folder.
struct FolderInputs {
  std::string data_dir;           // --data-dir, else TAVORU_DATA_DIR; empty: none given
  bool current_has_data = false;  // the current folder holds a "__data" folder
  std::string home;               // HOME
  std::string xdg_cache_home;     // XDG_CACHE_HOME
  std::string xdg_state_home;     // XDG_STATE_HOME
  std::string xdg_data_home;      // XDG_DATA_HOME
};

// The folders for inputs. An XDG variable that is empty or not an absolute
// path counts as unset; without an absolute HOME either, that folder falls
// back to the current folder's layout.
AppFolders choose_folders(const FolderInputs& inputs);

// data_dir_option: the value of --data-dir, empty when not given.
FolderInputs read_folder_inputs(const std::string& data_dir_option = "");

// The folders of the current folder's own layout: "__data" and "logs".
AppFolders current_folder_layout();

// The folders of this process: set once by a program's start, before any
// thread runs; until then the current folder's layout.
void set_app_folders(AppFolders folders);
const AppFolders& app_folders();

// The working file, "_temporary_.csv" in the working folder.
std::string working_file_path();
// The log file, "TAVORU.log" in the log folder.
std::string log_file_path();

}  // namespace tavoru::app
