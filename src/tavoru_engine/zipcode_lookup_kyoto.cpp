// Address → postal code: Kyoto-city addresses, matched from their end against
// the street-description town names of the ward.
#include "tavoru_engine/address_util.h"
#include "tavoru_engine/regex.h"
#include "tavoru_engine/utf8.h"
#include "tavoru_engine/zipcode_searcher.h"

using tavoru::engine::Regex;
using Rows = ZipcodeSearcher::Rows;

// The ward prefix is cut off, aza is removed from the rest, and two town-area forms are made: one
// keeping the chome, one dropping it. Both are looked up among the ward's rows. endswith_00 is
// returned when the address names no Kyoto-city ward or neither form matches; a "***" from the
// lookup is passed through unchanged.
std::string ZipcodeSearcher::_get_zipcode_if_kyoto_city_address_matches(std::string_view address,
                                                                       const std::string& endswith_00) {
  static const Regex ward("^(京都府京都市|京都市).+区");
  tavoru::engine::Match m;
  if (!ward.search(address, &m)) return endswith_00;
  // Group 0 is the whole prefix, city plus ward, so its byte size marks where the town area
  // starts.
  const std::string_view p = m.group(0);
  const std::string t = tavoru::engine::remove_aza(address.substr(p.size()));
  const std::string a = _remove_number_from_kyoto_city_address(t, true);
  const std::string b = _remove_number_from_kyoto_city_address(t, false);
  // Written with or without the prefecture, the same ward.
  const std::string pref_city = p.starts_with("京都市") ? "京都府" + std::string(p) : std::string(p);
  const auto span = _zipcode_data->rows_with_PrefCity(pref_city);
  const Rows K(span.begin(), span.end());
  // The chome-keeping form is tried first without logging; only the fallback with the chome
  // dropped may log, so a failed address writes at most one log block.
  std::string z = _get_zipcode_from_kyoto_townareas(K, a, false);
  if (z.empty()) z = _get_zipcode_from_kyoto_townareas(K, b, true);
  return z.empty() ? endswith_00 : z;
}

// Rows match when their town name is a suffix of the given town area. Among several suffix
// matches, only those of greatest length in UTF-8 characters stay: for …松本町, 松本町 beats 本町. A
// unique longest row gives its code; ties are logged and give "***". An empty return means no
// decision.
std::string ZipcodeSearcher::_get_zipcode_from_kyoto_townareas(const Rows& K, std::string_view townarea, bool log) {
  Rows X;
  for (const std::uint32_t id : K) {
    const std::string_view name = _row(id).TownArea_N;
    // Empty names are skipped because every string ends with the empty string and would match.
    if (!name.empty() && townarea.ends_with(name)) X.push_back(id);
  }
  if (X.size() > 1) {
    std::size_t longest = 0;
    for (const std::uint32_t id : X) longest = std::max(longest, tavoru::engine::utf8::length(_row(id).TownArea_N));
    Rows Y;
    for (const std::uint32_t id : X) {
      if (tavoru::engine::utf8::length(_row(id).TownArea_N) == longest) Y.push_back(id);
    }
    if (Y.size() == 1) return _zipcode_of(Y.front());
    _log_when_multiple_rows(Y);
    return "***";
  }
  if (X.size() == 1) return _zipcode_of(X.front());
  // The town written without its street (松本町165番地): the rows whose name
  // ends with it decide, rather than the ward's catch-all code.
  if (!townarea.empty()) {
    Rows Y;
    for (const std::uint32_t id : K) {
      if (_row(id).TownArea_N.ends_with(townarea)) Y.push_back(id);
    }
    if (!Y.empty()) {
      if (_all_same_zipcode(Y)) return _zipcode_of(Y.front());
      _log_when_multiple_rows(Y);
      return "***";
    }
  }
  // Only the second attempt logs: the ward's rows without a town name are written as the codes
  // that apply to the address.
  if (log) {
    Rows E;
    for (const std::uint32_t id : K) {
      if (_row(id).TownArea_N.empty()) E.push_back(id);
    }
    _log_for_address_without_townarea(E);
  }
  return {};
}

// The shape is chosen by whether the text has a number before 条, a chome (丁目) or a 筋目. The text is
// kept up to the first digit after those markers. Example without markers: 松本町165番地 gives 松本町.
// With leave_chome, 六角町2丁目5 gives 六角町2丁目; without it, 六角町.
std::string ZipcodeSearcher::_remove_number_from_kyoto_city_address(std::string_view townarea, bool leave_chome) {
  static const Regex jyo_first("^\\D*?\\d+条");
  static const Regex chome_any("\\d+丁目");
  static const Regex sujime_any("\\d+筋目");
  static const Regex jyo_chome_kept("^((\\D*?\\d+条)+\\D*?\\d+丁目\\D*?)\\d.*$");
  static const Regex jyo_chome_dropped("^((\\D*?\\d+条)+\\D*?)\\d+丁目\\D*?\\d.*$");
  static const Regex jyo_sujime("^((\\D*?\\d+条)+\\D*?\\d+筋目\\D*?)\\d.*$");
  static const Regex chome_sujime("^(\\D*?\\d+丁目\\D*?\\d+筋目\\D*?)\\d.*$");
  static const Regex jyo_only("^((\\D*?\\d+条)+\\D*?)\\d.*$");
  static const Regex chome_kept("^(\\D*?\\d+丁目\\D*?)\\d.*$");
  static const Regex chome_dropped("^(\\D*?)\\d+丁目\\D*?\\d.*$");
  static const Regex sujime_only("^(\\D*?\\d+筋目\\D*?)\\d.*$");
  static const Regex otherwise("^(\\D+?)\\d.*$");

  // This is true only when the first run of digits is directly followed by 条.
  const bool jyo = jyo_first.search(townarea);
  const bool chome = chome_any.search(townarea);
  const bool sujime = sujime_any.search(townarea);
  const Regex* pattern = &otherwise;
  // Combinations are tested before single markers, so a text with both 条 and 丁目 never falls into
  // jyo_only or chome_kept.
  if (jyo && chome) {
    pattern = leave_chome ? &jyo_chome_kept : &jyo_chome_dropped;
  } else if (jyo && sujime) {
    pattern = &jyo_sujime;
  } else if (chome && sujime) {
    pattern = &chome_sujime;
  } else if (jyo) {
    pattern = &jyo_only;
  } else if (chome) {
    pattern = leave_chome ? &chome_kept : &chome_dropped;
  } else if (sujime) {
    pattern = &sujime_only;
  }
  tavoru::engine::Match m;
  // When no pattern matches, the text is returned unchanged. This happens when no digit follows
  // the kept part, or, for otherwise, when the text begins with a digit.
  if (!pattern->search(townarea, &m)) return std::string(townarea);
  return std::string(m.group(1));
}
