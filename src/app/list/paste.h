#pragma once
// Pasting clipboard cells into the address list: reading the clipboard, the
// checks the main screen makes before a paste, and the paste itself.
#include <optional>
#include <string>
#include <vector>

#include "app/list/address_list.h"
#include "app/list/clipboard.h"
#include "app/list/clipboard_text.h"
#include "app/enums.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

// The clipboard's cells, or absent (with two ERROR log lines) when the
// clipboard cannot be read, holds no text, or its text cannot be parsed.
std::optional<PastedTable> read_pasted_table(app::Clipboard& clipboard, const tavoru::engine::Logger& logger);

// True when the list has no rows or as many rows as the pasted table.
bool is_same_number_of_rows(const AddressList& list, const PastedTable& pasted);

// The columns a paste by keyboard fills without asking: three or more
// columns are 郵便番号＋住所＋事業所名, two 住所＋事業所名, one whose every
// text is a postal code (1000001, 100-0001, 〒100-0001) 郵便番号. Absent when
// the user has to say (one column of addresses or office names).
std::optional<app::ItemType> evident_paste_item(const PastedTable& pasted);

// Whether the list already holds a column the paste of item_type would fill.
bool has_data_to_replace(const AddressList& list, app::ItemType item_type);

// The result columns of a search in direction that came from a column the
// paste of item_type replaces: codes found from the old addresses or office
// names do not belong beside new ones, nor addresses found from old codes
// beside new codes. Empty when the paste replaces no column results came from.
std::vector<std::string> results_from_replaced(const AddressList& list, app::ItemType item_type,
                                               app::SearchType direction);

// The list without the columns the paste of item_type will fill.
AddressList get_prepared_data(const AddressList& list, app::ItemType item_type);

// The new list: the pasted columns combined with list, all-empty columns
// dropped, `row` numbered when new, every postal code normalised. Shows and
// logs "住所リストに {rows} 件の {item} を貼り付けました。"; when the columns cannot
// be combined, shows "データの貼り付けを中断しました。" and returns list unchanged.
AddressList paste_columns(const AddressList& list, const PastedTable& pasted, app::ItemType item_type,
                                         bool insert_hyphen, const tavoru::engine::Logger& logger,
                                         const tavoru::engine::StatusCallback& display_status);

// Every postal code in one form: digits only (after NFKC), 1 to 7 digits
// zero-filled to 7 and written 123-4567 with insert_hyphen (1234567 without);
// other digit counts as the bare digits; no digit gives the empty text.
std::vector<std::string> normalize_zipcodes(const std::vector<std::string>& zipcodes, bool insert_hyphen);

}  // namespace tavoru::app
