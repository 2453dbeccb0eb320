#include "support/office_fixture.h"

namespace testsupport {

std::string office_line(const std::string& name, const std::string& pref, const std::string& city,
                        const std::string& town, const std::string& rest, const std::string& code) {
  return "13209,\"ﾔﾏﾀﾞ\",\"" + name + "\",\"" + pref + "\",\"" + city + "\",\"" + town + "\",\"" + rest + "\",\"" +
         code + "\",\"194  \",\"町田\",0,0,0\r\n";
}

}  // namespace testsupport
