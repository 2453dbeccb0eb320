#pragma once
// Municipalities that a merger or a renaming ended, and the one that took each
// over, from Japan Post's change lists (resources/municipality_changes).
#include <string>
#include <string_view>
#include <vector>

namespace tavoru::engine {

// The table as shipped: 都道府県,変更前,変更後,変更日 per line, after a header line.
std::string_view municipality_changes_csv();

struct MunicipalityChange {
  std::string pref;
  std::string former;   // with its county where it had one (香取郡小見川町)
  std::string current;  // as the change list writes it (香取市, 南都留郡富士河口湖町)
};

// One change per former municipality of each line: 三潴郡城島町・三潴町 is two, and a
// remark in brackets after the name (（分村：…）) is left out.
std::vector<MunicipalityChange> read_municipality_changes(std::string_view csv);

}  // namespace tavoru::engine
