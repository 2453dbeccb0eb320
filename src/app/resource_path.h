#pragma once
#include <string>
#include <string_view>

namespace tavoru::app {

// The folder of the program's resources: the "resources" folder that the build
// puts beside the executable, or the installed share/tavoru folder; the current
// folder when neither exists.
std::string resource_base_folder();

// resource_base_folder() joined with relative_path.
std::string get_resource_path(std::string_view relative_path);

}  // namespace tavoru::app
