#include "base/text.h"

namespace tarnwick {
std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(text_detail::kUpper[static_cast<unsigned char>(c)]);
  return result;
}

}  // namespace tarnwick
