#pragma once
// The one form a reading is compared in: the data's town readings and the kana an
// address writes for a town's kanji (三津ふとう, ミツフトウ, ゆき延) meet in it.
#include <string>
#include <string_view>

namespace tavoru::engine {

// Hiragana or katakana, with the prolonged sound mark (ー).
bool is_kana(char32_t cp);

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

}  // namespace tavoru::engine
