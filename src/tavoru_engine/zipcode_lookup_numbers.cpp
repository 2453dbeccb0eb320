// Address → postal code: telling the rows of one town area apart by chome,
// lot-number ranges, open-ended lot numbers, 大字 and koaza.
#include "tavoru_engine/number_text.h"
#include "tavoru_engine/regex.h"
#include "tavoru_engine/unicode.h"
#include "tavoru_engine/utf8.h"
#include "tavoru_engine/zipcode_searcher.h"

using tavoru::engine::AddressRow;
using Rows = ZipcodeSearcher::Rows;

namespace {

using tavoru::engine::utf8::contains;

// The lot number of a remainder: its first number once every chome is removed.
std::optional<std::string> lot_number(std::string_view k) {
  // For example, 2丁目15番地 leaves 15番地, so the lot number comes from 15 and not from the chome 2.
  static const tavoru::engine::Regex chome("\\d+丁目");
  return tavoru::engine::first_number(chome.replace_all(k, ""));
}

bool starts_with_digit(std::string_view text) {
  if (text.empty()) return false;
  std::size_t i = 0;
  return tavoru::engine::unicode::is_decimal_digit(tavoru::engine::utf8::next(text, i));
}

bool ends_with_digit(std::string_view text) { return tavoru::engine::unicode::is_decimal_digit(tavoru::engine::utf8::last(text)); }

}  // namespace

// Only rows whose koaza mentions 丁目 take part. The result is empty, meaning not decided here, in
// three cases: there are no such rows, k holds no chome, or the chome appears only inside longer
// koaza. "---" is returned when chome rows exist but none mentions this chome.
std::string ZipcodeSearcher::_get_zipcode_by_chome(const Rows& M, std::string_view k) const {
  static const tavoru::engine::Regex leading_chome("^(\\d+丁目)");
  Rows X;
  for (const std::uint32_t id : M) {
    if (contains(_row(id).Koaza_N, "丁目")) X.push_back(id);
  }
  if (X.empty()) return {};
  tavoru::engine::Match m;
  std::string c;
  // A chome at the very start of k is taken as written. Otherwise the first group of the remover's
  // chome pattern is used, with 丁目 appended.
  if (leading_chome.search(k, &m)) {
    c = std::string(m.group(1));
  } else if (_number_remover._re_chome.search(k, &m)) {
    c = std::string(m.group(1)) + "丁目";
  } else {
    return {};
  }
  // An id is returned only when exactly one row's koaza equals the text; a second equal row yields
  // nullopt.
  auto single = [&](std::string_view koaza) -> std::optional<std::uint32_t> {
    std::optional<std::uint32_t> found;
    for (const std::uint32_t id : X) {
      if (_row(id).Koaza_N != koaza) continue;
      if (found) return std::nullopt;
      found = id;
    }
    return found;
  };
  if (const auto id = single(c)) return _zipcode_of(*id);
  // Failing an exact chome row, a single row whose koaza is just 丁目 answers.
  if (const auto id = single("丁目")) return _zipcode_of(*id);
  // The chome is listed only together with further numbers: the lot-number steps decide.
  for (const std::uint32_t id : X) {
    if (contains(_row(id).Koaza_N, c)) return {};
  }
  return "---";
}

// Candidates are rows whose koaza holds a N～M range and no 号, 組 or 区. The first row in table order
// whose range includes k's lot number, ends inclusive, gives the code. Example: koaza 10～20番地 and
// k 3丁目15 give lot number 15, and 10 ≤ 15 ≤ 20 matches. "---" means no decision.
std::string ZipcodeSearcher::_get_zipcode_by_house_number_range(const Rows& M, std::string_view k) const {
  static const tavoru::engine::Regex range("(\\d+)～(\\d+)");
  static const tavoru::engine::Regex sub_number("-\\d+");
  Rows X;
  for (const std::uint32_t id : M) {
    const std::string_view koaza = _row(id).Koaza_N;
    if (range.search(koaza) && !contains(koaza, "号") && !contains(koaza, "組") && !contains(koaza, "区")) {
      X.push_back(id);
    }
  }
  if (X.empty()) return "---";
  const auto n = lot_number(k);
  if (!n) return "---";
  tavoru::engine::Match m;
  for (const std::uint32_t id : X) {
    // Sub-numbers (the 3 of 1-3) do not bound a range.
    const std::string t = sub_number.replace_all(_row(id).Koaza_N, "");
    // Every range in one koaza is tried, each search resuming at the end of the last match, as in
    // 1～5、20～30.
    for (std::size_t pos = 0; range.search(t, &m, pos); pos = m.end()) {
      if (tavoru::engine::compare_numbers(m.group(1), *n) <= 0 && tavoru::engine::compare_numbers(*n, m.group(2)) <= 0) {
        return _zipcode_of(id);
      }
    }
  }
  return "---";
}

// Candidates are open-ended koaza. The first row in table order whose first number is at or below
// k's lot number wins. Example: 100番地以降 with k 150 matches because 100 ≤ 150.
std::string ZipcodeSearcher::_get_zipcode_by_greater_house_number(const Rows& M, std::string_view k) const {
  Rows X;
  for (const std::uint32_t id : M) {
    const std::string_view koaza = _row(id).Koaza_N;
    // The published data writes both 以降 and 以上 for "from this number on".
    if (contains(koaza, "以降") || contains(koaza, "以上") || koaza.ends_with("～")) X.push_back(id);
  }
  if (X.empty()) return "---";
  const auto n = lot_number(k);
  if (!n) return "---";
  for (const std::uint32_t id : X) {
    const auto f = tavoru::engine::first_number(_row(id).Koaza_N);
    if (f && tavoru::engine::compare_numbers(*f, *n) <= 0) return _zipcode_of(id);
  }
  return "---";
}

// This applies only when the address itself contains 大字. It compares the raw Koaza column, not
// Koaza_N, with 大字.
std::string ZipcodeSearcher::_get_zipcode_by_oaza(const Rows& M, std::string_view address) {
  if (!contains(address, "大字")) return "---";
  Rows X;
  for (const std::uint32_t id : M) {
    // Several matching rows still give one code when they all share it.
    if (_row(id).Koaza == "大字") X.push_back(id);
  }
  if (X.size() > 1) {
    if (_all_same_zipcode(X)) return _zipcode_of(X.front());
    _log_when_multiple_rows(X);
    return "***";
  }
  if (X.size() == 1) return _zipcode_of(X.front());
  return "---";
}

// Rows whose koaza is a prefix of k are matched. If that fails and k contains の, the match is
// retried without it: 木の下 becomes 木下. When neither try matches, the rows without a koaza decide.
std::string ZipcodeSearcher::_get_zipcode_by_koaza(const Rows& M, std::string_view k, std::string_view address) {
  auto get_zipcode = [&](std::string_view name) -> std::string {
    Rows X;
    for (const std::uint32_t id : M) {
      const std::string_view koaza = _row(id).Koaza_N;
      if (koaza.empty() || !name.starts_with(koaza)) continue;
      // Koaza 立原3 is no prefix of 立原39: a number must end where the koaza does.
      if (ends_with_digit(koaza) && starts_with_digit(name.substr(koaza.size()))) continue;
      X.push_back(id);
    }
    if (X.size() > 1) {
      // Several prefix matches are narrowed to the koaza exactly equal to k with its house numbers
      // removed, chome dropped.
      const std::string w = _remove_number_from_address(name, false);
      Rows Y;
      for (const std::uint32_t id : X) {
        if (_row(id).Koaza_N == w) Y.push_back(id);
      }
      if (Y.size() > 1) {
        if (_all_same_zipcode(Y)) return _zipcode_of(Y.front());
        _log_when_multiple_rows(M);
        return "***";
      }
      if (Y.size() == 1) return _zipcode_of(Y.front());
      return _get_zipcode_without_koaza(M, address);
    }
    if (X.size() == 1) return _zipcode_of(X.front());
    return {};
  };
  std::string r = get_zipcode(k);
  if (r.empty() && contains(k, "の")) {
    std::string without_no(k);
    tavoru::engine::utf8::replace_all(without_no, "の", "");
    r = get_zipcode(without_no);
  }
  if (r.empty()) return _get_zipcode_without_koaza(M, address);
  return r;
}

// If exactly one row has no koaza, its code is returned. Several such rows, or none (then all of
// M), give one code only when every code is the same; otherwise they are logged and "***" is
// returned.
std::string ZipcodeSearcher::_get_zipcode_without_koaza(const Rows& M, std::string_view address) {
  (void)address;
  Rows E;
  for (const std::uint32_t id : M) {
    if (_row(id).Koaza_N.empty()) E.push_back(id);
  }
  if (E.empty() || E.size() > 1) {
    const Rows& decide = E.empty() ? M : E;
    if (_all_same_zipcode(decide)) return _zipcode_of(decide.front());
    _log_when_multiple_rows(M);
    return "***";
  }
  return _zipcode_of(E.front());
}
