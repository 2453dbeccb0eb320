/*
 * Wraps rich text in a div with 150% line height. Plain text is HTML-escaped first and its line
 * breaks become <br>.
 */
#include "my_dialogs/text_format.h"

namespace tavoru::dialogs {

QString spaced_block(const QString& html) {
  return QStringLiteral("<div style=\"line-height:150%\">") + html + QStringLiteral("</div>");
}

QString spaced_lines_html(const QString& plain) {
  if (plain.isEmpty()) return {};
  QString html = plain.toHtmlEscaped();
  // CRLF is replaced first, so no stray \r is left before a <br>.
  html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  html.replace(QChar('\n'), QStringLiteral("<br>"));
  return spaced_block(html);
}

}  // namespace tavoru::dialogs
