#pragma once
// Text with clickable web addresses, as the version screen shows it.
#include <QString>

#include <vector>

namespace tavoru::ui {

// The colour of every link span, RGB c0b0ff.
inline constexpr char kLinkColor[] = "c0b0ff";

struct TextSpan {
  QString text;
  bool is_link = false;
  bool operator==(const TextSpan&) const = default;
};

// Cuts text into plain spans and links. A link is "http://" or "https://"
// followed by at least one character, running to the end of its line; the
// leftmost one on a line wins. Line ends are taken as LF (CRLF is read as LF).
std::vector<TextSpan> split_links(const QString& text);

// One link span: label drawn in the link colour and underlined, pointing at target.
QString link_html(const QString& target, const QString& label);

// The spans as rich text: plain text literally with its line breaks and
// spaces, each link pointing at its own text.
QString spans_html(const std::vector<TextSpan>& spans);

}  // namespace tavoru::ui
