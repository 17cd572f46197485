#include "base/text.h"

namespace tarnwick {
std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(text_detail::kUpper[static_cast<unsigned char>(c)]);
  return result;
}

int CompareText(std::string_view a, std::string_view b) {
  // std::string_view compares through char_traits<char>, whose compare is
  // specified to treat characters as unsigned char.
  return a.compare(b);
}

}  // namespace tarnwick
