/*
 * Puts one run of blanks on both sides, so 5 characters in a width of 10 come back as 9.
 */
#include "report/centre_text.h"

namespace tarnwick {

std::string CentreText(std::string_view text, int16_t width) {
  const auto length = static_cast<int64_t>(text.size());
  const int64_t pad = length < width ? (width - length) / 2 : 0;
  const std::string blanks(static_cast<size_t>(pad), ' ');
  return blanks + std::string(text) + blanks;
}

}  // namespace tarnwick
