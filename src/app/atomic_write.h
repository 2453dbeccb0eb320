#pragma once
// Replacing a file's content as one step: the bytes go to a new file in the
// same folder, are flushed to the disk, and that file is renamed over the
// target. A crash or a full disk leaves either the old file or the new one,
// never a truncated mix.
#include <filesystem>
#include <string>
#include <string_view>

namespace file_io {

// True when path holds bytes afterwards; otherwise error (when given) gets
// the reason, the target is as it was and no temporary file is left.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace file_io
