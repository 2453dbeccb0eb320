#pragma once
// openpyxl, a workbook library of another project, run through
// tests/data/workbooks/openpyxl_tool.py: the workbook tests read what it
// wrote and have it read what TAVORU wrote.
#include <filesystem>
#include <string>

namespace testsupport {

// Writes the tool's fixture workbook to path.
void write_openpyxl_fixture(const std::filesystem::path& path);

// Every cell of the workbook with a value, as openpyxl reads it: one line
// "sheet!A1<TAB>kind<TAB>value" each (kind: s text, n number, b boolean).
std::string openpyxl_dump(const std::filesystem::path& path);

}  // namespace testsupport
