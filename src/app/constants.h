#pragma once
// Application constants. Paths are relative to the process's current folder.
#include <string_view>

namespace tavoru::app {

inline constexpr std::string_view PRODUCT_NAME = "郵便番号検索アプリ TAVORU";
inline constexpr std::string_view VERSION = "Version 2.3.2.0";
inline constexpr std::string_view COPYRIGHT = "Copyright (C) 2026 The TAVORU Authors";
inline constexpr std::string_view FILE_NAME = "TAVORU";
inline constexpr std::string_view LOG_DIR_PATH = "./logs";
inline constexpr std::string_view TEMP_DIR_PATH = "__data";
inline constexpr std::string_view TEMP_FILE_PATH = "__data/_temporary_.csv";

}  // namespace tavoru::app
