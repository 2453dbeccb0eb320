#pragma once
// The old-to-new kanji map: old and variant kanji forms folded to the one form
// the tables and the user's text meet in.
#include <cstdint>
#include <utility>
#include <vector>

namespace tavoru::engine {

class KanjiMap {
 public:
  explicit KanjiMap(std::vector<std::pair<char32_t, char32_t>> pairs);

  // The new form of cp, or 0 when cp is not an old form.
  char32_t find(char32_t cp) const {
    return cp < kDenseLimit ? dense_[cp] : find_sparse(cp);
  }
  // The pairs in the order the map lists them.
  const std::vector<std::pair<char32_t, char32_t>>& pairs() const { return pairs_; }
  std::size_t size() const { return pairs_.size(); }

 private:
  static constexpr char32_t kDenseLimit = 0x10000;
  char32_t find_sparse(char32_t cp) const;

  std::vector<std::pair<char32_t, char32_t>> pairs_;
  // Direct lookup for the Basic Multilingual Plane, where every key lies: one
  // array read per character of every normalised text.
  std::vector<char16_t> dense_;
};

// The one map, built at first use. Immutable, so every thread may read it.
const KanjiMap& kanji_map();

}  // namespace tavoru::engine
