/*
 * Splits text into plain spans and links, and renders spans as rich text in which each link points
 * at its own escaped text.
 */
#include "ui/link_text.h"

#include <string>

#include "tavoru_engine/text/regex.h"

namespace tavoru::ui {

std::vector<TextSpan> split_links(const QString& text) {
  static const tavoru::engine::Regex link("(?m)(https?://.+?)$");
  QString unified = text;
  // Turning CRLF into LF makes a link end before the line break, so no carriage return ends up in
  // its text.
  unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const std::string utf8 = unified.toStdString();

  std::vector<TextSpan> spans;
  auto add_plain = [&](std::size_t begin, std::size_t end) {
    // Spans are cut at byte offsets into the UTF-8 copy, and empty gaps are skipped.
    if (end > begin) spans.push_back({QString::fromUtf8(utf8.data() + begin, static_cast<qsizetype>(end - begin)), false});
  };
  std::size_t position = 0;
  tavoru::engine::Match match;
  while (position < utf8.size() && link.search(utf8, &match, position)) {
    add_plain(position, match.begin(1));
    spans.push_back({QString::fromUtf8(match.group(1).data(), static_cast<qsizetype>(match.group(1).size())), true});
    position = match.end(1);
  }
  add_plain(position, utf8.size());
  return spans;
}

QString link_html(const QString& target, const QString& label) {
  return QStringLiteral("<a href=\"%1\" style=\"color:#%2; text-decoration:underline\">%3</a>")
      .arg(target.toHtmlEscaped(), QLatin1String(kLinkColor), label.toHtmlEscaped());
}

QString spans_html(const std::vector<TextSpan>& spans) {
  QString html;
  for (const TextSpan& span : spans) html += span.is_link ? link_html(span.text, span.text) : span.text.toHtmlEscaped();
  return html;
}

}  // namespace tavoru::ui
