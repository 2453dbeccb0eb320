// Reads a workbook in one pass over each part: the archive members are
// inflated in pieces into expat, and only the cells' texts are kept, so a
// sheet of a million rows never exists as a whole XML tree.
#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "app/files/workbook.h"
#include "tavoru_engine/text/utf8.h"

namespace tavoru::app {

namespace {

constexpr std::string_view kZipMagic("PK\x03\x04", 4);
constexpr std::string_view kOleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
// The stream an Office file protected with a password keeps its workbook in,
// as its directory names it (UTF-16LE).
constexpr std::string_view kEncryptedStream("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
constexpr std::size_t kMaxRows = 1048576;  // what Excel can hold
// column_of refuses a reference whose letters name a column past this.
constexpr std::size_t kMaxColumns = 16384;

// A workbook that cannot be read: the message says which kind.
struct Damaged {
  // The text that read_workbook puts after "the workbook is damaged and cannot be read: ".
  std::string what;
};

// With the parser's '|' separator, expat passes a namespaced name as namespace, bar, local name;
// the part after the last bar is kept, and a name without a namespace stays whole.
std::string_view local_name(const char* name) {
  const std::string_view full(name);
  const std::size_t bar = full.rfind('|');
  return bar == std::string_view::npos ? full : full.substr(bar + 1);
}

// expat's attributes come as name, value pairs ending in a null; the value of the first whose
// local name matches is returned, or null.
const char* attribute(const char** attributes, std::string_view name) {
  for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
    if (local_name(attributes[i]) == name) return attributes[i + 1];
  }
  return nullptr;
}

// The handlers of one XML part. Element and attribute names come without
// their namespace, so a part written with prefixes (x:row) reads the same.
class XmlPart {
 public:
  virtual ~XmlPart() = default;
  virtual void start(std::string_view name, const char** attributes) = 0;
  virtual void end(std::string_view name) = 0;
  virtual void text(std::string_view) {}
};

struct ArchiveCloser {
  // The archive is opened read-only, so it is discarded rather than closed with changes written.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
struct ParserFree {
  void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};

class Archive {
 public:
  explicit Archive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source reads the bytes in place and does not free them, so they must outlive the
    // Archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
      archive_.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
      // When opening fails the source is still ours and is freed here; once open, the archive owns
      // it.
      if (!archive_) zip_source_free(source);
    }
    if (!archive_) {
      // error_ is set only when opening failed, which is also when ok() is false.
      error_ = zip_error_strerror(&error);
    }
    zip_error_fini(&error);
  }
  const std::string& error() const { return error_; }
  bool ok() const { return archive_ != nullptr; }

  bool has(const std::string& member) const {
    // Names match in any case, as they do in parse.
    return zip_name_locate(archive_.get(), member.c_str(), ZIP_FL_NOCASE) >= 0;
  }

  // Streams member through part; throws Damaged when it cannot.
  void parse(const std::string& member, XmlPart& part) const {
    const zip_int64_t index = zip_name_locate(archive_.get(), member.c_str(), ZIP_FL_NOCASE);
    if (index < 0) throw Damaged{"the part " + member + " is missing"};
    // The stream closes on every path, including when a Damaged is thrown below.
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file) throw Damaged{member + ": " + zip_strerror(archive_.get())};
    // The '|' separator is the one local_name splits on.
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS(nullptr, '|'));
    // The part is the parser's user data, so the captureless lambdas can forward each event to its
    // virtual handlers.
    XML_SetUserData(parser.get(), &part);
    XML_SetElementHandler(
        parser.get(),
        [](void* data, const char* name, const char** attributes) {
          static_cast<XmlPart*>(data)->start(local_name(name), attributes);
        },
        [](void* data, const char* name) { static_cast<XmlPart*>(data)->end(local_name(name)); });
    XML_SetCharacterDataHandler(parser.get(), [](void* data, const char* text, int length) {
      static_cast<XmlPart*>(data)->text(std::string_view(text, static_cast<std::size_t>(length)));
    });
    // Members are inflated 64 KiB at a time, so memory per part stays fixed however large the
    // sheet is; n always fits an int.
    std::array<char, 1 << 16> buffer;
    while (true) {
      const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
      if (n < 0) throw Damaged{member + ": " + zip_file_strerror(file.get())};
      // The call made after zip_fread returns 0 is marked final, so a document cut short is
      // reported as an XML error.
      if (XML_Parse(parser.get(), buffer.data(), static_cast<int>(n), n == 0) == XML_STATUS_ERROR) {
        throw Damaged{member + " line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                      XML_ErrorString(XML_GetErrorCode(parser.get()))};
      }
      if (n == 0) return;
    }
  }

 private:
  std::unique_ptr<zip_t, ArchiveCloser> archive_;
  std::string error_;
};

// The folder of a member, with its slash: "xl/" of "xl/workbook.xml".
std::string folder_of(const std::string& member) {
  const std::size_t slash = member.rfind('/');
  return slash == std::string::npos ? "" : member.substr(0, slash + 1);
}

// A relationship's target as a member name: relative to folder, or from the
// archive's root when it starts with a slash; "../" steps up.
std::string resolve(const std::string& folder, std::string target) {
  // Worked examples: "xl/" with "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml",
  // "/xl/styles.xml" gives "xl/styles.xml", and "xl/" with "../a.xml" gives "a.xml".
  std::string path = target.starts_with('/') ? target.substr(1) : folder + target;
  std::vector<std::string> parts;
  std::size_t begin = 0;
  // The <= keeps the last part after the final slash; empty parts from "//" and "." are dropped,
  // and a ".." at the root is ignored.
  while (begin <= path.size()) {
    const std::size_t slash = std::min(path.find('/', begin), path.size());
    const std::string part = path.substr(begin, slash - begin);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    begin = slash + 1;
  }
  std::string joined;
  for (const auto& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

// A part's relationships: id → target member, and type (its last word) → target.
class Relationships : public XmlPart {
 public:
  explicit Relationships(std::string folder) : folder_(std::move(folder)) {}
  void start(std::string_view name, const char** attributes) override {
    if (name != "Relationship") return;
    const char* id = attribute(attributes, "Id");
    const char* type = attribute(attributes, "Type");
    const char* target = attribute(attributes, "Target");
    const char* mode = attribute(attributes, "TargetMode");
    // An external target is a link, not a member of the archive, so it is skipped.
    if (target == nullptr || (mode != nullptr && std::string_view(mode) == "External")) return;
    const std::string member = resolve(folder_, target);
    // A repeated id replaces the earlier target, while emplace keeps the first target of each
    // type.
    if (id != nullptr) by_id[id] = member;
    if (type != nullptr) {
      const std::string_view t(type);
      // When the type has no slash, rfind gives npos, and npos + 1 is 0, so the whole type is
      // used.
      by_type.emplace(std::string(t.substr(t.rfind('/') + 1)), member);
    }
  }
  void end(std::string_view) override {}

  std::map<std::string, std::string> by_id;
  std::map<std::string, std::string> by_type;

 private:
  std::string folder_;
};

Relationships relationships_of(const Archive& archive, const std::string& member) {
  const std::string folder = folder_of(member);
  // "xl/workbook.xml" reads "xl/_rels/workbook.xml.rels"; the empty member reads "_rels/.rels",
  // the package's own. A missing file leaves both maps empty.
  const std::string rels = folder + "_rels/" + member.substr(folder.size()) + ".rels";
  Relationships relationships(folder);
  if (archive.has(rels)) archive.parse(rels, relationships);
  return relationships;
}

struct SheetEntry {
  std::string name;
  std::string relationship;
};

class WorkbookPart : public XmlPart {
 public:
  void start(std::string_view name, const char** attributes) override {
    if (name == "sheet") {
      const char* sheet_name = attribute(attributes, "name");
      // Matched by local name, so the namespaced r:id attribute is found.
      const char* id = attribute(attributes, "id");
      if (sheet_name == nullptr || id == nullptr) throw Damaged{"a sheet without a name or part"};
      sheets.push_back({sheet_name, id});
    } else if (name == "workbookPr") {
      const char* date1904 = attribute(attributes, "date1904");
      // Only "1" or "true" set the 1904 system; any other value leaves it off.
      uses_1904 = date1904 != nullptr && (std::string_view(date1904) == "1" || std::string_view(date1904) == "true");
    }
  }
  void end(std::string_view) override {}

  std::vector<SheetEntry> sheets;
  bool uses_1904 = false;
};

// Spreadsheets write characters XML cannot hold as _xHHHH_ (_x000D_ for CR).
std::string unescape_characters(std::string text) {
  // Without "_x" nothing can be escaped and the text is returned as is.
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned code = 0;
    // An escape needs exactly four hex digits and a closing underscore: "a_x000D_b" becomes a, CR,
    // b, while "_x00G1_" is copied byte by byte.
    if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_') {
      const auto [end, error] = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
      if (error == std::errc() && end == text.data() + i + 6) {
        tavoru::engine::utf8::append(out, static_cast<char32_t>(code));
        i += 7;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

// Collects the text of <t> elements of a string item, leaving out the
// phonetic guide (<rPh>: the furigana Japanese Excel stores beside a name).
class StringItemText {
 public:
  void start(std::string_view name) {
    // A counter, so a t nested in any depth of rPh is left out.
    if (name == "rPh") ++in_phonetic_;
    if (name == "t" && in_phonetic_ == 0) in_text_ = true;
  }
  void end(std::string_view name) {
    if (name == "rPh") --in_phonetic_;
    if (name == "t") in_text_ = false;
  }
  void text(std::string_view piece) {
    if (in_text_) text_.append(piece);
  }
  std::string take() {
    // Resets the collected text, so the next item starts empty.
    std::string out = unescape_characters(std::move(text_));
    text_.clear();
    return out;
  }

 private:
  int in_phonetic_ = 0;
  bool in_text_ = false;
  std::string text_;
};

class SharedStrings : public XmlPart {
 public:
  void start(std::string_view name, const char**) override { item_.start(name); }
  void end(std::string_view name) override {
    item_.end(name);
    // One string per si end, so a cell's shared-string index is its position in strings.
    if (name == "si") strings.push_back(item_.take());
  }
  void text(std::string_view piece) override { item_.text(piece); }

  std::vector<std::string> strings;

 private:
  StringItemText item_;
};

// The number formats Excel numbers itself that show a date or time (those of
// 27 to 36 and 50 to 58 are the Japanese era and 年月日 forms).
bool is_builtin_date_format(unsigned id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

struct DateForm {
  bool date = false;
  bool time = false;
};

// What a format code shows of a serial number, read from its letters outside
// quoted texts, escapes and [colour] sections: y, m, d (and the era letters
// g, e) show a date, h and s a time. "General" and the exponent of 0.00E+00
// are not date letters.
DateForm date_form_of_code(std::string_view code) {
  DateForm form;
  for (std::size_t i = 0; i < code.size(); ++i) {
    // Letters are lowercased, so "YYYY" and "yyyy" read alike.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    const char after = i + 1 < code.size() ? code[i + 1] : '\0';
    if (c == '"') {
      // Jumps to the closing quote, or to the end if there is none; the loop's increment steps
      // past it.
      i = std::min(code.find('"', i + 1), code.size());
    } else if (c == '\\' || c == '_' || c == '*') {
      // A backslash, _ or * takes the next character, so that character is never read as a letter.
      ++i;
    } else if (c == '[') {
      const std::size_t close = std::min(code.find(']', i), code.size());
      const char first = i + 1 < close ? static_cast<char>(std::tolower(static_cast<unsigned char>(code[i + 1]))) : '\0';
      if (first == 'h' || first == 'm' || first == 's') form.time = true;  // elapsed time: [h]:mm
      i = close;
    } else if (c == 'g' && code.substr(i, 7) == "General") {
      // With the loop's increment this skips all seven letters of "General".
      i += 6;
    } else if (c == 'e' && (after == '+' || after == '-')) {
      // The E of 0.00E+00 and the sign after it are skipped, so that format shows neither a date
      // nor a time.
      ++i;
    } else if (c == 'y' || c == 'm' || c == 'd' || c == 'g' || c == 'e') {
      form.date = true;  // m may be minutes; it shows a date or time either way
    } else if (c == 'h' || c == 's') {
      form.time = true;
    }
  }
  return form;
}

class Styles : public XmlPart {
 public:
  void start(std::string_view name, const char** attributes) override {
    if (name == "numFmt") {
      const char* id = attribute(attributes, "numFmtId");
      const char* code = attribute(attributes, "formatCode");
      // Custom codes are kept by id, so an xf pointing at one finds its code.
      if (id != nullptr && code != nullptr) custom_[static_cast<unsigned>(std::atoi(id))] = code;
    } else if (name == "cellXfs") {
      in_cell_formats_ = true;
    } else if (name == "xf" && in_cell_formats_) {
      const char* id = attribute(attributes, "numFmtId");
      // An xf without numFmtId counts as format 0, so each style index stays at its position in
      // formats_.
      formats_.push_back(id == nullptr ? 0u : static_cast<unsigned>(std::atoi(id)));
    }
  }
  void end(std::string_view name) override {
    if (name == "cellXfs") in_cell_formats_ = false;
  }

  // What style index shows of a number: nothing of a date for most.
  std::vector<DateForm> date_forms() const {
    // Entry i answers for a cell with s="i"; a custom code with an id takes precedence over the
    // built-in meaning of that id.
    std::vector<DateForm> forms;
    for (const unsigned id : formats_) {
      const auto found = custom_.find(id);
      DateForm form;
      if (found != custom_.end()) {
        form = date_form_of_code(found->second);
      } else if (is_builtin_date_format(id)) {
        // Of the built-in ids, 18 to 21, 32, 33 and 45 to 47 are taken as time only, and 22 as
        // date and time.
        const bool time_only = (id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47);
        form.date = !time_only;
        form.time = time_only || id == 22;
      }
      forms.push_back(form);
    }
    return forms;
  }

 private:
  std::map<unsigned, std::string> custom_;
  std::vector<unsigned> formats_;
  bool in_cell_formats_ = false;
};

std::string two_digits(unsigned value) {
  char text[8];
  // The value modulo 100, zero-padded: 5 gives "05".
  std::snprintf(text, sizeof text, "%02u", value % 100);
  return text;
}

// A serial day number as the text the cell shows: 2024-01-31, 12:30:00, or both.
std::string date_text(double serial, DateForm form, bool uses_1904) {
  using namespace std::chrono;
  const double days = std::floor(serial);
  // For serial 45322.5 in the 1900 system, days is 45322 and seconds 43200, which prints as
  // 2024-01-31 12:00:00.
  long seconds = std::lround((serial - days) * 86400.0);
  long day_count = static_cast<long>(days);
  // A fraction that rounds to a whole day carries into the next day, so 24:00:00 is never shown.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++day_count;
  }
  // Day 60 of the 1900 system is 29 February 1900, which never was.
  const sys_days epoch = uses_1904 ? sys_days(1904y / January / 1)
                                   : (day_count >= 60 ? sys_days(1899y / December / 30) : sys_days(1899y / December / 31));
  // From day 61 the epoch is 30 December 1899, so 61 gives 1900-03-01; before 60 it is 31
  // December, so 1 gives 1900-01-01.
  const year_month_day date(epoch + std::chrono::days(day_count));
  // A time-only form on day 0 shows just the time: serial 0.5 gives "12:00:00".
  const bool show_date = form.date || day_count != 0 || !form.time;
  const bool show_time = form.time || seconds != 0;
  std::string text;
  if (show_date) {
    text = std::to_string(static_cast<int>(date.year())) + "-" + two_digits(static_cast<unsigned>(date.month())) + "-" +
           two_digits(static_cast<unsigned>(date.day()));
  }
  if (show_time) {
    if (!text.empty()) text += " ";
    text += two_digits(static_cast<unsigned>(seconds / 3600)) + ":" + two_digits(static_cast<unsigned>(seconds / 60 % 60)) +
            ":" + two_digits(static_cast<unsigned>(seconds % 60));
  }
  return text;
}

// A stored number as people read it: 1000001 rather than 1.000001E6.
std::string number_text(std::string_view stored, double value) {
  // Whole numbers below 1e15 in size print as integers: 1000001.0 gives "1000001".
  if (std::abs(value) < 1e15 && value == std::floor(value)) {
    return std::to_string(static_cast<long long>(value));
  }
  char text[32];
  // Otherwise the shortest text that reads back as the same double, such as "0.1"; if that fails,
  // the stored text.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string(stored);
}

// "AB12" → column 27 (0-based); absent when it is not a cell reference.
std::optional<std::size_t> column_of(std::string_view reference) {
  std::size_t column = 0;
  std::size_t i = 0;
  // "AB12": A gives 1, then B gives 1 * 26 + 2 = 28, and 28 - 1 = 27; reading stops at the first
  // character that is not a capital letter.
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
    column = column * 26 + static_cast<std::size_t>(reference[i] - 'A' + 1);
    // Checked letter by letter, so a long run of letters is refused before the count can overflow.
    if (column > kMaxColumns) return std::nullopt;
  }
  if (i == 0) return std::nullopt;
  return column - 1;
}

class SheetPart : public XmlPart {
 public:
  SheetPart(Sheet& sheet, const std::vector<std::string>& strings, const std::vector<DateForm>& date_forms,
            bool uses_1904)
      : sheet_(sheet), strings_(strings), date_forms_(date_forms), uses_1904_(uses_1904) {}

  void start(std::string_view name, const char** attributes) override {
    if (name == "row") {
      const char* r = attribute(attributes, "r");
      // A row without r follows the previous one; row_ starts at the largest size_t, so the first
      // such row wraps to 0.
      row_ = r != nullptr ? static_cast<std::size_t>(std::strtoull(r, nullptr, 10)) - 1 : row_ + 1;
      if (row_ >= kMaxRows) throw Damaged{"a row number past the last row a sheet can have"};
      // Cells without r are counted afresh in each row.
      column_ = kNoColumn;
    } else if (name == "c") {
      const char* r = attribute(attributes, "r");
      if (r != nullptr) {
        const auto column = column_of(r);
        if (!column) throw Damaged{std::string("a cell reference that is not one: ") + r};
        column_ = *column;
      } else {
        // A cell without r follows the previous cell, and the first one in a row is column 0.
        column_ = column_ == kNoColumn ? 0 : column_ + 1;
      }
      const char* t = attribute(attributes, "t");
      // A cell without t is a number.
      type_ = t != nullptr ? t : "n";
      const char* s = attribute(attributes, "s");
      style_ = s != nullptr ? static_cast<std::size_t>(std::strtoull(s, nullptr, 10)) : 0;
      value_.clear();
      // The inline reader is reset for each cell, so no text carries over from a previous cell.
      inline_ = StringItemText();
    } else if (name == "v") {
      in_value_ = true;
    } else if (name == "is") {
      in_inline_ = true;
    }
    // Events inside is, including the is start itself, go to the inline reader.
    if (in_inline_) inline_.start(name);
  }

  void end(std::string_view name) override {
    if (in_inline_) inline_.end(name);
    if (name == "v") {
      in_value_ = false;
    } else if (name == "is") {
      in_inline_ = false;
    } else if (name == "c") {
      store();
    }
  }

  void text(std::string_view piece) override {
    if (in_value_) value_.append(piece);
    if (in_inline_) inline_.text(piece);
  }

 private:
  static constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

  void store() {
    CellKind kind = CellKind::kText;
    std::string text;
    if (type_ == "s") {
      const std::size_t index = static_cast<std::size_t>(std::strtoull(value_.c_str(), nullptr, 10));
      // An empty value or an index past the shared strings makes the whole workbook unreadable.
      if (value_.empty() || index >= strings_.size()) throw Damaged{"a cell names a shared string that is not there"};
      text = strings_[index];
    } else if (type_ == "inlineStr") {
      text = inline_.take();
    } else if (type_ == "b") {
      // A cell with a style but no value adds nothing.
      if (value_.empty()) return;
      text = value_ == "1" ? "TRUE" : "FALSE";
      kind = CellKind::kBoolean;
    } else if (type_ == "n") {
      if (value_.empty()) return;
      double number = 0;
      const auto [end, error] = std::from_chars(value_.data(), value_.data() + value_.size(), number);
      if (error != std::errc() || end != value_.data() + value_.size()) throw Damaged{"a number cell holds " + value_};
      const DateForm form = style_ < date_forms_.size() ? date_forms_[style_] : DateForm{};
      // Only a number that is at least 0 and under 2958466, in a date or time style, becomes date
      // text; it stays kind text.
      if ((form.date || form.time) && number >= 0 && number < 2958466) {
        text = date_text(number, form, uses_1904_);
      } else {
        text = number_text(value_, number);
        kind = CellKind::kNumber;
      }
    } else {
      text = unescape_characters(value_);  // str (a formula's text), e (an error such as #N/A), d (an ISO date)
    }
    // Empty texts are not stored, so each row ends at its last cell with a value.
    if (text.empty()) return;
    if (sheet_.cells.size() <= row_) {
      // cells and kinds grow together, so kinds always has as many rows as cells.
      sheet_.cells.resize(row_ + 1);
      sheet_.kinds.resize(row_ + 1);
    }
    auto& cells = sheet_.cells[row_];
    auto& kinds = sheet_.kinds[row_];
    if (cells.size() <= column_) cells.resize(column_ + 1);
    cells[column_] = std::move(text);
    if (kind != CellKind::kText) {
      // A kinds row is only as long as its last number or boolean cell; a cell past its end is
      // text.
      if (kinds.size() <= column_) kinds.resize(column_ + 1, CellKind::kText);
      kinds[column_] = kind;
    }
  }

  Sheet& sheet_;
  const std::vector<std::string>& strings_;
  const std::vector<DateForm>& date_forms_;
  bool uses_1904_;
  std::size_t row_ = static_cast<std::size_t>(-1);
  std::size_t column_ = kNoColumn;
  std::string type_;
  std::size_t style_ = 0;
  std::string value_;
  bool in_value_ = false;
  bool in_inline_ = false;
  StringItemText inline_;
};

// Leaves out the empty rows above the table.
void drop_leading_rows(Sheet& sheet) {
  // A row with no stored cell is empty; rows 0 to 2 empty gives first_row 3.
  const auto first = std::find_if(sheet.cells.begin(), sheet.cells.end(), [](const auto& row) { return !row.empty(); });
  const auto count = first - sheet.cells.begin();
  sheet.first_row = static_cast<std::size_t>(count);
  sheet.cells.erase(sheet.cells.begin(), first);
  // kinds has the same row count as cells, so erasing count of its rows stays in range.
  sheet.kinds.erase(sheet.kinds.begin(), sheet.kinds.begin() + count);
}

std::string office_file_error(std::string_view bytes) {
  // OLE bytes that contain the encrypted-package stream name get the password message; other OLE
  // bytes get the old-workbook message.
  if (bytes.find(kEncryptedStream) != std::string_view::npos) {
    return "the workbook is protected with a password and cannot be read: save it without the password, or as CSV";
  }
  return std::string(kOldWorkbookError);
}

Workbook read_archive(const Archive& archive) {
  // Order matters: the package relationships give the workbook part, whose relationships give
  // shared strings, styles and sheets, and both must be read before any sheet, since SheetPart
  // looks into them.
  Relationships package = relationships_of(archive, "");
  const auto main = package.by_type.find("officeDocument");
  // With no officeDocument relationship, the usual member name is tried.
  const std::string workbook_member = main != package.by_type.end() ? main->second : "xl/workbook.xml";
  WorkbookPart workbook_part;
  archive.parse(workbook_member, workbook_part);
  if (workbook_part.sheets.empty()) throw Damaged{"the workbook has no sheets"};
  const Relationships parts = relationships_of(archive, workbook_member);

  SharedStrings shared;
  if (const auto found = parts.by_type.find("sharedStrings"); found != parts.by_type.end()) {
    // A shared-strings relationship whose member is missing throws Damaged from parse; a missing
    // styles member is skipped.
    archive.parse(found->second, shared);
  }
  Styles styles;
  if (const auto found = parts.by_type.find("styles"); found != parts.by_type.end() && archive.has(found->second)) {
    archive.parse(found->second, styles);
  }
  const std::vector<DateForm> date_forms = styles.date_forms();

  Workbook workbook;
  for (const SheetEntry& entry : workbook_part.sheets) {
    const auto member = parts.by_id.find(entry.relationship);
    // Each listed sheet must resolve through the workbook's relationships by its id.
    if (member == parts.by_id.end()) throw Damaged{"the sheet " + entry.name + " has no part"};
    Sheet sheet;
    sheet.name = entry.name;
    // A chart sheet has no cells: it reads as an empty sheet.
    SheetPart part(sheet, shared.strings, date_forms, workbook_part.uses_1904);
    archive.parse(member->second, part);
    drop_leading_rows(sheet);
    workbook.sheets.push_back(std::move(sheet));
  }
  return workbook;
}

}  // namespace

FileFormat file_format(std::string_view bytes) {
  if (bytes.starts_with(kZipMagic)) return FileFormat::kWorkbook;
  if (bytes.starts_with(kOleMagic)) return FileFormat::kOleFile;
  return FileFormat::kText;
}

WorkbookRead read_workbook(std::string_view bytes) {
  WorkbookRead result;
  // OLE bytes are refused before any attempt to open them as a zip archive.
  if (file_format(bytes) == FileFormat::kOleFile) {
    result.error = office_file_error(bytes);
    return result;
  }
  const Archive archive(bytes);
  if (!archive.ok()) {
    result.error = "the workbook is damaged and cannot be read: " + archive.error();
    return result;
  }
  try {
    result.workbook = read_archive(archive);
  } catch (const Damaged& damaged) {
    result.error = "the workbook is damaged and cannot be read: " + damaged.what;
  }
  return result;
}

std::optional<std::size_t> find_sheet(const Workbook& workbook, std::string_view name, std::string& error) {
  // An empty name picks sheet 0, or nothing with error left untouched when there are no sheets.
  if (name.empty()) return workbook.sheets.empty() ? std::nullopt : std::optional<std::size_t>(0);
  for (std::size_t i = 0; i < workbook.sheets.size(); ++i) {
    // Names compare exactly, letter case included.
    if (workbook.sheets[i].name == name) return i;
  }
  std::string names;
  for (const Sheet& sheet : workbook.sheets) names += (names.empty() ? "" : ", ") + sheet.name;
  // The message lists every sheet's name, for example "(its sheets: Sheet1, Sheet2)".
  error = "the workbook has no sheet named \"" + std::string(name) + "\" (its sheets: " + names + ")";
  return std::nullopt;
}

}  // namespace tavoru::app
