/*
 * Decodes captured terminal text with its colour sequences into rows of cells, each holding one
 * glyph and the colours in force when it was read, and checks screens in that form. ParseCapture
 * does the decoding, RowGlyphs turns a row back into plain text, and FindRow searches that text.
 * ExpectEchoPauseScreen builds on them and passes whole rows to ExpectColours.
 */
#include "support/ansi_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarnwick::testing {

std::vector<CapturedRow> ParseCapture(const std::string& capture) {
  // One row exists from the start, so rows.back() is valid even before a newline; a final newline
  // leaves an empty last row.
  std::vector<CapturedRow> rows(1);
  // The pen carries over newlines: colours last until a sequence changes them.
  CapturedCell pen;
  for (size_t i = 0; i < capture.size();) {
    const unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
      size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7e)) ++end;
      if (end < capture.size() && capture[end] == 'm') {
        std::vector<int> params;
        std::string body = capture.substr(i + 2, end - i - 2);
        // A bare ESC[m means reset, the same as ESC[0m.
        if (body.empty()) body = "0";
        size_t start = 0;
        while (start <= body.size()) {
          const size_t semi = body.find(';', start);
          params.push_back(std::atoi(body.substr(start, semi - start).c_str()));
          if (semi == std::string::npos) break;
          start = semi + 1;
        }
        for (size_t p = 0; p < params.size(); ++p) {
          const int v = params[p];
          if (v == 0) {
            pen = CapturedCell{};
          } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) {
            pen.fg = v;
          } else if (v == 39) {
            pen.fg = -1;
          } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) {
            pen.bg = v;
          } else if (v == 49) {
            pen.bg = -1;
          } else if (v == 5) {
            pen.blink = true;
          } else if (v == 25) {
            pen.blink = false;
          } else if ((v == 38 || v == 48) && p + 2 < params.size() && params[p + 1] == 5) {
            // 256-colour form of the 16 colours.
            const int n = params[p + 2];
            // Colour 9 gives 91 as foreground and 101 as background, the same codes the direct
            // forms store.
            const int sgr = n < 8 ? 30 + n : 90 + (n - 8);
            (v == 38 ? pen.fg : pen.bg) = v == 38 ? sgr : sgr + 10;
            // Steps over the 5 and the colour number, or the 5 would be read as blink.
            p += 2;
          }
        }
      }
      i = end + 1;
    } else {
      // The UTF-8 lead byte gives the glyph's length, so a multi-byte character fills one cell.
      size_t length = 1;
      if (c >= 0xF0) {
        length = 4;
      } else if (c >= 0xE0) {
        length = 3;
      } else if (c >= 0xC0) {
        length = 2;
      }
      CapturedCell cell = pen;
      cell.glyph = capture.substr(i, length);
      rows.back().push_back(cell);
      i += length;
    }
  }
  return rows;
}

std::string RowGlyphs(const CapturedRow& row) {
  std::string text;
  for (const CapturedCell& cell : row) text += cell.glyph;
  // On an all-blank row npos + 1 wraps to 0 and the text becomes empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int FindRow(const std::vector<CapturedRow>& rows, const std::string& text) {
  for (size_t r = 0; r < rows.size(); ++r) {
    if (RowGlyphs(rows[r]).find(text) != std::string::npos) return static_cast<int>(r);
  }
  return -1;
}

void ExpectColours(const CapturedRow& row, int count, int fg, int bg, const std::string& what) {
  ASSERT_GE(static_cast<int>(row.size()), count) << what;
  for (int c = 0; c < count; ++c) {
    EXPECT_EQ(row[c].fg, fg) << what << " column " << c + 1;
    EXPECT_EQ(row[c].bg, bg) << what << " column " << c + 1;
    // Stops at the first wrong column, so one bad row does not report up to 80 times.
    if (row[c].fg != fg || row[c].bg != bg) return;
  }
}

void ExpectEchoPauseScreen(const std::vector<CapturedRow>& rows) {
  ASSERT_GE(rows.size(), 25u);
  EXPECT_EQ(RowGlyphs(rows[24]).substr(0, 6), " Page:");
  EXPECT_NE(RowGlyphs(rows[24]).find("Tarnwick writing words to    LEDGER.TW"), std::string::npos);
  ExpectColours(rows[24], 80, kBlueFg, kBrownBg, "status line");
  const int prompt = FindRow(rows, "press Q to Quit");
  ASSERT_GE(prompt, 0);
  ExpectColours(rows[static_cast<size_t>(prompt)], 20, kYellowFg, kBlueBg, "echo");
}

}  // namespace tarnwick::testing
