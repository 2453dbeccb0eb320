/*
 * Pastes clipboard cells into the address list. read_pasted_table gets and parses the text, and
 * evident_paste_item guesses which item the cells hold. paste_columns maps pasted columns to the
 * item's headers, joins them to the list with side_by_side, drops empty columns, numbers the rows
 * if needed and normalizes postal codes. results_from_replaced names the result columns made stale
 * when a paste overwrites their source.
 */
#include "app/list/paste.h"

#include <algorithm>

#include "app/search/completion.h"
#include "app/list/table_columns.h"
#include "tavoru_engine/text/unicode.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::app {

namespace {

using app::ItemType;

// Joins the pasted columns to list row by row; absent when a name repeats or
// the row counts differ.
std::optional<AddressList> side_by_side(AddressList list, std::vector<std::pair<std::string, TextColumn>> columns) {
  for (auto& [name, values] : columns) {
    // An empty list accepts any row count. Otherwise each column must match the list's rows and
    // must not reuse an existing name, and the first failure discards the whole paste.
    if (list.has(name) || (!list.is_empty() && list.row_count() != values->size())) return std::nullopt;
    list = list.with_column(std::move(name), std::move(values));
  }
  return list;
}

// Each row's cells joined into one address.
std::vector<std::string> joined_address_parts(const PastedTable& pasted) {
  std::vector<std::string> joined(pasted.row_count());
  std::vector<std::string> parts;
  for (std::size_t r = 0; r < joined.size(); ++r) {
    parts.clear();
    for (const auto& column : pasted.columns) parts.push_back(column[r]);
    joined[r] = join_address_parts(parts);
  }
  return joined;
}

std::string normalize_zipcode(const std::string& cell, bool insert_hyphen) {
  if (cell.empty()) return cell;
  std::string digits = tavoru::engine::unicode::digits_only(cell);
  const std::size_t length = tavoru::engine::utf8::length(digits);
  // No digits, or more than seven, come back as digits_only gave them. One to seven digits are
  // padded with leading zeros: if digits_only yields 1001, the result is 0001001, or 000-1001 with
  // insert_hyphen. Length and offset both count code points.
  if (length < 1 || length > 7) return digits;
  digits.insert(0, 7 - length, '0');
  if (insert_hyphen) digits.insert(tavoru::engine::utf8::offset_of(digits, 3), 1, '-');
  return digits;
}

}  // namespace

std::optional<PastedTable> read_pasted_table(app::Clipboard& clipboard, const tavoru::engine::Logger& logger) {
  constexpr std::string_view kFailure = "クリップボードからのデータ取得に失敗しました。";
  std::string error;
  const std::optional<std::string> text = clipboard.get_text(&error);
  if (!text || text->empty()) {
    tavoru::engine::log_failure(logger, kFailure, tavoru::engine::FailureKind::clipboard,
                        text || error.empty() ? "the clipboard holds no text" : error);
    return std::nullopt;
  }
  ClipboardParse parsed = parse_clipboard_text(*text);
  if (!parsed.table) {
    tavoru::engine::log_failure(logger, kFailure, tavoru::engine::FailureKind::parse, parsed.error);
    return std::nullopt;
  }
  return std::move(parsed.table);
}

bool is_same_number_of_rows(const AddressList& list, const PastedTable& pasted) {
  return list.row_count() == 0 || list.row_count() == pasted.row_count();
}

std::optional<ItemType> evident_paste_item(const PastedTable& pasted) {
  if (pasted.column_count() >= 3) return ItemType::kAll;
  if (pasted.column_count() == 2) return ItemType::kAddressAndName;
  if (pasted.column_count() == 0) return std::nullopt;
  // A code is short: an address holding seven digits (番地 1234567) is longer.
  constexpr std::size_t kLongestCode = 9;  // 〒100-0001
  bool any = false;
  for (const std::string& cell : pasted.columns.front()) {
    if (cell.empty()) continue;
    // One column counts as postal codes only if every non-empty cell has at most nine code points
    // and is not a missing-code mark. A column of only empty cells gives no guess.
    if (tavoru::engine::utf8::length(cell) > kLongestCode || is_zipcode_missing(cell)) return std::nullopt;
    any = true;
  }
  return any ? std::optional<ItemType>(ItemType::kZipcode) : std::nullopt;
}

bool has_data_to_replace(const AddressList& list, ItemType item_type) {
  const auto headers = item_headers(item_type);
  return std::any_of(headers.begin(), headers.end(), [&](const std::string& h) { return list.has(h); });
}

std::vector<std::string> results_from_replaced(const AddressList& list, ItemType item_type, SearchType direction) {
  const bool to_zipcode = direction == SearchType::kToZipcode;
  const std::vector<std::string_view> sources =
      to_zipcode ? std::vector<std::string_view>{kAddressColumn, kNameColumn} : std::vector<std::string_view>{kZipcodeColumn};
  const std::vector<std::string_view> results =
      to_zipcode ? std::vector<std::string_view>{kZipcodeColumn} : std::vector<std::string_view>{kAddressColumn, kNameColumn};
  const auto pasted = item_headers(item_type);
  const auto is_pasted = [&](std::string_view column) {
    return std::find(pasted.begin(), pasted.end(), column) != pasted.end();
  };
  const bool replaces_source =
      std::any_of(sources.begin(), sources.end(), [&](std::string_view c) { return is_pasted(c) && list.has(c); });
  std::vector<std::string> cleared;
  // Only a paste that overwrites a source column the list already has makes results stale. In the
  // to-zipcode direction, pasting the address into a list holding address and zipcode returns
  // zipcode.
  if (!replaces_source) return cleared;
  for (std::string_view column : results) {
    if (list.has(column) && !is_pasted(column)) cleared.emplace_back(column);
  }
  return cleared;
}

AddressList get_prepared_data(const AddressList& list, ItemType item_type) {
  switch (item_type) {
    case ItemType::kAll:
      // kAll keeps nothing of the list. kAddressAndName keeps only the rows and zipcode, or
      // nothing when zipcode is absent.
      return AddressList();
    case ItemType::kAddressAndName:
      if (!list.has(kZipcodeColumn)) return AddressList();
      return AddressList::from_columns(list.shared_rows(), {{std::string(kZipcodeColumn), list.shared_column(kZipcodeColumn)}});
    default:
      return list.without_column(app::header(item_type));
  }
}

AddressList paste_columns(const AddressList& list, const PastedTable& pasted, ItemType item_type,
                                         bool insert_hyphen, const tavoru::engine::Logger& logger,
                                         const tavoru::engine::StatusCallback& display_status) {
  const auto start = tavoru::engine::Clock::now();
  // Pasted column i fills the i-th column the item names; further ones are
  // ignored, except that an address pasted as several columns (都道府県,
  // 市区町村, 町名, 番地, 建物) is joined as a file's address columns are.
  const auto headers = item_headers(item_type);
  std::vector<std::pair<std::string, TextColumn>> pasted_columns;
  if (item_type == ItemType::kAddress && pasted.column_count() > 1) {
    // The joined column fills the first header. The loop below starts at pasted_columns.size(), so
    // the first pasted column is not added a second time.
    pasted_columns.emplace_back(headers.front(), make_column(joined_address_parts(pasted)));
  }
  for (std::size_t i = pasted_columns.size(); i < std::min(headers.size(), pasted.column_count()); ++i) {
    pasted_columns.emplace_back(headers[i], make_column(pasted.columns[i]));
  }

  bool keep_list = false;
  switch (item_type) {
    case ItemType::kAll:
      break;
    case ItemType::kAddressAndName:
      keep_list = list.has(kZipcodeColumn);
      break;
    default:
      keep_list = !list.is_empty();
      break;
  }
  // Any column of a kept list that the paste also names makes side_by_side fail, so such a list
  // must already lack the pasted columns. On failure the original list is returned, with no log
  // entry.
  const auto combined = side_by_side(keep_list ? list : AddressList(), std::move(pasted_columns));
  if (!combined) {
    tavoru::engine::show_status(display_status, "データの貼り付けを中断しました。");
    return list;
  }

  AddressList result = drop_empty_columns(*combined);
  // Row numbers are added only when data remains and there is no `row` column, as after pasting
  // into an empty list.
  if (!result.is_empty() && !result.has_row()) result = result.with_rows(numbered_rows(result.row_count()));
  // This covers the whole zipcode column of the result, including codes kept from list when
  // another item was pasted.
  if (result.has(kZipcodeColumn)) {
    result = result.with_column(std::string(kZipcodeColumn),
                                make_column(normalize_zipcodes(result.column(kZipcodeColumn), insert_hyphen)));
  }

  const std::string message = "住所リストに " + tavoru::engine::with_thousands(result.row_count()) + " 件の " +
                              std::string(app::name(item_type)) + " を貼り付けました。";
  tavoru::engine::log_finish(logger, message, start);
  tavoru::engine::show_status(display_status, message);
  return result;
}

std::vector<std::string> normalize_zipcodes(const std::vector<std::string>& zipcodes, bool insert_hyphen) {
  std::vector<std::string> out;
  out.reserve(zipcodes.size());
  for (const auto& cell : zipcodes) out.push_back(normalize_zipcode(cell, insert_hyphen));
  return out;
}

}  // namespace tavoru::app
