/*
 * Maps the enums to display names, list column headers, export encodings and the BOM choice
 * through switches over every enumerator; the empty view after each switch is returned only for a
 * value outside the enumerators.
 */
#include "app/enums.h"

namespace tavoru::app {

std::string_view name(SearchType type) {
  switch (type) {
    case SearchType::kToZipcode:
      return "住所・事業所名　▶▶▶　郵便番号";
    case SearchType::kToAddress:
      return "郵便番号　▶▶▶　住所・事業所名";
    case SearchType::kCheck:
      return "郵便番号チェック";
    case SearchType::kSplit:
      return "住所の分割";
    case SearchType::kNormalize:
      return "住所の正規化";
  }
  return {};
}

std::string_view name(ItemType type) {
  switch (type) {
    case ItemType::kZipcode:
      return "郵便番号";
    case ItemType::kAddress:
      return "住所";
    case ItemType::kName:
      return "事業所名";
    case ItemType::kAddressAndName:
      return "住所 と 事業所名";
    case ItemType::kAll:
      return "郵便番号 と 住所 と 事業所名";
  }
  return {};
}

// kAddressAndName and kAll span several columns, so no single header names them and callers get an
// empty view.
std::string_view header(ItemType type) {
  switch (type) {
    case ItemType::kZipcode:
      return "zipcode";
    case ItemType::kAddress:
      return "address";
    case ItemType::kName:
      return "name";
    case ItemType::kAddressAndName:
    case ItemType::kAll:
      return {};
  }
  return {};
}

std::string_view name(FileType type) {
  switch (type) {
    case FileType::kCsvShiftJis:
      return "CSV ファイル（Shift JIS）";
    case FileType::kCsvUtf8:
      return "CSV ファイル（UTF-8 BOM なし）";
    case FileType::kCsvUtf8Bom:
      return "CSV ファイル（UTF-8 BOM あり）";
  }
  return {};
}

// Only Shift JIS maps to "cp932"; both UTF-8 kinds give "utf-8" and differ only in include_bom.
std::string_view encoding(FileType type) { return type == FileType::kCsvShiftJis ? "cp932" : "utf-8"; }

bool include_bom(FileType type) { return type == FileType::kCsvUtf8Bom; }

}  // namespace tavoru::app
