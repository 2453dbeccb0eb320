#pragma once
// The one form a reading is compared in: the data's town readings and the kana an
// address writes for a town's kanji (三津ふとう, ミツフトウ, ゆき延) meet in it.
#include <string>
#include <string_view>

namespace tavoru::engine {

// Hiragana or katakana, with the prolonged sound mark (ー).
bool is_kana(char32_t cp);
// Whether text (UTF-8, or code points) holds a kana.
bool holds_kana(std::string_view text);
bool holds_kana(std::u32string_view text);

// One kana in the compared form (see reading_form).
char32_t reading_character(char32_t cp);

// Kana in the compared form: hiragana as katakana, small kana as large (ょ and ヨ, ヶ and
// ケ: the data writes small kana, people write either), ヅ as ズ and ヂ as ジ (people spell
// them by sound); every other character as is.
std::string reading_form(std::string_view kana);

// A town's published reading (full- or half-width katakana) in the compared form, its
// bracketed part (the reading of the remark, （１−１９チョウメ）) left out; empty when
// nothing is left.
std::string town_reading(std::string_view published);

// A reading in the compared form packed one byte per character, its place in the katakana
// block (the index keeps a reading per town: a third of the bytes); empty when it holds
// anything else (the digit of キタ１ジョウ), which no kana written for kanji is compared with.
std::string packed_reading(std::string_view form);
void put_unpacked_reading(std::string_view packed, std::u32string& out);  // appended to out

}  // namespace tavoru::engine
