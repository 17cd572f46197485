// Numbered run-time failures: the one exception type of the program.
//
// Every failure a run can meet (a full word table, string space running
// out, a counter overflow, a file that cannot be read or written, ...) is
// raised as a RunFailure carrying the number of the message catalogue. One
// handler, GeneralErrorHandler, receives them all and ends the run.
#pragma once

#include <cstdint>
#include <string>

#include "base/failure_places.h"

namespace tarnwick {

// Failure numbers the program raises itself or maps host failures onto.
namespace failure {
inline constexpr int16_t kOverflow = 6;
inline constexpr int16_t kOutOfMemory = 7;  // a whole program (/i) beyond the memory there is
inline constexpr int16_t kSubscriptOutOfRange = 9;
inline constexpr int16_t kOutOfStringSpace = 14;
inline constexpr int16_t kInternalError = 51;
inline constexpr int16_t kBadFileNumber = 52;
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
  int32_t ErrorAddress = 0;     // where it was raised (a place::k...); shown as "PC counter"
  int16_t DeviceErrorCode = 0;  // 0: no device involved
  std::string DeviceName;
  // The file being read or written when it happened, as the user named it;
  // empty when no file was involved.
  std::string FileName{};
  bool FileWritten = false;
};

// Raises failure `number` at `place`, one of the places of
// base/failure_places.h.
[[noreturn]] void RaiseFailure(int16_t number, int32_t place);

}  // namespace tarnwick
