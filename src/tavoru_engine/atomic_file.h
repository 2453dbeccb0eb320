#pragma once
// Writing a file so that readers see either the old content or the whole new
// content: the bytes go to a temporary file in the same folder, which is then
// renamed over the target. A crash or a full disk never leaves a truncated file.
#include <string>
#include <string_view>

namespace tavoru::engine {

// Returns false with a description in error when the file could not be written;
// the target is then unchanged.
bool write_file_atomically(const std::string& path, std::string_view bytes, std::string* error);

// Reads a whole file; false with a description in error on failure.
bool read_whole_file(const std::string& path, std::string& bytes, std::string* error);

}  // namespace tavoru::engine
