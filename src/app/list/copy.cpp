/*
 * Copies list columns to the clipboard in two stages. copy_data_to_clipboard picks the columns on
 * the calling thread and hands them to start_copy, which runs copy_task on a new std::thread to
 * format the text, write it and report. The start time taken before the columns are chosen is
 * carried through, so the logged duration covers the whole copy. The caller joins the returned
 * thread when it is joinable.
 */
#include "app/list/copy.h"

#include <algorithm>
#include <exception>
#include <new>

#include "app/list/clipboard_text.h"

namespace tavoru::app {

namespace {

std::string item_name(app::ItemType item_type) { return std::string(app::name(item_type)); }

}  // namespace

std::thread copy_data_to_clipboard(const AddressList& list, app::ItemType item_type,
                                   std::shared_ptr<app::Clipboard> clipboard, const tavoru::engine::Logger& logger,
                                   const tavoru::engine::StatusCallback& display_status) {
  const auto start = tavoru::engine::Clock::now();
  tavoru::engine::show_status(display_status, "住所リストのデータをコピーしています...");
  std::vector<TextColumn> columns = columns_to_copy(list, item_headers(item_type));
  if (columns.empty()) {
    tavoru::engine::show_status(display_status, "コピーするデータがありません。");
    tavoru::engine::log_info(logger, "コピーするデータがありません。");
    // A default-constructed std::thread is not joinable, which tells the caller there is nothing
    // to join.
    return {};
  }
  return start_copy(std::move(columns), item_type, start, std::move(clipboard), logger, display_status);
}

std::vector<TextColumn> columns_to_copy(const AddressList& list, const std::vector<std::string>& headers) {
  std::vector<TextColumn> columns;
  bool any_present = false;
  for (const auto& header : headers) {
    TextColumn column = list.shared_column(header);
    // A null TextColumn marks a missing header, which is replaced by row_count empty texts. For
    // example, take a three-row list holding only address, with headers zipcode, address and name.
    // The result is three empty texts, then the address column, then three empty texts.
    any_present = any_present || column;
    columns.push_back(column ? std::move(column) : make_column(std::vector<std::string>(list.row_count())));
  }
  if (!any_present) return {};
  return columns;
}

std::thread start_copy(std::vector<TextColumn> columns, app::ItemType item_type, tavoru::engine::Clock::time_point start,
                       std::shared_ptr<app::Clipboard> clipboard, const tavoru::engine::Logger& logger,
                       const tavoru::engine::StatusCallback& display_status) {
  tavoru::engine::show_status(display_status, "クリップボードに " + item_name(item_type) + " をコピーしています...");
  // The task owns its columns (shared, immutable) and keeps the clipboard alive.
  return std::thread([columns = std::move(columns), item_type, start, clipboard = std::move(clipboard), logger,
                      display_status] {
    // logger and display_status are captured by value, so the task does not depend on the caller's
    // objects after start_copy returns.
    copy_task(columns, item_type, start, *clipboard, logger, display_status);
  });
}

void copy_task(const std::vector<TextColumn>& columns, app::ItemType item_type,
                               tavoru::engine::Clock::time_point start, app::Clipboard& clipboard,
                               const tavoru::engine::Logger& logger, const tavoru::engine::StatusCallback& display_status) {
  auto kind = tavoru::engine::FailureKind::other;
  std::string detail;
  try {
    std::string error;
    if (clipboard.set_text(make_clipboard_text(columns), &error)) {
      // The row count comes from the first column, since every column has the list's length.
      const std::size_t rows = columns.empty() ? 0 : columns.front()->size();
      const std::string message =
          "クリップボードに " + tavoru::engine::with_thousands(rows) + " 件の " + item_name(item_type) + " をコピーしました。";
      tavoru::engine::show_status(display_status, message);
      tavoru::engine::log_finish(logger, message, start);
      return;
    }
    kind = tavoru::engine::FailureKind::clipboard;
    detail = error;
  } catch (const std::bad_alloc&) {
    kind = tavoru::engine::FailureKind::memory;
    detail = "not enough memory for the clipboard text";
  } catch (const std::exception& e) {
    kind = tavoru::engine::FailureKind::other;
    detail = e.what();
  }
  // Both failure paths end here: kind and detail hold whichever case was hit, and the failure is
  // logged before the status is shown.
  tavoru::engine::log_failure(logger, "クリップボードへのデータコピーに失敗しました。", kind, detail);
  tavoru::engine::show_status(display_status, item_name(item_type) + " データをコピーできませんでした。");
}

}  // namespace tavoru::app
