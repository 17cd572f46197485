// How names and lists reach the user on this platform: a UTF-8 name shows
// by its characters in code page 437 (on screen and in the list), and a
// list that is the terminal itself (\dev\tty) shows its bytes as glyphs.
#include <gtest/gtest.h>

#include <string>

#include "support/fake_host.h"
#include "support/fixture_text.h"
#include "support/run_binary.h"

namespace tarnwick {
namespace {

using testing::BinaryResult;
using testing::ReadFile;
using testing::RunBinary;
using testing::TempDir;
using testing::Tmux;

const std::string kSource = ReadFile(std::string(TARNWICK_FIXTURES) + "/list/basic.bas");

// The plain screen is UTF-8 glyphs of code page 437 bytes; the list holds
// the bytes themselves. é is byte 0x82 and upper-cases to É (0x90); ж is
// not in the code page; a name that is not UTF-8 (Latin-1 é, 0xE9) keeps
// its bytes, shown as their glyphs (0xE9 is Θ).
TEST(NameDisplay, NamesShowTheirCharacters) {
  const struct {
    std::string name;
    std::string screen;  // the source's name on the plain screen
    std::string list;    // and in the list's page top
  } cases[] = {
      {"caf\xc3\xa9.bas", "CAF\u00c9.BAS", "CAF\x90.BAS"},
      {"\xd0\xb6\xd1\x83\xd0\xba.bas", "???.BAS", "???.BAS"},
      {"caf\xe9.bas", "CAF\u0398.BAS", "CAF\xe9.BAS"},
      {"plain.bas", "PLAIN.BAS", "PLAIN.BAS"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Put(c.name, kSource);
    const BinaryResult run = RunBinary(dir.path().string(), {c.name});
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find("Tarnwick Cross-Reference List for " + c.screen + "\n"), std::string::npos)
        << c.name << "\n" << run.output;
    const std::string list_name = c.name.substr(0, c.name.find('.')) + ".tw";
    EXPECT_NE(dir.Get(list_name).find("Source: " + c.list), std::string::npos) << c.name;
  }
  TempDir dir;
  const BinaryResult missing = RunBinary(dir.path().string(), {"\xc3\xa9t\xc3\xa9"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.errors, "The file, \u00c9T\u00c9.BAS was not found.  Please try again.\n");
}

// A list written to the terminal (\dev\tty, in a tmux pane): a word's
// escape sequences neither set the window's title nor reset the terminal;
// the words, the printer's margin command and the closing byte 26 show as
// their glyphs.
TEST(TerminalList, DevTtyGetsGlyphs) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.Put("title.bas", "A\x1b]2;PWNED\x07" "B = 1\r\nC\x1b" "cD = 2\r\n");
  Tmux tmux(80, 25, dir.path().string());
  const std::string record = dir.File("terminal.out");
  tmux.Record(record);
  const std::string title = tmux.Display("#{pane_title}");
  tmux.Run(std::string(testing::kSimulatedClockBinary) + " title '\\dev\\tty' /l:2; echo DONE-$?");
  ASSERT_TRUE(tmux.WaitFor("DONE-0", 20)) << tmux.Capture();
  const std::string written = ReadFile(record);
  for (const char* glyphs : {"A\u2190]2", "PWNED\u2022B", "C\u2190cD", "\u2190l\u263b", "\u2192"}) {
    EXPECT_NE(written.find(glyphs), std::string::npos) << glyphs << "\n" << written;
  }
  EXPECT_EQ(written.find("\x1b]2;PWNED"), std::string::npos);
  EXPECT_EQ(written.find("\x1b" "c"), std::string::npos);
  EXPECT_EQ(written.find('\x1a'), std::string::npos);
  EXPECT_EQ(tmux.Display("#{pane_title}"), title);
  EXPECT_FALSE(dir.Exists("tty"));
}

}  // namespace
}  // namespace tarnwick
