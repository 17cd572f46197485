#include "console/process_start.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "console/unicode_text.h"

namespace tarnwick {

std::vector<std::string> ProcessArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    // No wide command line to be had: the C runtime's arguments, in the
    // ANSI code page, are the best there is.
    if (argc < 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    arguments.push_back(Utf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(wide[i]))));
  }
  LocalFree(wide);
  return arguments;
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace tarnwick
