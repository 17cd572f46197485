#include "words/reserved_words.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/byte_loads.h"
#include "base/counter.h"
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

// The look-up. A word can equal an entry only when its upper-case form has
// the entry's length and bytes, and the entry it equals is then one of its
// first character's group; so instead of comparing the group entry by
// entry, the word is looked up among all entries at once, in a hash table
// made when the program is built. No entry is longer than ten bytes, so a
// longer word is never reserved. A word of up to ten bytes is packed into
// two numbers: `head` holds bytes 0 to 7, byte i in bits 8i to 8i + 7 (zero
// beyond the end of a shorter word), and `tail` bytes 8 and 9 in the same
// way, with the length in bits 16 to 23, so that no two different words
// pack alike.
//
// Every entry is plain ASCII in upper case. A byte of the word matches a
// letter of an entry when it is that letter or the letter with bit 5 set
// (its lower case), and any other byte of an entry only when it is that
// byte: the upper-case conversion gives a letter "A" to "Z" for nothing
// but the two, and the entries hold no byte of 128 or more, which is where
// its other capitals lie. So a word is compared as it stands, with bit 5
// left out at the entry's letters, and it is hashed with bit 5 of every
// byte cleared, which a word and every entry it matches agree on.
constexpr size_t kLongestEntry = 10;

struct PackedWord {
  uint64_t head = 0;
  uint32_t tail = 0;  // never 0 for a word: it holds the length
};

// A place of the table: the entry packed, and the bits of it that a
// matching word has as well (all but bit 5 of its letters). An empty place
// has a tail of 0, which no word has, compared in full.
struct TableEntry {
  PackedWord word;
  uint64_t head_exact = 0;
  uint32_t tail_exact = 0xFFFFFFFF;
};

constexpr uint64_t kWithoutBit5 = ~(0x0101010101010101 * 0x20);

constexpr PackedWord PackEntry(std::string_view entry, bool letters_only) {
  PackedWord packed;
  for (size_t i = 0; i < entry.size(); ++i) {
    const char c = entry[i];
    const uint64_t byte = letters_only ? (c >= 'A' && c <= 'Z' ? 0x20 : 0) : static_cast<unsigned char>(c);
    if (i < 8) {
      packed.head |= byte << (8 * i);
    } else {
      packed.tail |= static_cast<uint32_t>(byte << (8 * (i - 8)));
    }
  }
  if (!letters_only) packed.tail |= static_cast<uint32_t>(entry.size()) << 16;
  return packed;
}

constexpr size_t kTableBits = 10;
constexpr size_t kTableSize = size_t{1} << kTableBits;  // 335 entries fill a third of it
// A word's hash has kTableBits + 2 bits. All of them pick a bit of the
// sieve, which is set for the hashes of the entries: a word whose bit is
// clear (most names) is no entry, without a look at the table. The first
// kTableBits of them pick the word's place in the table.
constexpr size_t kSieveBits = kTableBits + 2;

// The head alone decides the hash: the entries of more than eight bytes
// are few, and the length is compared at the table.
constexpr size_t HashOf(uint64_t head) {
  return static_cast<size_t>(((head & kWithoutBit5) * 0x9E3779B97F4A7C15) >> (64 - kSieveBits));
}

constexpr bool Matches(const TableEntry& entry, const PackedWord& word) {
  return ((word.tail ^ entry.word.tail) & entry.tail_exact) == 0 &&
         ((word.head ^ entry.word.head) & entry.head_exact) == 0;
}

// Open addressing: an entry's place is its hash, or the next free place
// after it; an empty place (tail 0) ends a search.
constexpr std::array<TableEntry, kTableSize> MakeTable() {
  std::array<TableEntry, kTableSize> table{};
  for (const ReservedWordGroup& group : kGroups) {
    for (std::string_view entry : group.entries) {
      if (entry.empty() || entry.size() > kLongestEntry) throw "entry too long for the table";
      for (char c : entry) {
        if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z')) throw "entry not upper-case ASCII";
      }
      const PackedWord letters = PackEntry(entry, true);
      const TableEntry packed{PackEntry(entry, false), ~letters.head, ~letters.tail};
      size_t place = HashOf(packed.word.head) >> (kSieveBits - kTableBits);
      while (table[place].word.tail != 0) place = (place + 1) % kTableSize;
      table[place] = packed;
    }
  }
  return table;
}

constexpr std::array<uint64_t, (size_t{1} << kSieveBits) / 64> MakeSieve() {
  std::array<uint64_t, (size_t{1} << kSieveBits) / 64> sieve{};
  for (const ReservedWordGroup& group : kGroups) {
    for (std::string_view entry : group.entries) {
      const size_t hash = HashOf(PackEntry(entry, false).head);
      sieve[hash / 64] |= uint64_t{1} << (hash % 64);
    }
  }
  return sieve;
}

constexpr std::array<TableEntry, kTableSize> kTable = MakeTable();
constexpr std::array<uint64_t, (size_t{1} << kSieveBits) / 64> kSieve = MakeSieve();

inline bool IsReserved(std::string_view word) {
  const size_t n = word.size();
  if (n - 1 >= kLongestEntry) return false;  // empty, or longer than every entry
  PackedWord packed;
  packed.tail = static_cast<uint32_t>(n << 16);
  if (n >= 8) {
    packed.head = LoadLittleEndian<uint64_t>(word.data());
    if (n > 8) packed.tail |= static_cast<uint32_t>(LoadUpTo8(word.data() + 8, n - 8));
  } else {
    packed.head = LoadUpTo8(word.data(), n);
  }
  const size_t hash = HashOf(packed.head);
  if (((kSieve[hash / 64] >> (hash % 64)) & 1) == 0) return false;
  for (size_t place = hash >> (kSieveBits - kTableBits);; place = (place + 1) % kTableSize) {
    const TableEntry& held = kTable[place];
    if (Matches(held, packed)) return true;
    if (held.word.tail == 0) return false;
  }
}

}  // namespace

std::span<const ReservedWordGroup> ReservedWordList() { return kGroups; }

bool IsReservedWord(std::string_view word) { return IsReserved(word); }

void FilterReservedWords(RunState& rs) {
  rs.KeptCount = 0;
  rs.CompareStart = rs.host.TimeOfDay();
  ShowStatusLine(rs, Pass::kComparing);

  const int32_t found = rs.WordsFound;
  if (found > 0 && static_cast<size_t>(found) >= rs.Words.size()) {
    RaiseFailure(failure::kSubscriptOutOfRange, place::kFilterBeyondTable);  // more words than the table has slots
  }
  for (int32_t index = 1; index <= found; ++index) {
    // The position being compared, so that a failure report shows how far
    // the step had got.
    rs.WordIndex = static_cast<int16_t>(index);
    const auto from = static_cast<size_t>(index);
    const std::string_view word = rs.Words.Text(from);
    if (IsReserved(word)) {
      rs.Strings.Give(static_cast<int64_t>(word.size()));
      continue;
    }
    Increment(rs.KeptCount, place::kKeptCount);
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
