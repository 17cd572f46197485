// tarnwick.exe started as a script starts it, with its standard output and
// standard error in files or pipes: a report's screen goes to standard
// error and nothing to standard output, a finished run's screen to
// standard output, and a reader that has closed its pipe is no failure.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/fake_host.h"

namespace tarnwick {
namespace {

using testing::TempDir;

struct Ended {
  DWORD status = 0xFFFFFFFF;
  std::string output, errors;
};

HANDLE Inheritable(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs tarnwick.exe in `dir` with `arguments`, standard input from NUL,
// standard error to a file, and standard output to a file or, when
// `output` is given, to that handle.
Ended RunExe(const TempDir& dir, const std::string& arguments, HANDLE output = nullptr) {
  HANDLE in = Inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE err = Inheritable(dir.path() / "errors.txt", GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE out = output != nullptr ? output : Inheritable(dir.path() / "output.txt", GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  std::wstring line = L"\"" + std::filesystem::path(TARNWICK_BINARY).wstring() + L"\" " +
                      std::filesystem::path(arguments).wstring();
  Ended ended;
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, dir.path().wstring().c_str(),
                     &startup, &process)) {
    WaitForSingleObject(process.hProcess, 120000);
    GetExitCodeProcess(process.hProcess, &ended.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(in);
  CloseHandle(err);
  if (output == nullptr) CloseHandle(out);
  ended.errors = dir.Get("errors.txt");
  if (output == nullptr) ended.output = dir.Get("output.txt");
  return ended;
}

TEST(WindowsOutputStreams, ReportsGoToStandardError) {
  TempDir dir;
  dir.Put("b.bas", "X = 1\r\n");  // 7 bytes: a calculated table of no entries
  Ended ended = RunExe(dir, "nosuch");
  EXPECT_EQ(ended.status, 1u);
  EXPECT_EQ(ended.output, "");
  EXPECT_EQ(ended.errors, "The file, NOSUCH.BAS was not found.  Please try again.\n");

  ended = RunExe(dir, "b");
  EXPECT_EQ(ended.status, 1u);
  EXPECT_EQ(ended.output, "");
  EXPECT_EQ(ended.errors.rfind("The word array dimension was too small.\n", 0), 0u) << ended.errors;

  ended = RunExe(dir, "b /w:5");
  EXPECT_EQ(ended.status, 0u);
  EXPECT_EQ(ended.errors, "");
  EXPECT_NE(ended.output.find("\nTarnwick finished.\n"), std::string::npos) << ended.output;
}

// Standard output a pipe whose reading end is closed before the run: the
// screen cannot be written, and the run keeps its status, saying nothing.
TEST(WindowsOutputStreams, ClosedPipeIsNoFailure) {
  TempDir dir;
  dir.Put("b.bas", "X = 1\r\n");
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, &inherit, 0));
  CloseHandle(read_end);
  const Ended ended = RunExe(dir, "b /w:5", write_end);
  CloseHandle(write_end);
  EXPECT_EQ(ended.status, 0u);
  EXPECT_EQ(ended.errors, "");
  EXPECT_NE(dir.Get("b.tw").find("Summary Report"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick
