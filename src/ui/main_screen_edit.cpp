// MainScreen: the user's own corrections. A double-click on a cell opens a box
// holding its text; on a "***" postal code with candidates from the search, a
// menu of the candidates (code and address) comes first. A corrected cell is
// the user's answer: the row counts as found and leaves the unresolved rows.
#include <QCursor>
#include <QMenu>

#include "app/search/search_summary.h"
#include "my_dialogs/input_box.h"
#include "ui/main_screen.h"
#include "ui/search_panel.h"

namespace tavoru::ui {

namespace {

// The list columns of the view's columns 1..3 (column 0 is the row number).
constexpr std::string_view kViewColumns[] = {{}, app::kZipcodeColumn, app::kAddressColumn, app::kNameColumn};
constexpr std::string_view kColumnNames[] = {{}, "郵便番号", "住所", "事業所名"};

// The name the menus give a list column (郵便番号, 住所, 事業所名).
std::string column_name(std::string_view column) {
  for (std::size_t i = 1; i < std::size(kViewColumns); ++i) {
    if (kViewColumns[i] == column) return std::string(kColumnNames[i]);
  }
  return {};
}

// The row number the user sees for the row at position.
std::string row_number(const app::AddressList& list, std::size_t position) {
  const auto& rows = list.rows();
  return std::to_string(rows.empty() ? position + 1 : rows[position]);
}

}  // namespace

const app::RowExplanation* MainScreen::explanation(std::size_t position) const {
  const auto found = explanations_.find(position);
  return found == explanations_.end() ? nullptr : &found->second;
}

std::optional<std::size_t> MainScreen::position_on_line(int line) const {
  const std::size_t n = top_position_ + static_cast<std::size_t>(line);
  if (line < 0 || n >= rows_on_view()) return std::nullopt;
  return on_view_ ? (*on_view_)[n] : n;
}

void MainScreen::on_cell_double_click(int line, int column) {
  // Nothing changes the list during a search or while a paste builds a new one.
  if (column <= 0 || column > 3 || !controls().settings || list_task_running_) return;
  const std::optional<std::size_t> position = position_on_line(line);
  if (!position) return;
  const std::string_view list_column = kViewColumns[column];
  const app::RowExplanation* explained = explanation(*position);
  const bool several = address_list_.has(list_column) && address_list_.column(list_column)[*position] == "***";
  if (list_column == app::kZipcodeColumn && several && explained && !explained->candidates.empty()) {
    offer_candidates(*position, *explained);
    return;
  }
  ask_correction(*position, list_column);
}

void MainScreen::offer_candidates(std::size_t position, const app::RowExplanation& explanation) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("menu_candidates"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const bool hyphen = search_panel_->insert_hyphen();
  for (const app::RowCandidate& candidate : explanation.candidates) {
    const std::string code = app::written_code(candidate.code, hyphen);
    QAction* action = menu->addAction(QString::fromStdString(code + "　" + candidate.address));
    connect(action, &QAction::triggered, this, [this, position, code] {
      correct_cell(position, app::kZipcodeColumn, code);
    });
  }
  menu->addSeparator();
  QAction* by_hand = menu->addAction(QStringLiteral("郵便番号を入力..."));
  connect(by_hand, &QAction::triggered, this, [this, position] { ask_correction(position, app::kZipcodeColumn); });
  menu->popup(QCursor::pos());
}

void MainScreen::ask_correction(std::size_t position, std::string_view column) {
  const QString current =
      address_list_.has(column) ? QString::fromStdString(address_list_.column(column)[position]) : QString();
  (new dialogs::InputBox(
       QString::fromStdString(column_name(column) + " を修正してください。（行番号 " + row_number(address_list_, position) + "）"),
       [this, position, column](const QString& text) { correct_cell(position, column, text.toStdString()); },
       [this] { display_status(""); }, QStringLiteral("OK"), dialogs::SizeHint{}, dialogs::kDefaultBoxSize, current,
       {}, window()))
      ->show();
}

void MainScreen::correct_cell(std::size_t position, std::string_view column, const std::string& text) {
  if (searching() || position >= address_list_.row_count()) return;
  address_list_ = app::with_cell(address_list_, position, column, text);
  // The user's answer stands in place of the search's; the row counts as found.
  if (!app::is_unresolved(text)) explanations_.erase(position);
  const std::string message =
      "行番号 " + row_number(address_list_, position) + " の " + column_name(column) + " を修正しました。";
  tavoru::engine::log_info(logger_, message + "（" + text + "）");
  display_status(message);
  if (results_from_) results_untaken_ = true;
  refresh_rows_on_view();
  apply_controls();
}

}  // namespace tavoru::ui
