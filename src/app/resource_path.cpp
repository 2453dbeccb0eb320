/*
 * Finds the resource folder once per process from the executable's path in /proc/self/exe. It
 * tries the three candidate folders in order and falls back to the current folder;
 * get_resource_path joins relative paths onto that base.
 */
#include "app/resource_path.h"

#include <filesystem>
#include <system_error>

namespace tavoru::app {

namespace fs = std::filesystem;

std::string resource_base_folder() {
  // The static lambda runs only once, so a later change of the current folder does not move the
  // base.
  static const std::string base = [] {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      const fs::path dir = exe.parent_path();
      for (const fs::path& candidate :
           {dir / "resources", dir.parent_path() / "resources", dir.parent_path() / "share" / "tavoru"}) {
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
      }
    }
    return fs::current_path(ec).string();
  }();
  return base;
}

std::string get_resource_path(std::string_view relative_path) {
  return (fs::path(resource_base_folder()) / fs::path(relative_path)).lexically_normal().string();
}

}  // namespace tavoru::app
