// The Windows host's names: every file call takes a name the same way, so
// a name a listing gives back is one that is found, opened and known by
// the identity of the file opened.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/native_dir.h"
#include "console/native_file.h"
#include "support/fake_host.h"
#include "windows/wide_name.h"

namespace tarnwick::native {
namespace {

using testing::TempDir;

// UTF-8 names come back as they went, a lone surrogate included (its
// three bytes as UTF-8 would give its number).
TEST(WideName, NamesComeBackAsTheyWent) {
  const std::string names[] = {"prog.bas", "caf\u00e9.inc", "\u0436\u0443\u043a", "\U0001F600.bas", "\xED\xA0\x80x"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(NameOfWide(WideName(name)), name);
  }
  EXPECT_EQ(WideName("caf\u00e9"), L"caf\u00e9");
  EXPECT_EQ(WideName("\U0001F600"), L"\xD83D\xDE00");
  // Bytes that are not UTF-8 (a Latin-1 é) are no character of the name.
  EXPECT_EQ(WideName("caf\xe9"), L"caf\uFFFD");
}

// Files made under names beyond the ANSI code page: the listing names
// them in UTF-8, and each listed name is found, opens, and has one
// identity whether asked by its name or by the open file.
TEST(NativeDir, ListedNamesAreFoundAndOpened) {
  TempDir dir;
  const std::wstring made[] = {L"caf\u00e9.inc", L"\u0436\u0443\u043a.inc", L"\u03b1\u03b2", L"plain.inc"};
  for (const std::wstring& name : made) {
    const HANDLE h = CreateFileW((dir.path().wstring() + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
  }
  const std::string directory = NameOfWide(dir.path().wstring());
  const std::vector<std::string> listed = ListDirectory(directory);
  std::vector<std::string> expected = {"caf\u00e9.inc", "plain.inc", "\u03b1\u03b2", "\u0436\u0443\u043a.inc"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  for (const std::string& name : listed) {
    SCOPED_TRACE(name);
    const std::string path = directory + "\\" + name;
    FileIdentity probed;
    EXPECT_EQ(Probe(path, &probed), EntryKind::kRegular);
    const Handle file = OpenRead(path);
    ASSERT_NE(file, kNoFile);
    EXPECT_EQ(IdentityOf(file), probed);
    EXPECT_NE(IdentityOf(file), FileIdentity{});
    Close(file, false);
  }
  FileIdentity of_directory;
  EXPECT_EQ(Probe(directory, &of_directory), EntryKind::kDirectory);
  EXPECT_NE(of_directory, FileIdentity{});
}

}  // namespace
}  // namespace tarnwick::native
