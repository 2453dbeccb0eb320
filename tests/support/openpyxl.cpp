/*
 * Runs the openpyxl helper script as a child process and collects its standard output. When the
 * pipe cannot be opened or the script exits with a nonzero status, the current test is marked
 * failed but execution goes on, with an empty string or partial output.
 */
#include "support/openpyxl.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testsupport {

namespace {

std::string run_tool(const std::string& command, const std::filesystem::path& path) {
  // Interpreter, script path and target path, with the script and target each in single quotes for
  // the shell and the command word between them.
  const std::string line = std::string(TAVORU_OPENPYXL_PYTHON) + " '" + TAVORU_TEST_DATA_DIR +
                           "/workbooks/openpyxl_tool.py' " + command + " '" + path.string() + "'";
  std::FILE* pipe = ::popen(line.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << line;
  if (pipe == nullptr) return "";
  std::string out;
  char buffer[4096];
  // Reads until end of file so the whole output is collected before pclose waits for the child.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0) << line << " (needs the Debian package python3-openpyxl)";
  return out;
}

}  // namespace

void write_openpyxl_fixture(const std::filesystem::path& path) { run_tool("fixture", path); }

std::string openpyxl_dump(const std::filesystem::path& path) { return run_tool("dump", path); }

}  // namespace testsupport
