/*
 * Turns clock texts into seconds since midnight, and elapsed seconds back into text.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

int32_t SecondsOfDay(std::string_view time_of_day);
int32_t ElapsedSeconds(std::string_view start, std::string_view end);
std::string FormatDuration(int32_t seconds);

}  // namespace tarnwick
