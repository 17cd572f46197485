#include "words/reserved_words.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "run/counter.h"
#include "run/text.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

// The stored list: the entries of each group in order, every group closed
// by the end mark "0" (the four empty groups are the end mark alone), 362
// items in all. All entries are upper case. Entries ending in "()" match
// words the scanner stored directly before an opening parenthesis; the four
// entries holding a blank ("INPUT #", ...) can never match a stored word.
constexpr std::string_view kEndMark = "0";
constexpr std::array<std::string_view, 362> kStoredList = {
    // $ (24)
    "$COM", "$COM1", "$COM2", "$COMPILE", "$CPU", "$DEBUG", "$DYNAMIC", "$ELSE", "$ENDIF",
    "$ERROR", "$EVENT", "$FLOAT", "$IF", "$INCLUDE", "$INLINE", "$LIB", "$LINK", "$LIST",
    "$OPTION", "$SEGMENT", "$SOUND", "$STACK", "$STATIC", "$STRING", "0",
    // A (12)
    "ABS()", "ABSOLUTE", "AND", "ANY", "APPEND", "ARRAY", "AS", "ASC()", "ASCEND", "ASCII()", "AT",
    "ATN()", "0",
    // B (6)
    "BASE", "BEEP", "BIN$()", "BINARY", "BLOAD", "BSAVE", "0",
    // C (35)
    "CALL", "CASE", "CBCD()", "CDBL()", "CEIL()", "CTEXT()", "CFIX()", "CHAIN", "CHDIR", "CHR$()",
    "CINT()", "CIRCLE()", "CLEAR", "CLNG()", "CLOSE", "CLS", "COLLATE", "COLOR", "COM()",
    "COMMAND$", "COMMON", "COS()", "CQUD()", "CSNG()", "CSRLIN", "CVB()", "CVD()", "CVE()",
    "CVF()", "CVI()", "CVL()", "CVMD()", "CVMS()", "CVQ()", "CVS()", "0",
    // D (22)
    "DATA", "DATE$", "DECLARE", "DECR", "DEF", "DEFBCD", "DEFDBL", "DEFEXT", "DEFFIX", "DEFFLX",
    "DEFINT", "DEFLNG", "DEFQUD", "DEFSNG", "DEFSTR", "DELAY", "DELETE", "DESCEND", "DIM", "DO",
    "DRAW", "DYNAMIC", "0",
    // E (22)
    "ELSE", "ELSEIF", "END", "ENDMEM", "ENVIRON", "ENVIRON$()", "EOF()", "EQV", "ERADR", "ERASE",
    "ERDEV", "ERDEV$", "ERL", "ERR", "ERROR", "EXECUTE", "EXIT", "EXP()", "EXP10()", "EXP2()",
    "EXTERNAL", "EXTRACT$()", "0",
    // F (12)
    "FIELD", "FILEATTR()", "FILES", "FIX()", "FIXDIGITS", "FLEXCHR$", "FN", "FOR", "FRE()",
    "FREEFILE", "FROM", "FUNCTION", "0",
    // G (5)
    "GET", "GET()", "GET$", "GOSUB", "GOTO", "0",
    // H (1)
    "HEX$()", "0",
    // I (16)
    "IF", "IMP", "IN", "INCR", "INKEY$", "INP()", "INPUT", "INPUT #", "INPUT$()", "INSERT",
    "INSTAT", "INSTR()", "INT()", "INTERRUPT", "IOCTL", "IOCTL$", "0",
    // J (0)
    "0",
    // K (3)
    "KEY", "KEY()", "KILL", "0",
    // L (21)
    "LBOUND()", "LCASE$()", "LEFT$()", "LEN()", "LET", "LINE", "LINE()", "LIST", "LOC()", "LOCAL",
    "LOCATE", "LOF()", "LOG()", "LOG10()", "LOG2()", "LOOP", "LPOS()", "LPRINT", "LPRINT #",
    "LSET", "LTRIM$()", "0",
    // M (22)
    "MAP", "MAX()", "MAX$()", "MAX%()", "MEMSET", "MID$()", "MIN()", "MIN$()", "MIN%()", "MKDIR",
    "MKB$()", "MKD$()", "MKE$()", "MKF$()", "MKI$()", "MKL$()", "MKMD$()", "MKMS$()", "MKQ$()",
    "MKS$()", "MOD", "MTIMER", "0",
    // N (3)
    "NAME", "NEXT", "NOT", "0",
    // O (8)
    "OCT$()", "OFF", "ON", "OPEN", "OPTION", "OR", "OUT", "OUTPUT", "0",
    // P (26)
    "PAINT()", "PALETTE", "PEEK()", "PEEK$()", "PEEKI()", "PEEKL()", "PEN", "PEN()", "PLAY",
    "PLAY()", "PMAP()", "POINT()", "POKE", "POKE$", "POKEI", "POKEL", "POS", "POS()", "PRESET",
    "PRINT", "PRINT #", "PSET()", "PUBLIC", "PUT", "PUT()", "PUT$", "0",
    // Q (0)
    "0",
    // R (22)
    "RANDOM", "RANDOMIZE", "READ", "REDIM", "REG", "REG()", "REM", "REMOVE$()", "REPEAT$()",
    "REPLACE", "RESET", "RESTORE", "RESUME", "RETURN", "RIGHT$()", "RMDIR", "RND", "RND()",
    "ROUND()", "RSET", "RTRIM$()", "RUN", "0",
    // S (30)
    "SAVE", "SCAN", "SCREEN", "SCREEN()", "SEEK", "SEG", "SELECT", "SERVICE", "SGN()", "SHARED",
    "SHELL", "SIN()", "SORT", "SOUND", "SPACE$()", "SPC()", "SQR()", "STATIC", "STEP", "STICK()",
    "STOP", "STR$()", "STRIG", "STRIG()", "STRING$()", "STRPTR()", "STRSEG()", "SUB", "SWAP",
    "SYSTEM", "0",
    // T (11)
    "TAB()", "TAGARRAY", "TALLY()", "TAN()", "THEN", "TIME$", "TIMER", "TIMER()", "TO", "TROFF",
    "TRON", "0",
    // U (17)
    "UBOUND()", "UCASE", "UCASE$()", "UNTIL", "USING", "USING$()", "USR", "USR0", "USR1", "USR2",
    "USR3", "USR4", "USR5", "USR6", "USR7", "USR8", "USR9", "0",
    // V (7)
    "VAL()", "VARPTR()", "VARPTR$()", "VARSEG()", "VERIFY()", "VIEW", "VIEW()", "0",
    // W (9)
    "WAIT", "WEND", "WHILE", "WIDTH", "WINDOW", "WINDOW()", "WITH", "WRITE", "WRITE #", "0",
    // X (1)
    "XOR", "0",
    // Y (0)
    "0",
    // Z (0)
    "0",
};

constexpr size_t kGroupCount = 27;

constexpr std::array<ReservedWordGroup, kGroupCount> MakeGroups() {
  std::array<ReservedWordGroup, kGroupCount> groups{};
  size_t start = 0;
  for (size_t g = 0; g < kGroupCount; ++g) {
    size_t end = start;
    while (kStoredList[end] != kEndMark) ++end;
    groups[g].first = g == 0 ? '$' : static_cast<char>('A' + g - 1);
    groups[g].entries = std::span<const std::string_view>(kStoredList.data() + start, end - start);
    start = end + 1;  // past the end mark
  }
  return groups;
}

constexpr std::array<ReservedWordGroup, kGroupCount> kGroups = MakeGroups();

// The group that a key beginning with this (upper-case) byte is searched
// in; nullptr for every first character other than "$" and "A" to "Z".
const ReservedWordGroup* GroupOf(unsigned char first) {
  if (first == '$') return &kGroups[0];
  if (first >= 'A' && first <= 'Z') return &kGroups[static_cast<size_t>(first - 'A') + 1];
  return nullptr;
}

bool EqualsUpper(std::string_view word, std::string_view entry) {
  if (word.size() != entry.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (UpperCaseByte(static_cast<unsigned char>(word[i])) != static_cast<unsigned char>(entry[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::span<const ReservedWordGroup> ReservedWordList() { return kGroups; }

bool IsReservedWord(std::string_view word) {
  if (word.empty()) return false;
  const ReservedWordGroup* group = GroupOf(UpperCaseByte(static_cast<unsigned char>(word[0])));
  if (group == nullptr) return false;
  // Entries in list order; the first equal one decides.
  for (std::string_view entry : group->entries) {
    if (EqualsUpper(word, entry)) return true;
  }
  return false;
}

void FilterReservedWords(RunState& rs) {
  rs.KeptCount = 0;
  rs.CompareStart = rs.host.TimeOfDay();
  ShowStatusLine(rs, Pass::kComparing);

  const int32_t found = rs.WordsFound;
  if (found > 0 && static_cast<size_t>(found) >= rs.Words.size()) {
    RaiseFailure(failure::kSubscriptOutOfRange);  // more words than the table has slots
  }
  for (int32_t index = 1; index <= found; ++index) {
    // The position being compared, so that a failure report shows how far
    // the step had got.
    rs.WordIndex = static_cast<int16_t>(index);
    const auto from = static_cast<size_t>(index);
    const std::string_view word = rs.Words.Text(from);
    if (IsReservedWord(word)) {
      rs.Strings.Give(static_cast<int64_t>(word.size()));
      continue;
    }
    Increment(rs.KeptCount);
    UpdateStatusLine(rs, Pass::kComparing);
    // A kept entry only moves towards the front, so the table is compacted
    // in place and keeps its reading order.
    const auto to = static_cast<size_t>(rs.KeptCount);
    if (to != from) rs.Words.Copy(to, from);
  }
  // One past the last position: WordsFound + 1. A full table of 32,767
  // words cannot count one further, and WordIndex then stays at 32,767.
  rs.WordIndex = static_cast<int16_t>(std::min<int32_t>(found + 1, std::numeric_limits<int16_t>::max()));

  rs.CompareEnd = rs.host.TimeOfDay();
  rs.NonReservedCount = rs.KeptCount;
  for (int32_t slot = rs.NonReservedCount + 1; slot <= found; ++slot) rs.Words.Clear(static_cast<size_t>(slot));
}

}  // namespace tarnwick
