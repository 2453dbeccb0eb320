/*
 * Implements the address list as a value whose `row` numbers and text columns sit behind shared
 * pointers to constant vectors, so copies share storage and changes build new lists. from_columns
 * is where column lengths, duplicate names and the reserved "row" name are checked; with_column
 * and with_rows rebuild through it, so a column of the wrong length throws there. The free
 * functions derive lists from a list (missing data columns added as empty, empty ones dropped, one
 * cell changed) and pick rows for the list view (position_of_row, page_start, display_rows).
 */
#include "app/list/address_list.h"

#include <algorithm>
#include <stdexcept>

namespace tavoru::app {

namespace {

const std::vector<std::string> kNoTexts;
// rows() returns this when `row` is absent, so callers get a reference that outlives the call.
const std::vector<std::uint32_t> kNoRows;

}  // namespace

TextColumn make_column(std::vector<std::string> values) {
  return std::make_shared<const std::vector<std::string>>(std::move(values));
}

RowColumn make_rows(std::vector<std::uint32_t> values) {
  return std::make_shared<const std::vector<std::uint32_t>>(std::move(values));
}

RowColumn numbered_rows(std::size_t count) {
  std::vector<std::uint32_t> rows(count);
  for (std::size_t i = 0; i < count; ++i) rows[i] = static_cast<std::uint32_t>(i + 1);
  return make_rows(std::move(rows));
}

AddressList AddressList::from_columns(RowColumn rows, std::vector<std::pair<std::string, TextColumn>> columns) {
  AddressList list;
  list.rows_ = std::move(rows);
  // With `row` present its length binds every column; without it the size_t maximum marks the
  // length as not yet known. Example: 4 row numbers and a column of 3 texts throw.
  std::size_t expected = list.rows_ ? list.rows_->size() : static_cast<std::size_t>(-1);
  for (auto& [name, values] : columns) {
    if (!values) throw std::invalid_argument("column \"" + name + "\" has no values");
    if (name == kRowColumn) throw std::invalid_argument("\"row\" is not a text column");
    if (list.has(name)) throw std::invalid_argument("column \"" + name + "\" appears twice");
    // No `row`: the first column sets the length the later ones must match.
    if (expected == static_cast<std::size_t>(-1)) expected = values->size();
    if (values->size() != expected) throw std::invalid_argument("column \"" + name + "\" differs in length");
    list.columns_.emplace_back(std::move(name), std::move(values));
  }
  return list;
}

std::size_t AddressList::row_count() const {
  if (rows_) return rows_->size();
  // Without `row` the first column's length stands for all, since from_columns kept them equal.
  return columns_.empty() ? 0 : columns_.front().second->size();
}

const std::vector<std::uint32_t>& AddressList::rows() const { return rows_ ? *rows_ : kNoRows; }

bool AddressList::has(std::string_view name) const {
  return std::any_of(columns_.begin(), columns_.end(), [&](const auto& c) { return c.first == name; });
}

const std::vector<std::string>& AddressList::column(std::string_view name) const {
  for (const auto& [n, values] : columns_) {
    if (n == name) return *values;
  }
  throw std::out_of_range("no column \"" + std::string(name) + "\"");
}

TextColumn AddressList::shared_column(std::string_view name) const {
  for (const auto& [n, values] : columns_) {
    if (n == name) return values;
  }
  return nullptr;
}

std::vector<std::string> AddressList::column_names() const {
  std::vector<std::string> names;
  if (rows_) names.emplace_back(kRowColumn);
  for (const auto& c : columns_) names.push_back(c.first);
  return names;
}

// A replaced column keeps its position. Either way the list is rebuilt through from_columns, so a
// new column of another length, or one named "row", throws.
AddressList AddressList::with_column(std::string name, TextColumn values) const {
  AddressList copy = *this;
  for (auto& c : copy.columns_) {
    if (c.first == name) {
      c.second = std::move(values);
      return from_columns(copy.rows_, std::move(copy.columns_));
    }
  }
  copy.columns_.emplace_back(std::move(name), std::move(values));
  return from_columns(copy.rows_, std::move(copy.columns_));
}

// Removing a column cannot leave lengths unequal, so the copy is returned without rechecking.
AddressList AddressList::without_column(std::string_view name) const {
  AddressList copy = *this;
  if (name == kRowColumn) {
    copy.rows_.reset();
  } else {
    std::erase_if(copy.columns_, [&](const auto& c) { return c.first == name; });
  }
  return copy;
}

AddressList AddressList::with_rows(RowColumn rows) const {
  return from_columns(std::move(rows), columns_);
}

const std::vector<std::string>& get_headers() {
  static const std::vector<std::string> headers{std::string(kZipcodeColumn), std::string(kAddressColumn),
                                                std::string(kNameColumn)};
  return headers;
}

std::vector<std::string> item_headers(app::ItemType item_type) {
  switch (item_type) {
    case app::ItemType::kAll:
      return get_headers();
    case app::ItemType::kAddressAndName:
      return {std::string(kAddressColumn), std::string(kNameColumn)};
    default:
      return {std::string(app::header(item_type))};
  }
}

AddressList add_empty_columns(const AddressList& list) {
  AddressList result = list;
  // One empty column is made on first need and shared by every missing header. Example: a list
  // holding only `address` gets `zipcode` and then `name` appended after it, both pointing to the
  // same vector.
  TextColumn empty;
  for (const auto& header : get_headers()) {
    if (result.has(header)) continue;
    if (!empty) empty = make_column(std::vector<std::string>(list.row_count()));
    result = result.with_column(header, empty);
  }
  return result;
}

// Only the three data columns can be kept; any other text column, such as a check's verdict, is
// left out.
AddressList drop_empty_columns(const AddressList& list) {
  std::vector<std::pair<std::string, TextColumn>> kept;
  for (const auto& header : get_headers()) {
    const TextColumn values = list.shared_column(header);
    if (values && std::any_of(values->begin(), values->end(), [](const std::string& s) { return !s.empty(); })) {
      kept.emplace_back(header, values);
    }
  }
  return AddressList::from_columns(list.shared_rows(), std::move(kept));
}

std::vector<std::string_view> added_columns(SearchType type) {
  switch (type) {
    case SearchType::kCheck:
      return {kVerdictColumn, kFittingCodeColumn, kCheckNoteColumn};
    case SearchType::kSplit:
      return {kPrefectureColumn, kMunicipalityColumn, kTownAreaColumn, kNumberColumn, kBuildingColumn};
    case SearchType::kNormalize:
      return {kNormalizedColumn};
    case SearchType::kToZipcode:
    case SearchType::kToAddress:
      break;
  }
  return {};
}

bool has_zipcodes(const AddressList& list) { return list.has(kZipcodeColumn); }
bool has_addresses(const AddressList& list) { return list.has(kAddressColumn); }
bool has_office_names(const AddressList& list) { return list.has(kNameColumn); }

std::size_t position_of_row(const AddressList& list, long long row) {
  const auto& rows = list.rows();
  // Without row numbers, row n is position n - 1, held to the row count; row 1 or less gives 0.
  // Example: row 5 on 3 rows gives min(3, 4) = 3.
  if (rows.empty()) return row > 1 ? std::min(list.row_count(), static_cast<std::size_t>(row - 1)) : 0;
  // Rows are numbered consecutively from 1 but may start elsewhere after a
  // filtered read; the first row whose number reaches row is the one.
  return static_cast<std::size_t>(
      std::find_if(rows.begin(), rows.end(), [&](std::uint32_t r) { return static_cast<long long>(r) >= row; }) -
      rows.begin());
}

// Keeps the last page full. Example: total 100, page 30, first 90 gives min(90, 70) = 70; with
// total 20 it gives 0.
std::size_t page_start(std::size_t first, std::size_t total, std::size_t page) {
  return std::min(first, total > page ? total - page : 0);
}

std::vector<DisplayRow> display_rows(const AddressList& list, std::size_t first, std::size_t count,
                                     const std::vector<std::size_t>* on_view) {
  // With on_view, first and count index into on_view, whose entries are the list positions
  // actually shown.
  const std::size_t total = on_view ? on_view->size() : list.row_count();
  if (first >= total) return {};
  const std::size_t last = std::min(total, first + count);
  // Filling the missing data columns lets every row read zipcode, address and name without checks;
  // the verdict column is read only when present.
  const AddressList full = add_empty_columns(list);
  const auto& zipcodes = full.column(kZipcodeColumn);
  const auto& addresses = full.column(kAddressColumn);
  const auto& names = full.column(kNameColumn);
  const auto& rows = list.rows();
  const std::vector<std::string>* verdicts = list.has(kVerdictColumn) ? &list.column(kVerdictColumn) : nullptr;
  std::vector<DisplayRow> out;
  out.reserve(last - first);
  for (std::size_t n = first; n < last; ++n) {
    const std::size_t i = on_view ? (*on_view)[n] : n;
    out.push_back({rows.empty() ? std::string() : std::to_string(rows[i]), zipcodes[i], addresses[i], names[i],
                   verdicts ? (*verdicts)[i] : std::string()});
  }
  return out;
}

AddressList with_cell(const AddressList& list, std::size_t position, std::string_view column, std::string text) {
  // The column is added as empty texts first so that a cell can be set in a column the list lacks.
  const AddressList full = list.has(column) ? list : list.with_column(std::string(column), make_column(std::vector<std::string>(list.row_count())));
  // The whole column is copied before one cell changes, since shared columns are constant; at()
  // throws std::out_of_range for a position past the end.
  std::vector<std::string> values = full.column(column);
  values.at(position) = std::move(text);
  return full.with_column(std::string(column), make_column(std::move(values)));
}

}  // namespace tavoru::app
