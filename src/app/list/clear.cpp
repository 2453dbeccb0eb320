/*
 * Builds a new list with one item's column removed, or an empty list for kAll, then reports the
 * outcome through the status callback and the log. The input list is taken by const reference and
 * returned as it is when nothing is removed.
 */
#include "app/list/clear.h"

#include <string>

namespace tavoru::app {

AddressList clear_list_data(const AddressList& list, app::ItemType item_type, const tavoru::engine::Logger& logger,
                            const tavoru::engine::StatusCallback& display_status) {
  AddressList result;
  std::string removed;
  if (item_type == app::ItemType::kAll) {
    // kAll on a list with no rows leaves removed empty, so it reports that there is nothing to
    // delete.
    if (list.row_count() > 0) removed = "すべてのデータ";
  } else if (const std::string_view header = app::header(item_type); !header.empty() && list.has(header)) {
    result = list.without_column(header);
    if (result.text_columns().empty()) result = AddressList();
    removed = app::name(item_type);
  }
  if (removed.empty()) {
    tavoru::engine::show_status(display_status, "削除するデータがありません。");
    return list;
  }
  const std::string message = "住所リストから " + removed + " を削除しました。";
  tavoru::engine::show_status(display_status, message);
  tavoru::engine::log_info(logger, message);
  return result;
}

}  // namespace tavoru::app
