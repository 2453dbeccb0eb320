// Address → postal code: a municipality named otherwise than the records name
// it. Lists keep the names of before a merger (香取郡小見川町, part of 香取市
// since 2006) and of wards before a reorganisation (浜松市東区), and leave out
// a designated city's ward or its 市. Each is read as the municipalities it
// stands for now, and the town written after it is looked for in each of them.
#include <algorithm>

#include "tavoru_engine/address/address_lookup.h"
#include "tavoru_engine/address/address_lookup_context.h"
#include "tavoru_engine/text/house_number.h"
#include "tavoru_engine/text/normalize.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

// The town of a Kyoto row written with its street, after the street's last direction
// (万寿寺通柳馬場西入柏屋町 → 柏屋町); empty for any other row.
std::string_view kyoto_town_after_street(const AddressRow& r) {
  if (!r.city.starts_with("京都市")) return {};
  const std::string_view t = r.town_area_no_aza;
  std::size_t after = std::string_view::npos;
  for (const std::string_view direction : {"上る", "下る", "入"}) {
    const std::size_t at = t.rfind(direction);
    if (at != std::string_view::npos && (after == std::string_view::npos || at + direction.size() > after)) {
      after = at + direction.size();
    }
  }
  return after == std::string_view::npos ? std::string_view() : t.substr(after);
}

// The longest name that begins text and that names(prefix) knows, with its length in
// bytes; names(prefix) is tried for each prefix of up to max_bytes.
template <typename Names>
std::pair<const std::vector<std::string_view>*, std::size_t> longest_name(std::string_view text, std::size_t max_bytes,
                                                                          Names names) {
  std::pair<const std::vector<std::string_view>*, std::size_t> out{nullptr, 0};
  for (std::size_t end = 0; end < text.size();) {
    utf8::next(text, end);
    if (end > max_bytes) break;
    if (const auto* found = names(text.substr(0, end))) out = {found, end};
  }
  return out;
}

// Only the names in the prefecture the text is written with, when it is.
std::vector<std::string_view> in_prefecture(const std::vector<std::string_view>& names, std::string_view pref) {
  std::vector<std::string_view> out;
  for (const std::string_view name : names) {
    if (name.starts_with(pref)) out.push_back(name);
  }
  return out;
}

void add_rows(RowIds& to, const RowIds& rows) { to.insert(to.end(), rows.begin(), rows.end()); }

// Whether a reading that takes the old name as a town (before; empty where the reading drops
// the name) reads the text after it, found being its rows: only where nothing but numbers
// follow the old name, or each town found is longer. 朝日霞台 is no address of the town 朝日.
bool reads_rest(const AddressIndex& index, const RowIds& found, std::string_view before, bool only_numbers_follow) {
  return before.empty() || only_numbers_follow || std::all_of(found.begin(), found.end(), [&](std::uint32_t id) {
           return index[id].town_area_no_aza.size() > before.size();
         });
}

// Readings of an other name tried closest first: the first that finds rows answers, unless
// it leaves several codes and a later one finds one of them alone. 黒瀬町楢原東 as written
// is the listed 黒瀬町楢原 or 黒瀬楢原東; the former town's stem 黒瀬 before 楢原東 decides.
class ClosestAnswer {
 public:
  explicit ClosestAnswer(const AddressIndex& index) : index_(index) {}

  // Whether the answer is settled by found, the rows of the next reading.
  bool offer(RowIds found) {
    if (found.empty()) return false;
    if (rows_.empty()) {
      rows_ = std::move(found);
      return one_code(index_, rows_);
    }
    const bool narrows = one_code(index_, found) && std::any_of(rows_.begin(), rows_.end(), [&](std::uint32_t id) {
                           return index_[id].zipcode == index_[found.front()].zipcode;
                         });
    if (narrows) rows_ = std::move(found);
    return narrows;
  }
  RowIds& rows() { return rows_; }

 private:
  const AddressIndex& index_;
  RowIds rows_;
};

constexpr std::size_t kOneKanji = std::string_view("郡").size();  // bytes
constexpr std::size_t kLongestOtherName = 40;  // bytes: 郡 and a former town's name, a city without its ward

}  // namespace

AddressLookupResult AddressLookup::lookup_as_listed(std::string_view text) const {
  const ParsedAddress parsed = read_one(text, ReadDepth::for_steps);
  Lookup lookup(parsed, false);
  return run_steps(lookup);
}

RowIds AddressLookup::listed_town_answer(const Result& r) {
  // A town read by its spelling is no town the text names: among the several
  // municipalities an other name stands for, one of them would be a guess.
  if (r.outcome == Outcome::not_found || r.step == AddressStep::municipality_catch_all ||
      r.step == AddressStep::block_number_after_municipality || r.step == AddressStep::kyoto_ward_street ||
      r.step == AddressStep::one_character_slip || r.step == AddressStep::kana_written_in_kanji) {
    return {};
  }
  return r.rows();
}

std::optional<AddressLookup::OtherName> AddressLookup::former_municipality_name(std::string_view text) const {
  OtherName out;
  out.pref = text.substr(0, index_.pref_name_length(text));
  const std::string_view body = text.substr(out.pref.size());
  // A name of one character is no municipality's: 町 is what is left of 小郡町 with a county cut off.
  const auto [names, length] = longest_name(body, kLongestOtherName, [&](std::string_view name) {
    return utf8::length(name) > 1 ? index_.municipalities_of_former_name(name) : nullptr;
  });
  // A name a municipality still has is that municipality's, even where it does not list the town.
  if (names == nullptr || index_.full_municipality_names(body.substr(0, length)) != nullptr) return std::nullopt;
  out.name = body.substr(0, length);
  out.municipalities = in_prefecture(*names, out.pref);
  return out;
}

std::optional<AddressLookup::OtherName> AddressLookup::city_of_wards(std::string_view text) const {
  OtherName out;
  out.pref = text.substr(0, index_.pref_name_length(text));
  const std::string_view body = text.substr(out.pref.size());
  // The city as written, and as the records write it (横浜 → 横浜市).
  const auto [wards, length] =
      longest_name(body, kLongestOtherName, [&](std::string_view name) -> const std::vector<std::string_view>* {
        std::string as_listed(name);
        if (!name.ends_with("市")) as_listed += "市";
        for (const std::string_view key : {name, std::string_view(as_listed)}) {
          if (const auto* found = index_.wards_of_city(key)) {
            out.city = key;
            return found;
          }
        }
        return nullptr;
      });
  if (wards == nullptr) return std::nullopt;
  out.name = body.substr(0, length);
  out.municipalities = in_prefecture(*wards, out.pref);
  return out;
}

std::pair<std::string_view, std::size_t> AddressLookup::ward_written_after(const OtherName& city, std::string_view rest) {
  // 横浜鶴見区: a ward of the city written after it, the city without its 市.
  for (const std::string_view ward : city.municipalities) {
    const std::size_t city_at = ward.find(city.city);
    if (city_at == std::string_view::npos) continue;
    const std::string_view ward_name = ward.substr(city_at + city.city.size());
    if (rest.starts_with(ward_name)) return {ward, ward_name.size()};
  }
  return {};
}

std::optional<AddressLookupResult> AddressLookup::by_former_municipality(Lookup& lookup) const {
  if (!lookup.other_names) return std::nullopt;
  const std::string_view text = lookup.parsed.text;
  const std::optional<OtherName> other = former_municipality_name(text);
  if (!other) return std::nullopt;
  // The former town's name, without its county, is often a town of the new municipality now:
  // 小見川町 became 香取市小見川.
  std::string_view former = other->name;
  // A county's name has a character before its 郡 (郡上郡和良村).
  if (const std::size_t county = former.find("郡", kOneKanji); county != std::string_view::npos) {
    const std::string_view town = former.substr(county + std::string_view("郡").size());
    if (utf8::length(town) > 1) former = town;  // 小郡町 is a town, not the county 小
  }
  std::string_view former_stem = former;
  // 国分市姫城 is 霧島市国分姫城: a former city's towns keep its name without 市 as well.
  for (const std::string_view suffix : {"町", "村", "市"}) {
    if (former_stem.ends_with(suffix) && former_stem.size() > suffix.size()) former_stem.remove_suffix(suffix.size());
  }
  const std::string_view rest = text.substr(other->pref.size() + other->name.size());
  // Whether nothing but a number part follows the old name: unlike starts_with_digit, nothing
  // at all counts too (the old name alone is the address's town).
  const bool only_numbers_follow = rest.empty() || utf8::is_ascii_digit(rest.front());
  RowIds rows;
  // The former name kept as part of a town (富山市八尾町西町) is closer than the town alone (富山市西町),
  // over all of a prefecture's municipalities it may be: 白根市東町 is 新潟市南区白根東町, not the
  // 亀田東町 or 巻東町 of the city's other wards. A name two prefectures had (白鳥町) stays either.
  // A town read as written in one prefecture is closer than one read only as written differently
  // in another: 高島町高島1 is 高島市高島, not 長崎市高島町 with 町 left out.
  std::vector<std::string_view> prefectures;
  RowIds variants_only;
  for (const std::string_view municipality : other->municipalities) {
    const std::string_view pref = municipality.substr(0, index_.pref_name_length(municipality));
    if (std::find(prefectures.begin(), prefectures.end(), pref) != prefectures.end()) continue;
    prefectures.push_back(pref);
    ClosestAnswer answer(index_);
    bool as_written = false;
    for (const std::string_view before : {former, former_stem, std::string_view()}) {
      RowIds read;
      for (const std::string_view name : other->municipalities) {
        if (!name.starts_with(pref)) continue;
        const Result r = lookup_as_listed(std::string(name) + std::string(before) + std::string(rest));
        const RowIds found = listed_town_answer(r);
        if (found.empty() || !reads_rest(index_, found, before, only_numbers_follow)) continue;
        as_written |= r.step != AddressStep::town_written_differently;
        add_rows(read, found);
      }
      if (answer.offer(std::move(read))) break;
    }
    add_rows(as_written ? rows : variants_only, answer.rows());
  }
  if (rows.empty()) rows = std::move(variants_only);
  if (rows.empty()) return std::nullopt;
  return former_name_read(in_table_order(std::move(rows)));
}

AddressLookupResult AddressLookup::former_name_read(const RowIds& rows) const {
  Result result = decide(rows, AddressStep::former_municipality, rows);
  result.notes.insert(result.notes.begin(),
                      {NoteKind::former_municipality, result.row ? RowIds{*result.row} : RowIds{}});
  return result;
}

bool AddressLookup::took_over_name(std::string_view pref_city, std::string_view former) const {
  const std::vector<std::string_view>* names = index_.municipalities_of_former_name(former);
  return names != nullptr && std::find(names->begin(), names->end(), pref_city) != names->end();
}

std::optional<AddressLookup::FormerArea> AddressLookup::former_area_written(std::string_view pref_city,
                                                                            std::string_view rest) const {
  const auto took_over = [&](std::string_view former) { return took_over_name(pref_city, former); };
  FormerArea out;
  // 山中町下谷町: the merged municipality's own name.
  const auto [names, length] = longest_name(rest, kLongestOtherName, [&](std::string_view name) {
    return utf8::length(name) > 1 && took_over(name) ? index_.municipalities_of_former_name(name) : nullptr;
  });
  if (names != nullptr) {
    out.name_bytes = length;
    out.name = rest.substr(0, length);
    if (const std::size_t county = out.name.find("郡", kOneKanji); county != std::string_view::npos) {
      out.name.remove_prefix(county + std::string_view("郡").size());
    }
    out.stem = out.name;
    for (const std::string_view kind : {"市", "町", "村"}) {
      if (!out.stem.ends_with(kind)) continue;
      if (utf8::length(out.stem) > 2) out.stem.remove_suffix(kind.size());
      else if (utf8::length(out.stem) == 2) out.short_stem = out.stem.substr(0, out.stem.size() - kind.size());
    }
  } else {
    // 水沢区東町: the merged city's area, named as a ward the municipality does not have.
    std::size_t end = 0;
    for (int characters = 0; characters < 5 && end < rest.size(); ++characters) {
      const std::size_t before = end;
      if (utf8::next(rest, end) != U'区') continue;
      const std::string_view stem = rest.substr(0, before);
      if (utf8::length(stem) < 2) return std::nullopt;
      for (const std::string_view kind : {"市", "町", "村"}) {
        if (!took_over(std::string(stem) + std::string(kind))) continue;
        out.name_bytes = end;
        out.stem = stem;
        break;
      }
      break;
    }
    if (out.name_bytes == 0) return std::nullopt;
  }
  return out;
}

bool AddressLookup::numeral_begins_name(std::string_view text) {
  // The reader has written a numeral of the text as digits: 一条通 is 1条通 by now.
  std::size_t at = 0;
  while (at < text.size() && utf8::is_ascii_digit(text[at])) ++at;
  if (at == 0 || at == text.size()) return false;
  if (begins_with_numbered_name(text)) return true;
  const std::string_view after = text.substr(at);
  for (const std::string_view number : {"-", "丁", "番", "号", "地割", "線"}) {
    if (after.starts_with(number)) return false;
  }
  return !lot_letter_bytes(text, at);
}

std::optional<AddressLookupResult> AddressLookup::former_area_decides(Lookup& lookup, const Result& several) const {
  if (!lookup.other_names) return std::nullopt;
  const TownAreaCandidates& c = candidates(*lookup.town);
  if (c.municipality.empty()) return std::nullopt;
  // Most several codes are of towns the text begins with as written (rows told apart by
  // numbers): only one read as written differently can be the merged town's.
  const RowIds rows = several.rows();
  if (std::all_of(rows.begin(), rows.end(), [&](std::uint32_t id) {
        return std::string_view(c.town_area).starts_with(index_[id].town_area_no_aza);
      })) {
    return std::nullopt;
  }
  const std::optional<FormerArea> area = former_area_written(index_[c.municipality.front()].pref_city, c.town_area);
  if (!area) return std::nullopt;
  // Only where a candidate is the area's stem and the name written after the old name, up
  // to the number part (黒瀬 + 楢原東): no other reading can narrow the candidates.
  const std::string_view town = std::string_view(c.town_area).substr(area->name_bytes);
  std::size_t name_end = 0;
  while (name_end < town.size() && !ends_name(town, name_end)) utf8::next(town, name_end);
  const std::string stem_and_town = std::string(area->stem) + std::string(town.substr(0, name_end));
  if (std::none_of(rows.begin(), rows.end(), [&](std::uint32_t id) { return index_[id].town_area_no_aza == stem_and_town; })) {
    return std::nullopt;
  }
  std::optional<Result> former = by_former_area_in_municipality(lookup);
  if (!former || former->outcome != Outcome::found) return std::nullopt;
  const std::vector<std::string> codes = candidate_codes(index_, several);
  if (std::find(codes.begin(), codes.end(), former->code) == codes.end()) return std::nullopt;
  return former;
}

bool AddressLookup::former_area_follows(const RowIds& town, std::string_view town_text) const {
  const std::string_view name = index_[town.front()].town_area_no_aza;
  if (!town_text.starts_with(name)) return false;
  const std::string_view after = town_text.substr(name.size());
  std::size_t at = 0;
  if (after.empty()) return false;
  const char32_t kind = utf8::next(after, at);
  if (kind != U'区' && kind != U'市' && kind != U'町' && kind != U'村') return false;
  return at < after.size() && (!utf8::is_ascii_digit(after[at]) || numeral_begins_name(after.substr(at)));
}

std::optional<AddressLookupResult> AddressLookup::by_former_area_in_municipality(Lookup& lookup) const {
  if (!lookup.other_names) return std::nullopt;
  const TownAreaCandidates& found = candidates(*lookup.town);
  if (found.municipality.empty()) return std::nullopt;
  const std::string_view municipality = index_[found.municipality.front()].pref_city;
  const std::string_view rest = found.town_area;
  const std::optional<FormerArea> area = former_area_written(municipality, rest);
  if (!area) return std::nullopt;
  const std::string_view town = rest.substr(area->name_bytes);
  // As only_numbers_follow of by_former_municipality, where a numeral the reader wrote as
  // digits may begin the area's town (中村区1条通 for 中村一条通): that is a name, no number part.
  const bool only_numbers_follow =
      town.empty() || (utf8::is_ascii_digit(town.front()) && !numeral_begins_name(town));
  // The area's towns are listed under the old name, under its stem, or under a name of the
  // area the old name begins (山中温泉下谷町 for 山中町下谷町): a listed town that begins with
  // the stem and ends in a name the text goes on with tells that name.
  std::vector<std::string_view> area_names;
  for (const std::uint32_t id : found.municipality) {
    const std::string_view listed = index_[id].town_area_no_aza;
    if (!listed.starts_with(area->stem)) continue;
    for (std::size_t cut = area->stem.size(); cut < listed.size();) {
      utf8::next(listed, cut);
      const std::string_view end_name = listed.substr(cut);
      if (end_name.empty()) break;
      // A name of one character only before the number part (加世田村原 for 加世田区原28).
      const bool fits = town.starts_with(end_name) &&
                        (utf8::length(end_name) > 1 ||
                         (town.size() > end_name.size() && utf8::is_ascii_digit(town[end_name.size()])));
      const std::string_view before = listed.substr(0, cut);
      if (!fits || before == area->name || before == area->stem) continue;
      if (std::find(area_names.begin(), area_names.end(), before) == area_names.end()) area_names.push_back(before);
    }
  }
  // An area's name begins several listed towns (山中温泉旭町, 山中温泉泉町 …); one town that only
  // ends in the name written is another town (穂高北穂高 is no area 穂高北 of 穂高町穂高).
  std::erase_if(area_names, [&](std::string_view before) {
    std::vector<std::string_view> towns;
    for (const std::uint32_t id : found.municipality) {
      const std::string_view listed = index_[id].town_area_no_aza;
      if (listed.size() > before.size() && listed.starts_with(before) &&
          std::find(towns.begin(), towns.end(), listed) == towns.end()) {
        towns.push_back(listed);
      }
    }
    return towns.size() < 2;
  });
  // The closest first: the old name kept, its stem, the area's names, the first character
  // of a two-character name (上 of 上村), the town as written.
  std::vector<std::vector<std::string_view>> tried;
  if (!area->name.empty()) tried.push_back({area->name});
  if (area->stem != area->name) tried.push_back({area->stem});
  if (!area_names.empty()) tried.push_back(std::move(area_names));
  if (!area->short_stem.empty()) tried.push_back({});  // read by by_short_stem
  tried.push_back({std::string_view()});
  // Two orders, on purpose. ClosestAnswer picks among the readings this step answers, in the
  // order tried: by the form of the old name each keeps. A slip of a town the old name begins,
  // the name kept (大西町別宮 for 大西町別府), is none of them: the spelling step answers it,
  // with its own step and note, and this step stands aside for it. What ranks a reading
  // against the slip is what the old name's form cannot tell: how much of the name written
  // after the old one its town spells. A reading is closer than the slip only where it keeps
  // the old name (not 別宮町) and spells as much (not 二ツ井町海道上 of 道上延坪).
  ClosestAnswer closest(index_);
  std::size_t slip_taken = 0;  // code points of the name written after the old one the slip spells
  // The code points of town that a row's name spells after before.
  const auto taken_after = [&](std::uint32_t id, std::string_view before) -> std::size_t {
    const std::string_view listed = index_[id].town_area_no_aza;
    if (!listed.starts_with(before)) return 0;
    std::size_t i = before.size(), taken = 0;
    for (std::size_t j = 0; i < listed.size() && j < town.size(); ++taken) {
      if (utf8::next(listed, i) != utf8::next(town, j)) break;
    }
    return taken;
  };
  for (const std::vector<std::string_view>& befores : tried) {
    const bool name_dropped = befores.empty() || befores.front().empty();
    if (name_dropped && slip_taken > 0) break;
    if (befores.empty()) {
      if (closest.rows().empty()) {
        if (auto r = by_short_stem(municipality, area->short_stem, town)) return r;
      }
      continue;
    }
    RowIds rows;
    for (const std::string_view before : befores) {
      const Result as_listed = lookup_as_listed(std::string(municipality) + std::string(before) + std::string(town));
      if (before == area->name && as_listed.step == AddressStep::one_character_slip) {
        // A slip's town spells the whole name written but for its slipped kanji.
        for (const std::uint32_t id : as_listed.rows()) {
          const std::string_view listed = index_[id].town_area_no_aza;
          if (!listed.starts_with(before)) continue;
          slip_taken = std::max(slip_taken, utf8::length(listed.substr(before.size())));
        }
      }
      const RowIds answer = listed_town_answer(as_listed);
      const bool as_close_as_slip = std::any_of(answer.begin(), answer.end(), [&](std::uint32_t id) {
        return taken_after(id, before) >= slip_taken;
      });
      if (reads_rest(index_, answer, before, only_numbers_follow) && as_close_as_slip) add_rows(rows, answer);
    }
    if (closest.offer(in_table_order(std::move(rows)))) break;
  }
  if (closest.rows().empty()) return std::nullopt;
  return former_name_read(closest.rows());
}

std::optional<AddressLookupResult> AddressLookup::by_short_stem(std::string_view municipality, std::string_view stem,
                                                                std::string_view town) const {
  // One character begins many towns: it is read only with the whole name written after it,
  // up to the number part, and only where that makes one listed town.
  std::size_t name_end = 0;
  while (name_end < town.size() && !ends_name(town, name_end)) utf8::next(town, name_end);
  if (name_end == 0) return std::nullopt;
  const std::string name = std::string(stem) + std::string(town.substr(0, name_end));
  const RowIds answer =
      listed_town_answer(lookup_as_listed(std::string(municipality) + std::string(stem) + std::string(town)));
  const bool whole_name = !answer.empty() && std::all_of(answer.begin(), answer.end(), [&](std::uint32_t id) {
    return index_[id].town_area_no_aza == name;
  });
  if (!whole_name) return std::nullopt;
  return former_name_read(in_table_order(answer));
}

std::optional<AddressLookupResult> AddressLookup::by_ward_left_out(Lookup& lookup) const {
  if (!lookup.other_names) return std::nullopt;
  const std::string_view text = lookup.parsed.text;
  const std::optional<OtherName> city = city_of_wards(text);
  if (!city) return std::nullopt;
  const std::string_view rest = text.substr(city->pref.size() + city->name.size());
  const std::vector<std::string_view>& in_pref = city->municipalities;
  if (const auto [ward, ward_name_bytes] = ward_written_after(*city, rest); !ward.empty()) {
    return lookup_as_listed(std::string(ward) + std::string(rest.substr(ward_name_bytes)));
  }
  // The town as written in each ward; then, where a ward no longer named so is written
  // (浜松市東区), the town after it.
  std::vector<std::string_view> towns{rest};
  std::size_t end = 0;
  for (int characters = 0; characters < 4 && end < rest.size(); ++characters) {
    if (utf8::next(rest, end) == U'区') {
      towns.push_back(rest.substr(end));
      break;
    }
  }
  for (const std::string_view town : towns) {
    RowIds rows;
    for (const std::string_view ward : in_pref) {
      add_rows(rows, listed_town_answer(lookup_as_listed(std::string(ward) + std::string(town))));
    }
    if (rows.empty()) continue;
    rows = in_table_order(std::move(rows));
    // A ward that lists the town as written is closer than one that lists it written
    // differently or a shorter town: 中区富士見町, not 鶴見区市場富士見町; 北区紫野門前町, not 中京区門前町.
    // A Kyoto row with its street (万寿寺通柳馬場西入柏屋町) lists the town after the street as
    // written too: 京都市柏屋町 is the 柏屋町 of 中京区 or of 下京区, "***".
    const std::string written = remove_aza(town);
    const auto written_bytes = [&](const AddressRow& r) -> std::size_t {
      const std::string_view t = r.town_area_no_aza;
      if (t == "*") return 0;
      if (written.starts_with(t)) return t.size();
      const std::string_view after_street = kyoto_town_after_street(r);
      return !after_street.empty() && written.starts_with(after_street) ? after_street.size() : 0;
    };
    std::size_t longest = 0;
    for (const std::uint32_t id : rows) longest = std::max(longest, written_bytes(index_[id]));
    if (longest > 0) {
      rows = select(rows, [&](const AddressRow& r) { return written_bytes(r) == longest; });
      // A ward's town as written is closer than another ward's copy of a town without its の,
      // which has no reading of its own: 静岡市日出町 is 葵区日出町, not 清水区日の出町.
      const auto listed_as_written = [&](const AddressRow& r) {
        return r.reading != 0 || !kyoto_town_after_street(r).empty();
      };
      if (std::any_of(rows.begin(), rows.end(), [&](std::uint32_t id) { return listed_as_written(index_[id]); })) {
        rows = select(rows, listed_as_written);
      }
    }
    return decide(rows, AddressStep::ward_left_out, rows);
  }
  return std::nullopt;
}

}  // namespace tavoru::engine
