// Centring a text in a field: the page headers, the summary report and the
// screen summary all centre their titles the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

// Puts (width - length) / 2 blanks (rounded down) on both sides of a text
// shorter than width; a text as long as width or longer comes back as it
// is. The result is one character short of width when the difference is
// odd.
std::string CentreText(std::string_view text, int16_t width);

}  // namespace tarnwick
