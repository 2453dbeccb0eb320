#pragma once
// The search direction, the list columns a command acts on, and the export formats.
#include <array>
#include <string_view>

namespace tavoru::app {

// kCheck checks each written postal code against its address and office name;
// kSplit writes each address's parts into columns of their own, kNormalize each
// address in the dataset's spelling (these two only on the command line).
enum class SearchType { kToZipcode, kToAddress, kCheck, kSplit, kNormalize };
inline constexpr std::array<SearchType, 3> kSearchTypes = {SearchType::kToZipcode, SearchType::kToAddress,
                                                           SearchType::kCheck};

// Display name, as users and log lines see it.
std::string_view name(SearchType type);

enum class ItemType { kZipcode, kAddress, kName, kAddressAndName, kAll };
inline constexpr std::array<ItemType, 5> kItemTypes = {ItemType::kZipcode, ItemType::kAddress, ItemType::kName,
                                                       ItemType::kAddressAndName, ItemType::kAll};
std::string_view name(ItemType type);
// The address-list column the member names; empty for kAddressAndName and kAll.
std::string_view header(ItemType type);

enum class FileType { kCsvShiftJis, kCsvUtf8, kCsvUtf8Bom };
inline constexpr std::array<FileType, 3> kFileTypes = {FileType::kCsvShiftJis, FileType::kCsvUtf8,
                                                       FileType::kCsvUtf8Bom};
std::string_view name(FileType type);
std::string_view encoding(FileType type);  // "cp932" or "utf-8"
bool include_bom(FileType type);

}  // namespace tavoru::app
