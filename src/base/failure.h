// Numbered run-time failures: the one exception type of the program.
//
// Every failure a run can meet (a full word table, string space running
// out, a counter overflow, a file that cannot be read or written, ...) is
// raised as a RunFailure carrying the number of the message catalogue. One
// handler, GeneralErrorHandler, receives them all and ends the run.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// Failure numbers the program raises itself or maps host failures onto.
namespace failure {
inline constexpr int16_t kOverflow = 6;
inline constexpr int16_t kOutOfMemory = 7;
inline constexpr int16_t kSubscriptOutOfRange = 9;
inline constexpr int16_t kDivisionByZero = 11;
inline constexpr int16_t kOutOfStringSpace = 14;
inline constexpr int16_t kInternalError = 51;
inline constexpr int16_t kBadFileNumber = 52;
inline constexpr int16_t kFileNotFound = 53;
inline constexpr int16_t kDeviceIoError = 57;
inline constexpr int16_t kDiskFull = 61;
inline constexpr int16_t kInputPastEnd = 62;
inline constexpr int16_t kPathFileAccessError = 75;
inline constexpr int16_t kArrayMemoryCorrupt = 242;
inline constexpr int16_t kCursorStack = 900;
inline constexpr int16_t kHexFillTooLarge = 901;
}  // namespace failure

struct RunFailure {
  int16_t ErrorNumber = 0;
  int32_t ErrorAddress = 0;     // where it was raised; shown as "PC counter"
  int16_t DeviceErrorCode = 0;  // 0: no device involved
  std::string DeviceName;
  // The file being read or written when it happened, as the user named it;
  // empty when no file was involved.
  std::string FileName{};
  bool FileWritten = false;
};

// A stable number for a place in the source: a hash of the file's base name
// folded to three digits, times 10,000, plus the line. It stays the same
// between builds, so a report can be traced back to the line that raised it.
// The default arguments below take the caller's file and line.
int32_t PlaceNumber(const char* file, int line);
#define TARNWICK_HERE ::tarnwick::PlaceNumber(__builtin_FILE(), __builtin_LINE())

[[noreturn]] void RaiseFailure(int16_t number, int32_t place = TARNWICK_HERE);

[[noreturn]] void RaiseDeviceFailure(int16_t number, int16_t device_code, std::string device_name,
                                     int32_t place = TARNWICK_HERE);

}  // namespace tarnwick
