#pragma once
// PCRE2 patterns in UTF + UCP mode ("\d" any Unicode decimal digit, "\s" any
// Unicode white space), compiled once with JIT. A Regex is immutable after
// construction and may be shared between threads.
#include <cstddef>
#include <string>
#include <string_view>

struct pcre2_real_code_8;

namespace tavoru::engine {

class Match {
 public:
  static constexpr int kMaxGroups = 16;

  bool matched(int group) const { return group < count_ && begin_[group] != npos; }
  std::string_view group(int group) const {
    if (!matched(group)) return {};
    return subject_.substr(begin_[group], end_[group] - begin_[group]);
  }
  std::size_t begin(int group = 0) const { return begin_[group]; }
  std::size_t end(int group = 0) const { return end_[group]; }

 private:
  friend class Regex;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::string_view subject_;
  int count_ = 0;
  std::size_t begin_[kMaxGroups] = {};
  std::size_t end_[kMaxGroups] = {};
};

class Regex {
 public:
  // Throws std::invalid_argument for a malformed pattern (a programming error).
  explicit Regex(std::string_view pattern);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // Leftmost match at or after byte offset start.
  bool search(std::string_view subject, Match* match = nullptr, std::size_t start = 0) const;
  bool contains(std::string_view subject) const { return search(subject); }

  // Replaces every non-overlapping match, left to right. In the replacement,
  // \1 to \9 stand for captured groups (an unmatched group gives nothing).
  std::string replace_all(std::string_view subject, std::string_view replacement) const;

  // Number of non-overlapping matches.
  std::size_t count(std::string_view subject) const;

  const std::string& pattern() const { return pattern_; }

 private:
  bool match_at(std::string_view subject, std::size_t start, Match* match, bool checked) const;

  std::string pattern_;
  pcre2_real_code_8* code_ = nullptr;
};

}  // namespace tavoru::engine
