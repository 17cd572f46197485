#include "base/failure.h"

#include <string_view>

namespace tarnwick {

int32_t PlaceNumber(const char* file_name, int line) {
  std::string_view file = file_name;
  if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : file) hash = (hash ^ c) * 16777619u;
  return static_cast<int32_t>(hash % 1000) * 10000 + static_cast<int32_t>(line % 10000);
}

void RaiseFailure(int16_t number, int32_t place) { throw RunFailure{number, place, 0, {}}; }

void RaiseDeviceFailure(int16_t number, int16_t device_code, std::string device_name, int32_t place) {
  throw RunFailure{number, place, device_code, std::move(device_name)};
}

}  // namespace tarnwick
