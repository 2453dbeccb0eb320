/*
 * Checks before a search whether the list holds what that search reads. It also checks whether the
 * column the search fills already has data, which leads to the offer of completion mode.
 */
#include "app/search_checks.h"

namespace tavoru::app {

namespace {

bool has_address_or_name(const AddressList& list) { return has_addresses(list) || has_office_names(list); }

}  // namespace

bool has_search_source(const AddressList& list, app::SearchType search_type, const WarningCallback& show_warning) {
  // Address to code needs addresses or office names; the other direction needs postal codes.
  const bool ok = search_type == app::SearchType::kToZipcode ? has_address_or_name(list) : has_zipcodes(list);
  // The warning is shown only when a callback is given.
  if (!ok && show_warning) {
    show_warning(search_type == app::SearchType::kToZipcode ? "住所リストに 住所 または 事業所名 データが存在しません。"
                                                            : "住所リストに 郵便番号 データが存在しません。");
  }
  return ok;
}

// Tests the column the search fills, which is the reverse of has_search_source's test.
bool is_data_present(const AddressList& list, app::SearchType search_type) {
  return search_type == app::SearchType::kToZipcode ? has_zipcodes(list) : has_address_or_name(list);
}

std::string completion_question(const AddressList& list, app::SearchType search_type) {
  // An empty question means the column to fill holds no data, so no completion prompt is needed.
  if (!is_data_present(list, search_type)) return "";
  if (search_type == app::SearchType::kToZipcode) {
    return "住所リストには既に 郵便番号 データが存在します。\n「補完モード」 で検索を行いますか？\n\n"
           "補完モード： 取得できていない郵便番号だけを検索";
  }
  return "住所リストには既に 住所 または 事業所名 データが存在します。\n「補完モード」 で検索を行いますか？\n\n"
         "補完モード： 取得できていない住所または事業所名だけを検索";
}

}  // namespace tavoru::app
