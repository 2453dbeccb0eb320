#pragma once
// Clearing one column, or the whole address list.
#include "app/list/address_list.h"
#include "app/enums.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

// kAll empties a list that has rows; kZipcode, kAddress, kName remove that column
// (a list left with `row` alone becomes the empty list). Shows and logs what
// was removed, or shows "削除するデータがありません。" and returns list unchanged.
AddressList clear_list_data(const AddressList& list, app::ItemType item_type, const tavoru::engine::Logger& logger,
                            const tavoru::engine::StatusCallback& display_status);

}  // namespace tavoru::app
