#pragma once
// Copying columns of the address list to the clipboard as tab-separated text.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/address_list.h"
#include "app/clipboard.h"
#include "app/enums.h"
#include "tavoru_engine/logging.h"

namespace tavoru::app {

// Takes the columns item_type names and starts the copy task on a new
// thread, which it returns: the caller joins it (before the clipboard goes).
// When a named column is missing, shows "コピーするデータがありません。", starts
// nothing and returns a thread that is not joinable.
std::thread copy_data_to_clipboard(const AddressList& list, app::ItemType item_type,
                                   std::shared_ptr<app::Clipboard> clipboard, const tavoru::Logger& logger,
                                   const tavoru::StatusCallback& display_status);

// The columns of a two- or three-column copy, in order, or an empty vector
// when any of them is missing.
std::vector<TextColumn> columns_to_copy(const AddressList& list, const std::vector<std::string>& headers);

// Shows "クリップボードに {item} をコピーしています..." and starts the copy task.
std::thread start_copy(std::vector<TextColumn> columns, app::ItemType item_type, tavoru::Clock::time_point start,
                       std::shared_ptr<app::Clipboard> clipboard, const tavoru::Logger& logger,
                       const tavoru::StatusCallback& display_status);

// The copy task: builds the text, writes it to the clipboard, reports. Never throws.
void copy_task(const std::vector<TextColumn>& columns, app::ItemType item_type, tavoru::Clock::time_point start,
               app::Clipboard& clipboard, const tavoru::Logger& logger, const tavoru::StatusCallback& display_status);

}  // namespace tavoru::app
