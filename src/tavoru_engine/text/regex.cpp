// Wraps PCRE2 compiled in UTF and UCP mode with JIT. search, replace_all and count all go through
// match_at, which copies group offsets from one match block per thread into a Match. A Match only
// views the subject, so its groups are valid while the subject lives.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "tavoru_engine/text/regex.h"

#include <pcre2.h>

#include <memory>
#include <stdexcept>

#include "tavoru_engine/text/utf8.h"

namespace tavoru::engine {

namespace {

struct MatchDataDeleter {
  void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

// One match block per thread, reused by every pattern: avoids an allocation per match.
pcre2_match_data* thread_match_data() {
  // thread_local because a Regex may be shared between threads; each thread gets its own block,
  // freed when the thread ends.
  thread_local std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
      pcre2_match_data_create(Match::kMaxGroups, nullptr));
  return data.get();
}

}  // namespace

Regex::Regex(std::string_view pattern) : pattern_(pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                        PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
  if (code_ == nullptr) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    throw std::invalid_argument("bad pattern \"" + pattern_ + "\" at " + std::to_string(offset) + ": " +
                                reinterpret_cast<const char*>(message));
  }
  pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // falls back to the interpreter when JIT is unavailable
}

Regex::~Regex() { pcre2_code_free(code_); }

bool Regex::match_at(std::string_view subject, std::size_t start, Match* match, bool checked) const {
  pcre2_match_data* data = thread_match_data();
  const int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start,
                             checked ? PCRE2_NO_UTF_CHECK : 0, data, nullptr);
  // A negative rc is either no match or a matching error; both read as no match.
  if (rc < 0) return false;
  if (match != nullptr) {
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
    const int groups = std::min<int>(static_cast<int>(pcre2_get_ovector_count(data)), Match::kMaxGroups);
    match->subject_ = subject;
    match->count_ = groups;
    for (int g = 0; g < groups; ++g) {
      // rc is one more than the highest group this match set, so groups at rc or above count as
      // unmatched.
      const bool set = g < rc && ov[2 * g] != PCRE2_UNSET;
      match->begin_[g] = set ? ov[2 * g] : Match::npos;
      match->end_[g] = set ? ov[2 * g + 1] : Match::npos;
    }
  }
  return true;
}

bool Regex::search(std::string_view subject, Match* match, std::size_t start) const {
  if (start > subject.size()) return false;
  return match_at(subject, start, match, false);
}

std::string Regex::replace_all(std::string_view subject, std::string_view replacement) const {
  Match m;
  if (!match_at(subject, 0, &m, false)) return std::string(subject);
  // Later matches skip PCRE2's UTF check only when the whole subject is known to be valid UTF-8.
  const bool valid = utf8::is_valid(subject);
  std::string out;
  out.reserve(subject.size() + 8);
  std::size_t pos = 0;
  while (true) {
    out.append(subject.substr(pos, m.begin() - pos));
    for (std::size_t r = 0; r < replacement.size(); ++r) {
      const char c = replacement[r];
      // A backslash and 1 to 9 inserts that group, empty when unmatched or beyond the match's
      // groups; any other backslash, \0 included, is copied as it is.
      if (c == '\\' && r + 1 < replacement.size() && replacement[r + 1] >= '1' && replacement[r + 1] <= '9') {
        out.append(m.group(replacement[r + 1] - '0'));
        ++r;
      } else {
        out.push_back(c);
      }
    }
    std::size_t next = m.end();
    // With "x*" and "-" on "ab", each empty match copies one character after the replacement,
    // giving "-a-b-".
    if (m.end() == m.begin()) {
      // An empty match: copy one character so the scan moves on.
      if (next >= subject.size()) {
        pos = next;
        break;
      }
      std::size_t i = next;
      utf8::next(subject, i);
      out.append(subject.substr(next, i - next));
      next = i;
    }
    pos = next;
    if (pos > subject.size() || !match_at(subject, pos, &m, valid)) break;
  }
  if (pos < subject.size()) out.append(subject.substr(pos));
  return out;
}

std::size_t Regex::count(std::string_view subject) const {
  std::size_t n = 0;
  std::size_t pos = 0;
  Match m;
  // pos may equal the size so an empty match at the end counts: "x*" on "ab" counts 3.
  while (pos <= subject.size() && match_at(subject, pos, &m, false)) {
    ++n;
    if (m.end() == m.begin()) {
      if (m.end() >= subject.size()) break;
      std::size_t i = m.end();
      utf8::next(subject, i);
      pos = i;
    } else {
      pos = m.end();
    }
  }
  return n;
}

}  // namespace tavoru::engine
