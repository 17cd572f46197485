/*
 * Upper-cases a copy, so the caller's text keeps its own case.
 */
#include "base/text.h"

namespace tarnwick {
std::string UpperCase(std::string_view text) {
  std::string result(text);
  UpperCaseInPlace(result.data(), result.size());
  return result;
}

}  // namespace tarnwick
