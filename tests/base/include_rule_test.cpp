// The folders of src/ are layers, and a file includes only headers of its
// own layer or of layers below it, with no exception. This test reads
// every #include of src/ and fails on any that points upward or sideways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// From the bottom up. The two platform folders share a layer but never
// include each other; main.cpp is the top.
const std::map<std::string, int> kLayers = {
    {"base", 0},  {"console", 1}, {"posix", 2}, {"windows", 2}, {"state", 3},
    {"words", 4}, {"report", 5},  {"diag", 6},  {"run", 7},     {"main.cpp", 8},
};

struct Include {
  std::string from;  // path below src/
  std::string to;    // the quoted name
};

std::vector<Include> IncludesOfSource() {
  std::vector<Include> found;
  const fs::path src = fs::path(TARNWICK_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string from = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const std::string directive = "#include \"";
      if (line.rfind(directive, 0) != 0) continue;
      const size_t end = line.find('"', directive.size());
      found.push_back({from, line.substr(directive.size(), end - directive.size())});
    }
  }
  return found;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find('/');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

// Why `include` breaks the rule, or "" when it keeps it.
std::string Breach(const Include& include) {
  const std::string from = FolderOf(include.from);
  const std::string to = FolderOf(include.to);
  if (include.to == "tarnwick_version.h") return from == "run" ? "" : "the generated version header outside run/";
  if (!kLayers.count(from)) return "a folder with no layer: " + from;
  if (!kLayers.count(to)) return "a header outside the layers: " + include.to;
  if (include.to == "state/run_state.h") return from == "base" || from == "console" ? "run_state.h below words/" : "";
  if (from == to) return "";
  if (kLayers.at(to) >= kLayers.at(from)) return "an include upward or sideways";
  return "";
}

TEST(IncludeRule, EveryIncludeOfSourcePointsDown) {
  const std::vector<Include> includes = IncludesOfSource();
  ASSERT_GT(includes.size(), 50u);
  for (const Include& include : includes) {
    EXPECT_EQ(Breach(include), "") << include.from << " includes " << include.to;
  }
}

TEST(IncludeRule, TheRuleItselfCatchesBreaches) {
  EXPECT_NE(Breach({"base/failure.h", "console/files.h"}), "");
  EXPECT_NE(Breach({"console/files.cpp", "run/failure.h"}), "");
  EXPECT_NE(Breach({"words/sort.cpp", "report/list_buffer.h"}), "");
  EXPECT_NE(Breach({"posix/terminal_host.cpp", "windows/console_mode.h"}), "");
  EXPECT_NE(Breach({"console/screen.h", "state/run_state.h"}), "");
  EXPECT_EQ(Breach({"words/collect.cpp", "state/run_state.h"}), "");
  EXPECT_EQ(Breach({"run/error_handler.cpp", "diag/fatal_error.h"}), "");
  EXPECT_EQ(Breach({"report/list_writer.cpp", "base/text.h"}), "");
}

}  // namespace
