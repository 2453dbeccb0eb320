#pragma once
// The search direction, the list columns a command acts on, and the export formats.
#include <array>
#include <string_view>

namespace tavoru::app {

enum class SearchType { ADDR_TO_ZIP, ZIP_TO_ADDR };
inline constexpr std::array<SearchType, 2> kSearchTypes = {SearchType::ADDR_TO_ZIP, SearchType::ZIP_TO_ADDR};

// Display name, as users and log lines see it.
std::string_view name(SearchType type);
// Exactly the display name of ADDR_TO_ZIP gives ADDR_TO_ZIP; any other text ZIP_TO_ADDR.
SearchType get_search_type(std::string_view display_name);

enum class ItemType { ZIPCODE, ADDRESS, NAME, ADDR_NAME, ALL };
inline constexpr std::array<ItemType, 5> kItemTypes = {ItemType::ZIPCODE, ItemType::ADDRESS, ItemType::NAME,
                                                       ItemType::ADDR_NAME, ItemType::ALL};
std::string_view name(ItemType type);
// The address-list column the member names; empty for ADDR_NAME and ALL.
std::string_view header(ItemType type);

enum class FileType { CSV_SHIFT_JIS, CSV_UTF_8, CSV_UTF_8_BOM };
inline constexpr std::array<FileType, 3> kFileTypes = {FileType::CSV_SHIFT_JIS, FileType::CSV_UTF_8,
                                                       FileType::CSV_UTF_8_BOM};
std::string_view name(FileType type);
std::string_view encoding(FileType type);  // "cp932" or "utf-8"
bool include_bom(FileType type);

}  // namespace tavoru::app
