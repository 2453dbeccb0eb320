#include "app/enums.h"

namespace tavoru::app {

std::string_view name(SearchType type) {
  switch (type) {
    case SearchType::ADDR_TO_ZIP:
      return "住所・事業所名　▶▶▶　郵便番号";
    case SearchType::ZIP_TO_ADDR:
      return "郵便番号　▶▶▶　住所・事業所名";
  }
  return {};
}

SearchType get_search_type(std::string_view display_name) {
  return display_name == name(SearchType::ADDR_TO_ZIP) ? SearchType::ADDR_TO_ZIP : SearchType::ZIP_TO_ADDR;
}

std::string_view name(ItemType type) {
  switch (type) {
    case ItemType::ZIPCODE:
      return "郵便番号";
    case ItemType::ADDRESS:
      return "住所";
    case ItemType::NAME:
      return "事業所名";
    case ItemType::ADDR_NAME:
      return "住所 と 事業所名";
    case ItemType::ALL:
      return "郵便番号 と 住所 と 事業所名";
  }
  return {};
}

std::string_view header(ItemType type) {
  switch (type) {
    case ItemType::ZIPCODE:
      return "zipcode";
    case ItemType::ADDRESS:
      return "address";
    case ItemType::NAME:
      return "name";
    case ItemType::ADDR_NAME:
    case ItemType::ALL:
      return {};
  }
  return {};
}

std::string_view name(FileType type) {
  switch (type) {
    case FileType::CSV_SHIFT_JIS:
      return "CSV ファイル（Shift JIS）";
    case FileType::CSV_UTF_8:
      return "CSV ファイル（UTF-8 BOM なし）";
    case FileType::CSV_UTF_8_BOM:
      return "CSV ファイル（UTF-8 BOM あり）";
  }
  return {};
}

std::string_view encoding(FileType type) { return type == FileType::CSV_SHIFT_JIS ? "cp932" : "utf-8"; }

bool include_bom(FileType type) { return type == FileType::CSV_UTF_8_BOM; }

}  // namespace tavoru::app
