/*
 * Pre-search checks on the address list. has_search_source warns when a direction's source column
 * is empty. is_data_present tells whether the column it would fill already holds data, and
 * completion_question offers completion mode only in that case.
 */
#include "app/search/search_checks.h"

namespace tavoru::app {

namespace {

bool has_address_or_name(const AddressList& list) { return has_addresses(list) || has_office_names(list); }

}  // namespace

bool has_search_source(const AddressList& list, app::SearchType search_type, const WarningCallback& show_warning) {
  // A check needs both: the codes it checks and the addresses it checks them against.
  const bool needs_zipcodes = search_type != app::SearchType::kToZipcode;
  // Only kToZipcode skips the zipcode check and only kToAddress skips the address check, so
  // kCheck, kSplit and kNormalize need both.
  const bool needs_addresses = search_type != app::SearchType::kToAddress;
  const char* missing = nullptr;
  if (needs_zipcodes && !has_zipcodes(list)) missing = "住所リストに 郵便番号 データが存在しません。";
  // When both are missing, this message replaces the zipcode one, so only one warning is shown.
  if (needs_addresses && !has_address_or_name(list)) missing = "住所リストに 住所 または 事業所名 データが存在しません。";
  if (missing != nullptr && show_warning) show_warning(missing);
  return missing == nullptr;
}

bool is_data_present(const AddressList& list, app::SearchType search_type) {
  switch (search_type) {
    case app::SearchType::kToZipcode:
      return has_zipcodes(list);
    case app::SearchType::kToAddress:
      return has_address_or_name(list);
    case app::SearchType::kCheck:
    case app::SearchType::kSplit:
    case app::SearchType::kNormalize:
      return false;  // these fill no column the user gave, so they always run whole
  }
  // Reached only by a value outside the listed enumerators.
  return false;
}

std::string completion_question(const AddressList& list, app::SearchType search_type) {
  // This is empty for kCheck, kSplit and kNormalize, since is_data_present is always false for
  // them.
  if (!is_data_present(list, search_type)) return "";
  if (search_type == app::SearchType::kToZipcode) {
    return "住所リストには既に 郵便番号 データが存在します。\n「補完モード」 で検索を行いますか？\n\n"
           "補完モード： 取得できていない郵便番号だけを検索";
  }
  return "住所リストには既に 住所 または 事業所名 データが存在します。\n「補完モード」 で検索を行いますか？\n\n"
         "補完モード： 取得できていない住所または事業所名だけを検索";
}

}  // namespace tavoru::app
