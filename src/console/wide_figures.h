// Figures of the whole-program run (/i), whose counts have no ceiling: a
// figure wider than its mask is shown whole and its field widened, never
// with the "%" that marks an overflow.
#pragma once

#include <string>
#include <string_view>

#include "console/text_layout.h"

namespace tarnwick {

inline std::string WideMask(double value, std::string_view mask) {
  std::string figure = FormatMask(value, mask);
  if (!figure.empty() && figure[0] == '%') figure.erase(0, 1);
  return figure;
}

}  // namespace tarnwick
