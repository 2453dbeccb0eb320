#pragma once
// Application constants.
#include <string_view>

#include "tavoru_version.h"

namespace tavoru::app {

inline constexpr std::string_view kProductName = "郵便番号検索アプリ TAVORU";
// The program version as the version screen and the log show it.
inline constexpr std::string_view kVersionText = "Version " TAVORU_VERSION;
inline constexpr std::string_view kCopyright = "Copyright (C) 2026 The TAVORU Authors";
inline constexpr std::string_view kLogFileStem = "TAVORU";
// The working folder of the current folder's own layout (app_folders.h).
inline constexpr std::string_view kDataDirPath = "__data";

}  // namespace tavoru::app
