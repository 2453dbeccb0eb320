#pragma once
// Copying columns of the address list to the clipboard as tab-separated text.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/list/address_list.h"
#include "app/list/clipboard.h"
#include "app/enums.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

// Takes the columns item_type names and starts the copy task on a new
// thread, which it returns: the caller joins it (before the clipboard goes).
// When none of the named columns is present, shows and logs "コピーするデータがありません。",
// starts nothing and returns a thread that is not joinable.
std::thread copy_data_to_clipboard(const AddressList& list, app::ItemType item_type,
                                   std::shared_ptr<app::Clipboard> clipboard, const tavoru::engine::Logger& logger,
                                   const tavoru::engine::StatusCallback& display_status);

// The columns of a copy, in order, a missing one as empty texts (the list's
// columns stay aligned in the spreadsheet it is pasted into); an empty vector
// when none of them is present.
std::vector<TextColumn> columns_to_copy(const AddressList& list, const std::vector<std::string>& headers);

// Shows "クリップボードに {item} をコピーしています..." and starts the copy task.
std::thread start_copy(std::vector<TextColumn> columns, app::ItemType item_type, tavoru::engine::Clock::time_point start,
                       std::shared_ptr<app::Clipboard> clipboard, const tavoru::engine::Logger& logger,
                       const tavoru::engine::StatusCallback& display_status);

// The copy task: builds the text, writes it to the clipboard, reports. Never throws.
void copy_task(const std::vector<TextColumn>& columns, app::ItemType item_type,
                               tavoru::engine::Clock::time_point start, app::Clipboard& clipboard,
                               const tavoru::engine::Logger& logger, const tavoru::engine::StatusCallback& display_status);

}  // namespace tavoru::app
