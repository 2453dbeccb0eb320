#pragma once
// Hand-made office records in the published record layout of the office data.
#include <string>

namespace testsupport {

// One line (UTF-8; encode it for a Shift JIS file) with the fields the office
// build reads: name, prefecture, municipality, town area, rest of the
// address and the office's own code; po_box marks a post-office box code,
// code_order numbers the codes of an office with several (0 for one code).
std::string office_line(const std::string& name, const std::string& pref, const std::string& city,
                        const std::string& town, const std::string& rest, const std::string& code,
                        bool po_box = false, int code_order = 0);

}  // namespace testsupport
