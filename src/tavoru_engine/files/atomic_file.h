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

// Writes a new file the same way, never replacing one: false when path
// exists (exists, when given, is then set) or the file could not be written.
bool create_file_atomically(const std::string& path, std::string_view bytes, std::string* error,
                            bool* exists = nullptr);

// Removes the temporary files that write_file_atomically left in folder (not
// in its sub-folders) for a process that no longer runs: a killed process
// never renames or removes its own.
void remove_stale_temporaries(const std::string& folder);

// Reads a whole file; false with a description in error on failure.
bool read_whole_file(const std::string& path, std::string& bytes, std::string* error);

}  // namespace tavoru::engine
