/*
 * Finds which columns of a user's CSV table hold the postal code, the address and the office name,
 * checks them against what a search needs, builds the address list from them, and writes a search
 * result back into the table. Each kind's entry in kKinds holds member pointers into ColumnChoices
 * and TableColumns, so one loop handles all three kinds. find_table_columns comes first: list_of
 * and filled_table take the TableColumns it returns. filled_table expects result to have the same
 * rows, in the same order, as table.
 */
#include "app/list/table_columns.h"

#include <unicode/uscript.h>

#include <algorithm>
#include <array>

#include "tavoru_engine/text/utf8.h"

namespace tavoru::app {

namespace {

// One column the search reads or fills: its names in headers, its option,
// and the header it gets when added.
struct ColumnKind {
  // kind_of looks a kind up by this name, so it must be one of the three list column constants.
  std::string_view list_name;  // the address list's column
  std::array<std::string_view, 4> header_names;
  std::string_view option;
  std::string_view japanese_header;
  // With choice, this lets a loop over kKinds read each kind's choice and store its column without
  // naming the field.
  std::optional<std::size_t> TableColumns::*column;
  std::string ColumnChoices::*choice;
};

// The order sets which error is reported first: a bad zipcode choice is reported before a bad
// address choice. Shorter name lists are padded with empty views to fill the array of four.
constexpr std::array<ColumnKind, 3> kKinds = {{
    {kZipcodeColumn, {"zipcode", "郵便番号", "〒"}, "--zipcode-column", "郵便番号", &TableColumns::zipcode,
     &ColumnChoices::zipcode},
    {kAddressColumn, {"address", "住所", "所在地"}, "--address-column", "住所", &TableColumns::address,
     &ColumnChoices::address},
    {kNameColumn, {"name", "事業所名", "会社名", "名称"}, "--name-column", "事業所名", &TableColumns::name,
     &ColumnChoices::name},
}};

// Callers pass only the three constants in kKinds, so the search always finds an entry before it
// dereferences.
const ColumnKind& kind_of(std::string_view list_name) {
  return *std::find_if(kKinds.begin(), kKinds.end(), [&](const ColumnKind& k) { return k.list_name == list_name; });
}

// ASCII digits only: a full-width "３" is not a number and is matched as a header text instead.
bool is_number(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string quoted(std::string_view text) {
  std::string out(1, '"');
  out.append(text).push_back('"');
  return out;
}

// The loop has no increment of its own and relies on next to move i past each code point. "郵便番号"
// is Japanese; "zipcode" is not.
bool is_japanese(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(tavoru::engine::utf8::next(text, i)), &status);
    if (script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA) return true;
  }
  return false;
}

// The columns whose header is one of names.
std::vector<std::size_t> columns_named(const std::vector<std::string>& header,
                                       const std::vector<std::string_view>& names) {
  std::vector<std::size_t> found;
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (std::find(names.begin(), names.end(), header[c]) != names.end()) found.push_back(c);
  }
  return found;
}

// The column of one kind, or an error.
struct Found {
  std::optional<std::size_t> column;
  std::string error;
};

Found find_column(const UserTable& table, const ColumnKind& kind, const std::string& choice) {
  const std::string option(kind.option);
  if (is_number(choice)) {
    // Only the first 9 digits are read, so stoul cannot overflow. "12345678901" reads as
    // 123456789, which exceeds the width and is reported with the whole text.
    const std::size_t number = std::stoul(choice.substr(0, 9));
    // Numbers are 1-based: in a 3-column file "3" is index 2, while "0" or "4" gives "...: the
    // file has 3 columns".
    if (number == 0 || number > table.width()) {
      return {std::nullopt, option + " " + choice + ": the file has " + std::to_string(table.width()) +
                                " column" + (table.width() == 1 ? "" : "s")};
    }
    return {number - 1, ""};
  }
  // Without a header only numbers can name columns; an unchosen kind is simply absent, with no
  // error.
  if (!table.header) {
    if (choice.empty()) return {};
    return {std::nullopt, option + " " + quoted(choice) + ": a file without a header takes column numbers"};
  }
  std::vector<std::string_view> names(kind.header_names.begin(), kind.header_names.end());
  // This drops the padding so that an empty header cell never matches.
  std::erase(names, std::string_view());
  // A chosen text replaces the usual names, so it matches only a header cell with exactly that
  // text.
  if (!choice.empty()) names = {choice};
  const std::vector<std::size_t> found = columns_named(*table.header, names);
  if (found.empty() && !choice.empty()) {
    return {std::nullopt, option + " " + quoted(choice) + ": the header has no such column"};
  }
  // Two matches are ambiguous even for a chosen name. The header "住所,氏名,住所" gives "the column "住所"
  // appears twice in the header (columns 1 and 3)"; only the first two matches are named.
  if (found.size() > 1) {
    const std::string first = (*table.header)[found[0]];
    const std::string second = (*table.header)[found[1]];
    const std::string which = first == second ? "the column " + quoted(first) + " appears twice in the header"
                                              : "the columns " + quoted(first) + " and " + quoted(second) +
                                                    " could both be the " + std::string(kind.list_name) + " column";
    return {std::nullopt, "line 1: " + which + " (columns " + std::to_string(found[0] + 1) + " and " +
                              std::to_string(found[1] + 1) + "); choose one with " + option};
  }
  // A kind that was not chosen and was not found is absent; find_table_columns decides later
  // whether the search needs it.
  if (found.empty()) return {};
  return {found.front(), ""};
}

// The headers of the parts of an address spread over columns, each part's usual names.
constexpr std::array<std::array<std::string_view, 4>, 5> kAddressPartNames = {{
    {"都道府県", "県", "prefecture", ""},
    {"市区町村", "市区郡", "市町村", "city"},
    {"町名", "町域", "町村", "town"},
    {"番地", "丁目番地", "番地等", "street"},
    {"建物", "建物名", "ビル名", "building"},
}};

// The prefecture row is padded with an empty view, so without the emptiness test an empty header
// cell would count as a part.
bool is_address_part_name(std::string_view header) {
  return std::any_of(kAddressPartNames.begin(), kAddressPartNames.end(), [&](const auto& names) {
    return std::find(names.begin(), names.end(), header) != names.end() && !header.empty();
  });
}

// The columns of an address spread over columns: those chosen, or, without a
// choice, every column headed as an address part when there are two or more.
std::string find_address_parts(const UserTable& table, const std::string& choice, std::vector<std::size_t>& parts) {
  if (choice.empty()) {
    if (!table.header) return "";
    for (std::size_t c = 0; c < table.header->size(); ++c) {
      if (is_address_part_name((*table.header)[c])) parts.push_back(c);
    }
    // A single part such as 番地 alone does not make an address.
    if (parts.size() < 2) parts.clear();
    return "";
  }
  // This kind has no header names, so each piece is found only by its number or its exact header
  // text. Its option names --address-columns in errors.
  const ColumnKind part_kind{kAddressColumn, {}, "--address-columns", "", &TableColumns::address, nullptr};
  std::size_t start = 0;
  // The test uses <= and comma is clamped to the size, so the piece after the last comma is read
  // too. "1,2," ends with an empty piece, which is an error.
  while (start <= choice.size()) {
    const std::size_t comma = std::min(choice.find(',', start), choice.size());
    const std::string one = choice.substr(start, comma - start);
    if (one.empty()) return "--address-columns \"" + choice + "\": an empty column name";
    // For a non-empty piece find_column either returns an error or a column, so *found.column is
    // set below.
    Found found = find_column(table, part_kind, one);
    if (!found.error.empty()) return found.error;
    if (std::find(parts.begin(), parts.end(), *found.column) != parts.end()) {
      return "--address-columns names the column " + std::to_string(*found.column + 1) + " twice";
    }
    parts.push_back(*found.column);
    start = comma + 1;
  }
  return "";
}

// Used in messages: the zipcode kind gives "zipcode, 郵便番号, 〒".
std::string kind_names(const ColumnKind& kind) {
  std::string text;
  for (const auto name : kind.header_names) {
    if (name.empty()) continue;
    text += (text.empty() ? "" : ", ") + std::string(name);
  }
  return text;
}

// The result's columns beyond the list's own (a check's verdict, an address's
// parts), each written into the table's column of that header or added at the
// right end.
UserTable with_added_columns(UserTable table, const AddressList& result) {
  const auto& own = get_headers();
  for (const auto& [header, values] : result.text_columns()) {
    // Columns the list itself has are skipped here; filled_table has already written them.
    if (std::find(own.begin(), own.end(), header) != own.end()) continue;
    std::size_t column = table.width();
    if (table.header) {
      // find returns the end when the header lacks this text, which gives index width, so the
      // column is added. Without a header, every such column is added.
      column = static_cast<std::size_t>(std::find(table.header->begin(), table.header->end(), header) -
                                        table.header->begin());
    }
    if (column == table.width()) {
      if (table.header) table.header->push_back(header);
      for (auto& row : table.rows) row.emplace_back();
    }
    // result must have at least as many rows as the table, since its values are read by row index.
    for (std::size_t r = 0; r < table.rows.size(); ++r) table.rows[r][column] = (*values)[r];
  }
  return table;
}

}  // namespace

TableColumnsResult find_table_columns(const UserTable& table, const ColumnChoices& choices, SearchType direction) {
  TableColumnsResult result;
  TableColumns columns;
  // The first kind whose choice is invalid ends the search with that kind's error.
  for (const ColumnKind& kind : kKinds) {
    Found found = find_column(table, kind, choices.*kind.choice);
    if (!found.error.empty()) {
      result.error = std::move(found.error);
      return result;
    }
    columns.*kind.column = found.column;
  }
  // An address column the user chose, or found by its header, is the address; its parts are the fallback.
  if (!choices.address_parts.empty() || !columns.address) {
    if (!choices.address_parts.empty() && !choices.address.empty()) {
      result.error = "--address-column and --address-columns cannot be used together";
      return result;
    }
    result.error = find_address_parts(table, choices.address_parts, columns.address_parts);
    if (!result.error.empty()) return result;
    // Parts replace an address column found by its header, both when the user chose parts and when
    // two or more part headers were found without a choice.
    if (!columns.address_parts.empty()) columns.address.reset();
  }
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    for (std::size_t j = i + 1; j < kKinds.size(); ++j) {
      const auto column = columns.*kKinds[i].column;
      // Absent columns never clash. --zipcode-column 2 with --name-column 2 gives
      // "--zipcode-column and --name-column name the same column 2".
      if (column && column == columns.*kKinds[j].column) {
        result.error = std::string(kKinds[i].option) + " and " + std::string(kKinds[j].option) +
                       " name the same column " + std::to_string(*column + 1);
        return result;
      }
    }
  }
  const ColumnKind& zipcode = kind_of(kZipcodeColumn);
  const ColumnKind& address = kind_of(kAddressColumn);
  const ColumnKind& name = kind_of(kNameColumn);
  const bool has_address = columns.address || !columns.address_parts.empty();
  // A check needs a code and something to compare it with: an address, its parts, or an office
  // name.
  if (direction == SearchType::kCheck && (!columns.zipcode || (!has_address && !columns.name))) {
    result.error = "--check needs a postal code column (" + kind_names(zipcode) + ") and an address or office name column (" +
                   kind_names(address) + "; " + kind_names(name) + "): name them in the header or choose them with " +
                   std::string(zipcode.option) + " and " + std::string(address.option) + " or " + std::string(name.option);
    return result;
  }
  if ((direction == SearchType::kSplit || direction == SearchType::kNormalize) && !has_address) {
    result.error = std::string(direction == SearchType::kSplit ? "--split" : "--normalize") +
                   " needs an address column: name one in the header (" + kind_names(address) +
                   ", or its parts 都道府県, 市区町村, 町名, 番地, 建物) or choose it with " + std::string(address.option) +
                   " or --address-columns";
    return result;
  }
  if (direction == SearchType::kToZipcode && !has_address && !columns.name) {
    result.error = "--to-zipcode needs an address or office name column: name one in the header (" +
                   kind_names(address) + "; " + kind_names(name) + ") or choose it with " +
                   std::string(address.option) + " or " + std::string(name.option);
    return result;
  }
  if (direction == SearchType::kToAddress && !columns.zipcode) {
    result.error = "--to-address needs a postal code column: name one in the header (" + kind_names(zipcode) +
                   ") or choose it with " + std::string(zipcode.option);
    return result;
  }
  result.columns = columns;
  return result;
}

// With an empty header, all_of returns true, so it counts as the list's own form.
bool is_address_list_header(const std::vector<std::string>& header) {
  const std::array<std::string_view, 4> known = {kRowColumn, kZipcodeColumn, kAddressColumn, kNameColumn};
  return std::all_of(header.begin(), header.end(),
                     [&](const std::string& name) { return std::find(known.begin(), known.end(), name) != known.end(); });
}

// Empty parts are skipped so no double spaces appear: {"東京都", "", "千代田区"} becomes "東京都 千代田区".
std::string join_address_parts(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += part;
  }
  return joined;
}

AddressList list_of(const UserTable& table, const TableColumns& columns) {
  std::vector<std::pair<std::string, TextColumn>> list_columns;
  for (const ColumnKind& kind : kKinds) {
    const auto column = columns.*kind.column;
    // Only the address kind is built from parts; when parts are set, the single address column is
    // not read.
    const bool joined = kind.list_name == kAddressColumn && !columns.address_parts.empty();
    if (!column && !joined) continue;
    std::vector<std::string> values;
    values.reserve(table.rows.size());
    std::vector<std::string> parts;
    for (const auto& row : table.rows) {
      if (!joined) {
        values.push_back(row[*column]);
        continue;
      }
      parts.clear();
      for (const std::size_t part : columns.address_parts) parts.push_back(row[part]);
      values.push_back(join_address_parts(parts));
    }
    list_columns.emplace_back(std::string(kind.list_name), make_column(std::move(values)));
  }
  // Kinds that have neither a column nor parts are left out of the list.
  return AddressList::from_columns(numbered_rows(table.rows.size()), std::move(list_columns));
}

UserTable filled_table(UserTable table, const TableColumns& columns, const AddressList& result, SearchType direction) {
  // Added headers follow the headers' language: one Han or kana header is enough to make them
  // Japanese.
  const bool japanese = table.header && std::any_of(table.header->begin(), table.header->end(),
                                                    [](const std::string& h) { return is_japanese(h); });
  std::vector<std::string_view> filled;
  // Only these two directions write list columns back; for the other directions only
  // with_added_columns writes anything.
  if (direction == SearchType::kToZipcode) filled = {kZipcodeColumn};
  if (direction == SearchType::kToAddress) filled = {kAddressColumn, kNameColumn};
  for (const std::string_view list_name : filled) {
    // A column the search left all empty is not in result.
    const std::vector<std::string> values =
        result.has(list_name) ? result.column(list_name) : std::vector<std::string>(table.rows.size());
    const ColumnKind& kind = kind_of(list_name);
    std::optional<std::size_t> column = columns.*kind.column;
    if (!column) {
      const bool any_text = std::any_of(values.begin(), values.end(), [](const std::string& v) { return !v.empty(); });
      // An empty office name column is never added, but a new zipcode column is added even when
      // every code is empty.
      if (list_name == kNameColumn && !any_text) continue;  // no office among the codes
      column = table.width();
      if (table.header) table.header->emplace_back(japanese ? kind.japanese_header : kind.list_name);
      for (auto& row : table.rows) row.emplace_back();
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) table.rows[r][*column] = values[r];
  }
  // The result's extra columns follow, after the filled ones.
  return with_added_columns(std::move(table), result);
}

}  // namespace tavoru::app
