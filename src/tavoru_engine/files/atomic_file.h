#pragma once
// Writing a file so that readers see either the old content or the whole new
// content: the bytes go to a temporary file in the same folder, which is then
// renamed over the target. A crash or a full disk never leaves a truncated file.
//
// Only a regular file (or a new one) is replaced that way, keeping its mode and,
// where the user may, its owner. A symbolic link is written through: the file
// it finally names is replaced and the link stays. A FIFO or a device is
// written in place, and /dev/stdout (/dev/fd/N) is the descriptor already
// open, as in a shell. A target that exists and that the user may not write
// is refused and left unchanged.
#include <string>
#include <string_view>

namespace tavoru::engine {

// Returns false with a description in error when the file could not be written;
// the target is then unchanged.
bool write_file_atomically(const std::string& path, std::string_view bytes, std::string* error);

// Reads a whole file; false with a description in error on failure.
bool read_whole_file(const std::string& path, std::string& bytes, std::string* error);

}  // namespace tavoru::engine
