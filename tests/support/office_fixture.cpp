/*
 * Builds one comma-separated office record ending in CRLF: each given text is placed in quotes
 * without escaping, between fixed fields, with po_box written as 1 or 0 and code_order as a
 * decimal number.
 */
#include "support/office_fixture.h"

namespace testsupport {

std::string office_line(const std::string& name, const std::string& pref, const std::string& city,
                        const std::string& town, const std::string& rest, const std::string& code, bool po_box,
                        int code_order) {
  return "13209,\"ﾔﾏﾀﾞ\",\"" + name + "\",\"" + pref + "\",\"" + city + "\",\"" + town + "\",\"" + rest + "\",\"" +
         code + "\",\"194  \",\"町田\"," + (po_box ? "1" : "0") + "," + std::to_string(code_order) + ",0\r\n";
}

}  // namespace testsupport
