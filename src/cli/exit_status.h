#pragma once
// The exit statuses of tavoru-cli, as documented in its help text.
namespace tavoru::cli {

inline constexpr int kSearched = 0;            // the search ran (results may hold "---" and "***")
inline constexpr int kDatasetUnavailable = 1;  // a dataset could not be downloaded nor read from the last copy
inline constexpr int kUsageError = 2;          // bad command line, or input that cannot be read or used
inline constexpr int kOutputFailed = 3;        // the search ran but its result could not be written
// A search stopped by a signal exits with 128 + the signal number, after writing the rows done so far.
inline constexpr int kSignalBase = 128;

}  // namespace tavoru::cli
