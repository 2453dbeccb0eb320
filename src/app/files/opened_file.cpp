/*
 * Connects an opened ListFile to the address list and back. find_list_columns picks the columns,
 * opened_list restores postal-code zeros in the file's own table and then builds the list, and
 * saved_table with saved_text_columns give write_list_file the filled table and the columns to
 * keep as text. Because opened_list changes file.table, saved_table later copies the restored
 * table.
 */
#include "app/files/opened_file.h"

#include <filesystem>

#include "app/list/paste.h"

namespace tavoru::app {

TableColumnsResult find_list_columns(const UserTable& table, const ColumnChoices& choices) {
  // The to-zipcode columns are tried first, then the to-address ones; if both fail, the first
  // failure is returned so its error is the one shown.
  TableColumnsResult found = find_table_columns(table, choices, SearchType::kToZipcode);
  if (found.columns) return found;
  TableColumnsResult codes = find_table_columns(table, choices, SearchType::kToAddress);
  return codes.columns ? codes : found;
}

AddressList opened_list(ListFile& file, const TableColumns& columns, bool insert_hyphen) {
  if (columns.zipcode) restore_postal_codes(file, *columns.zipcode);
  AddressList list = list_of(file.table, columns);
  if (list.has(kZipcodeColumn)) {
    list = list.with_column(std::string(kZipcodeColumn),
                            make_column(normalize_zipcodes(list.column(kZipcodeColumn), insert_hyphen)));
  }
  return list;
}

UserTable saved_table(const ListFile& file, const TableColumns& columns, const AddressList& list) {
  // A copy, so the file keeps its table as read for another save.
  UserTable table = file.table;
  // A column neither in the file nor in the list is not added empty.
  if (columns.zipcode || list.has(kZipcodeColumn)) {
    table = filled_table(std::move(table), columns, list, SearchType::kToZipcode);
  }
  if (columns.address || columns.name || list.has(kAddressColumn) || list.has(kNameColumn)) {
    table = filled_table(std::move(table), columns, list, SearchType::kToAddress);
  }
  return table;
}

std::vector<std::size_t> saved_text_columns(const TableColumns& columns) {
  std::vector<std::size_t> text;
  for (const auto& column : {columns.zipcode, columns.address, columns.name}) {
    if (column) text.push_back(*column);
  }
  return text;
}

std::string suggested_save_path(std::string_view opened_path) {
  const std::filesystem::path path(opened_path);
  // "/a/顧客.csv" gives "/a/顧客_結果.csv"; a name with no extension just gains "_結果".
  return (path.parent_path() / (path.stem().string() + "_結果" + path.extension().string())).string();
}

}  // namespace tavoru::app
