#include "app/list/mailing_address.h"

#include "tavoru_engine/text/utf8.h"

namespace tavoru::app {

namespace {

constexpr std::string_view kOpen = "（";
constexpr std::string_view kClose = "）";
constexpr std::string_view kFloor = "階";
constexpr std::string_view kNoListing = "以下に掲載がない場合";
constexpr std::string_view kWholeArea = "一円";
constexpr std::string_view kNumberFollows = "の次に番地がくる場合";

bool remove_suffix(std::string& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.resize(text.size() - suffix.size());
  return true;
}

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// 一円 and の次に番地がくる場合 follow the municipality name, which the address
// then holds twice (東京都利島村利島村一円): the longest repeated ending is
// written once. False when the text ends in no repeated part.
bool drop_repeated_ending(std::string& text) {
  for (std::size_t half = text.size() / 2; half > 0; --half) {
    const std::string_view tail = std::string_view(text).substr(text.size() - half);
    const std::string_view before = std::string_view(text).substr(0, text.size() - half);
    if (!is_continuation_byte(tail.front()) && before.ends_with(tail)) {
      text.resize(text.size() - half);
      return true;
    }
  }
  return false;
}

// The trailing bracketed part that starts at the matching opening bracket, or npos.
std::size_t trailing_group_start(std::string_view text) {
  if (!text.ends_with(kClose)) return std::string_view::npos;
  int depth = 0;
  for (std::size_t at = text.size(); at > 0;) {
    const std::size_t end = at;
    tavoru::engine::utf8::previous(text, at);
    const std::string_view cp = text.substr(at, end - at);
    if (cp == kClose) ++depth;
    if (cp == kOpen && --depth == 0) return at;
  }
  return std::string_view::npos;
}

// "１２階" → "12階"; empty when the group is not a floor.
std::string floor_of(std::string_view group) {
  if (!group.ends_with(kFloor) || group.size() == kFloor.size()) return {};
  std::string floor;
  const std::string_view digits = group.substr(0, group.size() - kFloor.size());
  for (std::size_t i = 0; i < digits.size();) {
    const char32_t cp = tavoru::engine::utf8::next(digits, i);
    if (cp < U'０' || cp > U'９') return {};
    floor.push_back(static_cast<char>('0' + (cp - U'０')));
  }
  return floor + std::string(kFloor);
}

}  // namespace

std::string mailing_address(std::string_view published) {
  std::string text(published);
  std::string floor;
  for (std::size_t start = trailing_group_start(text); start != std::string::npos && start > 0;
       start = trailing_group_start(text)) {
    const std::string_view group =
        std::string_view(text).substr(start + kOpen.size(), text.size() - start - kOpen.size() - kClose.size());
    if (floor.empty()) floor = floor_of(group);  // the last group is the floor, if any
    text.resize(start);
  }
  if (remove_suffix(text, kNoListing)) return text;
  if (remove_suffix(text, kNumberFollows)) {
    drop_repeated_ending(text);  // a name that is not the municipality's stays (西海市大島町)
    return text;
  }
  // 一円 is also a place name (滋賀県犬上郡多賀町一円): a remark only after the repeated municipality.
  if (std::string whole = text; remove_suffix(whole, kWholeArea) && drop_repeated_ending(whole)) return whole;
  return text + floor;
}

AddressList with_mailing_addresses(const AddressList& list) {
  if (!list.has(kAddressColumn)) return list;
  std::vector<std::string> addresses = list.column(kAddressColumn);
  for (std::size_t r = 0; r < addresses.size(); ++r) {
    const bool office = list.has(kNameColumn) && !list.column(kNameColumn)[r].empty();
    if (!office) addresses[r] = mailing_address(addresses[r]);
  }
  return list.with_column(std::string(kAddressColumn), make_column(std::move(addresses)));
}

}  // namespace tavoru::app
