#include "console/glyphs.h"

#include "console/unicode_text.h"

namespace tarnwick {
namespace {

// Code page 437, bytes 0-31 (0 is a blank).
constexpr char32_t kLow[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// Code page 437, bytes 128-255.
constexpr char32_t kHigh[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// ASCII stand-ins, bytes 0-31 and 128-255.
constexpr char kLowAscii[] = " ????????o?????*><|!PS_|^v><L-^v";
constexpr char kHighAscii[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><||/~o..Vn2# ";

}  // namespace

char32_t Cp437CodePoint(unsigned char byte) {
  if (byte < 32) return kLow[byte];
  if (byte == 127) return U'⌂';
  if (byte >= 128) return kHigh[byte - 128];
  return byte;
}

// Searches only 32 to 126 and kHigh, so é gives 130 (kHigh[2]), while the glyphs of bytes 0 to 31
// and 127 give -1.
int Cp437Byte(char32_t code_point) {
  if (code_point >= 32 && code_point < 127) return static_cast<int>(code_point);
  for (int byte = 128; byte < 256; ++byte) {
    if (kHigh[byte - 128] == code_point) return byte;
  }
  return -1;
}

std::string Cp437FromUtf8(std::string_view name) {
  // Anything else is returned unchanged, so DecodeUtf8 below meets only text that passed this
  // check.
  if (!IsUtf8(name)) return std::string(name);
  std::string shown;
  shown.reserve(name.size());
  while (!name.empty()) {
    const Utf8Char c = DecodeUtf8(name);
    name.remove_prefix(c.length);
    if (c.code_point < 0x80) {
      shown += static_cast<char>(c.code_point);  // ASCII, control bytes included, as it stands
      continue;
    }
    const int byte = Cp437Byte(c.code_point);
    shown += byte < 0 ? kMissingGlyph : static_cast<char>(byte);
  }
  return shown;
}

// Each byte adds one character in either set: 130 becomes é, two bytes long, or a plain e.
void AppendGlyph(std::string& out, unsigned char byte, GlyphSet set) {
  if (set == GlyphSet::kUtf8) {
    AppendUtf8(out, Cp437CodePoint(byte));
  } else if (byte < 32) {
    out += kLowAscii[byte];
  } else if (byte == 127) {
    out += '^';
  } else if (byte >= 128) {
    out += kHighAscii[byte - 128];
  } else {
    out += static_cast<char>(byte);
  }
}

std::string EncodeText(std::string_view bytes, GlyphSet set) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) AppendGlyph(out, c, set);
  return out;
}

std::string EncodeLines(std::string_view lines, GlyphSet set) {
  std::string out;
  out.reserve(lines.size());
  for (unsigned char c : lines) {
    // Kept as a line break; through AppendGlyph byte 10 would come out as ◙ or a question mark.
    if (c == '\n') {
      out += '\n';
    } else {
      AppendGlyph(out, c, set);
    }
  }
  return out;
}

std::string EncodeForTerminal(std::string_view bytes, GlyphSet set) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    // Other bytes below 32 become glyphs, so they never reach the terminal as control codes.
    if (MovesTheCursorOnly(c)) {
      out += static_cast<char>(c);
    } else {
      AppendGlyph(out, c, set);
    }
  }
  return out;
}

}  // namespace tarnwick
