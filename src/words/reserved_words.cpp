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
#include "base/text.h"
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

// The Windows compilers' own reserved words (the /d switch), beside the
// 335: the words that the console compiler and the Windows compiler added
// to the language, by their documented keywords, in six groups. Each
// matches a word with or without the "()" that the scanner puts after a
// word written directly before "(": "FORMAT$" and "FORMAT$()" alike. None
// repeats another or an entry of the 335 in either form (checked when the
// table is built). Left out on purpose: PBMAIN, WINMAIN and PBLIBMAIN,
// which the program itself defines; the built-in equates ("%PB_EXE",
// "$CRLF"), which a program written for an older compiler defines itself;
// and words of statements that are common names as well (SIZE, SPEED,
// CODE, LABEL, FRAME, IMAGE, STYLE, CAPTION, USER, VERSION, DEFAULT), which
// the compilers read as keywords only in their place in a statement.
//
// Statements, functions and operators.
constexpr std::string_view kLaterStatements[] = {
    "ACODE$", "ARRAYATTR", "ASM", "ASSIGN", "BGR", "BITS", "BUILD$", "CALLSTK", "CALLSTK$",
    "CALLSTKCOUNT", "CATCH", "CHDRIVE", "CHOOSE", "CHOOSE$", "CHOOSE&", "CLIP$", "CODEPTR", "CONSOLE",
    "CSET", "CURDIR$", "DEFBYT", "DEFCUR", "DEFCUX", "DEFDWD", "DEFWRD", "DEFWSTR", "DIR$",
    "DISKFREE", "DISKSIZE", "ERRAPI", "ERRCLEAR", "ERROR$", "FILECOPY", "FILELEN", "FILENAME$",
    "FILESCAN", "FINALLY", "FLUSH", "FORMAT$", "FRAC", "FUNCNAME$", "GETATTR", "GUID$", "GUIDTXT$", "HI",
    "HIBYT", "HIWRD", "IIF", "IIF$", "IIF&", "ISFALSE", "ISFILE", "ISFOLDER", "ISMISSING",
    "ISNOTHING", "ISOBJECT", "ISTRUE", "ITERATE", "JOIN$", "LO", "LOBYT", "LOCK", "LOWRD", "MAK",
    "MAT", "MCASE$", "NUL$", "OBJPTR", "OBJRESULT", "PARSE", "PARSE$", "PARSECOUNT", "PATHNAME$",
    "PATHSCAN$", "PREFIX", "PROFILE", "PROGID$", "REGEXPR", "REGREPL", "REMAIN$", "RETAIN$", "RGB",
    "ROTATE", "SETATTR", "SETEOF", "SHIFT", "SHRINK$", "SIZEOF", "SLEEP", "STDERR", "STDOUT",
    "STRDELETE$", "STRINSERT$", "STRREVERSE$", "SWITCH", "SWITCH$", "TAB$", "THREAD", "TIX",
    "TOGGLE", "TRACE", "TRIM$", "TRY", "UCODE$", "UNLOCK", "UNWRAP$", "WAITKEY$", "WRAP$",
};
// Data types, and the conversions to and from them.
constexpr std::string_view kLaterDataTypes[] = {
    "ASCIIZ", "ASCIZ", "BIT", "BYTE", "CBYT", "CCUR", "CCUX", "CDWD", "CEXT", "CUR", "CURRENCY",
    "CURRENCYX", "CUX", "CVBYT", "CVCUR", "CVCUX", "CVDWD", "CVWRD", "CWRD", "DISPATCH", "DOUBLE",
    "DWORD", "EXT", "EXTENDED", "GUID", "IDISPATCH", "INTEGER", "IUNKNOWN", "LONG", "MKBYT$",
    "MKCUR$", "MKCUX$", "MKDWD$", "MKWRD$", "OBJECT", "POINTER", "PTR", "QUAD", "SBIT", "SINGLE",
    "STRING", "STRINGZ", "VARIANT", "WORD", "WSTRING", "WSTRINGZ",
};
// Declarations: of procedures, variables, types, classes and macros.
constexpr std::string_view kLaterDeclarations[] = {
    "ALIAS", "AUTOMATION", "BYCOPY", "BYREF", "BYVAL", "CALLBACK", "CDECL", "CLASS", "DUAL", "ENUM",
    "EVENTS", "EXPORT", "FASTPROC", "GLOBAL", "INHERIT", "INSTANCE", "INTERFACE", "LIB", "MACRO",
    "MACROTEMP", "METHOD", "NEW", "NOTHING", "OPT", "OPTIONAL", "OVERRIDE", "PRESERVE", "PRIVATE",
    "PROPERTY", "REGISTER", "SDECL", "SINGULAR", "THREADED", "THREADSAFE", "TYPE", "UNION",
};
// The dialogs and controls of the Windows compiler (DDT), the graphic
// windows and the printer.
constexpr std::string_view kLaterDialogsAndGraphics[] = {
    "ADD", "ATTACH", "BITMAP", "BOX", "BROWSE", "BUTTON", "CHECK", "CHECK3STATE", "CHECKBOX",
    "CLIENT", "CLIPBOARD", "COMBOBOX", "CONTROL", "DETACH", "DIALOG", "DISABLE", "DISPLAY",
    "DOEVENTS", "ELLIPSE", "ENABLE", "FOCUS", "FONT", "GRAPHIC", "HANDLE", "ICON", "IMAGELIST",
    "IMAGEX", "IMGBUTTON", "IMGBUTTONX", "INPUTBOX$", "LISTBOX", "LISTVIEW", "MENU", "MODAL",
    "MODELESS", "MOUSEPTR", "MSGBOX", "OPENFILE", "PIXEL", "PIXELS", "POLYGON", "POLYLINE", "POPUP", "POST",
    "PROGRESSBAR", "REDRAW", "RENDER", "SAVEFILE", "SCROLLBAR", "SEND", "SET", "SHOW", "STATE",
    "STATUSBAR", "STRETCH", "TEXT", "TEXTBOX", "TOOLBAR", "TREEVIEW", "UNITS", "XPRINT",
};
// The pseudo-variables: a callback's message, the program's own file, the
// console compiler's console; and the equates the compilers define
// themselves, and %DEF, which asks whether one is defined.
constexpr std::string_view kLaterPseudoVariables[] = {
    "%DEF", "%PB_CC32", "%PB_DLL", "%PB_EXE", "%PB_REVISION", "%PB_REVLETTER", "%PB_WIN32", "CB.CTL", "CB.CTLMSG", "CB.HNDL", "CB.LPARAM", "CB.MSG", "CB.NMCODE", "CB.NMHDR", "CB.NMHDR$",
    "CB.NMHWND", "CB.NMID", "CB.WPARAM", "CON.CAPTION$", "CON.COLOR", "CON.SCREEN", "CON.STDERR", "CON.STDOUT", "EXE.EXTN$", "EXE.FULL$", "EXE.NAME$", "EXE.NAMEX$",
    "EXE.PATH$",
};
// The words of the "#" metastatements as the scanner leaves them (it skips
// the "#" before a word): #COMPILE EXE, #DIM ALL, #INCLUDE ONCE, the
// resources of #RESOURCE (and RESOURCE$, which reads them), ...
constexpr std::string_view kLaterMetastatements[] = {
    "ALIGN", "ALL", "BLOAT", "COMPILE", "COMPILER", "DEBUG", "DLL", "ENDIF", "EXE", "FILEVERSION",
    "INCLUDE", "LINK", "MANIFEST", "MESSAGES", "NONE", "ONCE", "OPTIMIZE", "PBCC", "PBFORMS", "PBWIN",
    "PRODUCTVERSION", "RCDATA", "RESOURCE", "RESOURCE$", "SLL", "SPLIT", "STRINGINFO", "TOOLS",
    "UNIQUE", "UTILITY", "VERSION$", "VERSIONINFO",
};

constexpr std::array<LaterWordGroup, 6> kLaterGroups = {{
    {"statements and functions", kLaterStatements},
    {"data types", kLaterDataTypes},
    {"declarations", kLaterDeclarations},
    {"dialogs and graphics", kLaterDialogsAndGraphics},
    {"pseudo-variables", kLaterPseudoVariables},
    {"metastatements", kLaterMetastatements},
}};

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
// entry, the word is looked up among all entries at once, the 335 and the
// Windows compilers' alike, in one hash table made when the program is
// built; an entry of the Windows compilers' is marked as such and counts
// only in their dialect.
//
// A word is packed into two numbers without the "()" that the scanner
// may have put after it: `head` holds bytes 0 to 7 of the rest, byte i in
// bits 8i to 8i + 7 (zero beyond the end of a shorter word), and `tail`
// bytes 8 to 14 in the same way, the length of the rest in bits 56 to 59
// and in bit 60 whether the "()" was there; so no two different words pack
// alike. An entry of the 335 compares that bit too ("ABS()" is reserved,
// "ABS" is not); one of the Windows compilers' does not. No entry is
// longer than 15 bytes without its "()", and of the 335 none longer than
// kLongestEntry[kDos] bytes: a longer word is never reserved.
//
// Every entry is plain ASCII in upper case. A byte of the word matches a
// letter of an entry when it is that letter or the letter with bit 5 set
// (its lower case), and any other byte of an entry only when it is that
// byte: the upper-case conversion gives a letter "A" to "Z" for nothing
// but the two, and the entries hold no byte of 128 or more, which is where
// its other capitals lie. So a word is compared as it stands, with bit 5
// left out at the entry's letters, and it is hashed with bit 5 of every
// byte cleared, which a word and every entry it matches agree on.
struct PackedWord {
  uint64_t head = 0;
  uint64_t tail = 0;  // never 0 for a word: it holds the length
};

constexpr int kLengthShift = 56;
constexpr uint64_t kParentheses = uint64_t{1} << 60;
// Set in an entry of the Windows compilers' only; never in a word, and
// never compared.
constexpr uint64_t kLaterEntry = uint64_t{1} << 63;
constexpr size_t kMostPackedBytes = 15;

// A place of the table: the entry packed, and the bits of it that a
// matching word has as well (all but bit 5 of its letters, and not the
// "()" of an entry of the Windows compilers'). An empty place has a tail
// of 0, which no word has, compared in full.
struct TableEntry {
  PackedWord word;
  uint64_t head_exact = 0;
  uint64_t tail_exact = ~uint64_t{0};
};

constexpr uint64_t kWithoutBit5 = ~(0x0101010101010101 * 0x20);

constexpr PackedWord PackEntry(std::string_view entry, bool letters_only) {
  const std::string_view text = WithoutParentheses(entry);
  PackedWord packed;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const uint64_t byte = letters_only ? (c >= 'A' && c <= 'Z' ? 0x20 : 0) : static_cast<unsigned char>(c);
    if (i < 8) {
      packed.head |= byte << (8 * i);
    } else {
      packed.tail |= byte << (8 * (i - 8));
    }
  }
  if (!letters_only) {
    packed.tail |= static_cast<uint64_t>(text.size()) << kLengthShift;
    if (text.size() != entry.size()) packed.tail |= kParentheses;
  }
  return packed;
}

constexpr size_t kTableBits = 11;
constexpr size_t kTableSize = size_t{1} << kTableBits;  // the entries fill about a third of it
// A word's hash has kTableBits + 2 bits. All of them pick a bit of the
// dialect's sieve, which is set for the hashes of its entries: a word
// whose bit is clear (most names) is no entry, without a look at the
// table. The first kTableBits of them pick the word's place in the table.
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

// Every entry of the table once, with whether it is the Windows compilers'.
template <class Visit>
constexpr void ForEachEntry(Visit visit) {
  for (const ReservedWordGroup& group : kGroups) {
    for (std::string_view entry : group.entries) visit(entry, false);
  }
  for (const LaterWordGroup& group : kLaterGroups) {
    for (std::string_view entry : group.entries) visit(entry, true);
  }
}

// Open addressing: an entry's place is its hash, or the next free place
// after it; an empty place (tail 0) ends a search. A word matches at most
// one entry: the build stops at an entry of the Windows compilers' that
// another entry matches (or the other way round).
constexpr std::array<TableEntry, kTableSize> MakeTable() {
  std::array<TableEntry, kTableSize> table{};
  size_t count = 0;
  ForEachEntry([&](std::string_view entry, bool later) {
    const std::string_view text = WithoutParentheses(entry);
    if (entry.empty() || text.size() > kMostPackedBytes) throw "entry too long for the table";
    for (char c : entry) {
      if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z')) throw "entry not upper-case ASCII";
    }
    if (later && text.size() != entry.size()) throw "an entry of the Windows compilers' is written without its ()";
    const PackedWord letters = PackEntry(entry, true);
    TableEntry packed{PackEntry(entry, false), ~letters.head, ~letters.tail & ~kLaterEntry};
    if (later) {
      packed.word.tail |= kLaterEntry;
      packed.tail_exact &= ~kParentheses;
    }
    // Entries that pack alike hash alike: a repeat lies on the way to the
    // free place.
    size_t place = HashOf(packed.word.head) >> (kSieveBits - kTableBits);
    for (; table[place].word.tail != 0; place = (place + 1) % kTableSize) {
      const TableEntry& held = table[place];
      const bool either_later = ((held.word.tail | packed.word.tail) & kLaterEntry) != 0;
      const uint64_t compared = either_later ? ~(kLaterEntry | kParentheses) : ~kLaterEntry;
      if (held.word.head == packed.word.head && ((held.word.tail ^ packed.word.tail) & compared) == 0) {
        throw "an entry of the Windows compilers' repeats another";
      }
    }
    table[place] = packed;
    if (++count > kTableSize / 2) throw "table too full";
  });
  return table;
}

using Sieve = std::array<uint64_t, (size_t{1} << kSieveBits) / 64>;

constexpr Sieve MakeSieve(Dialect dialect) {
  Sieve sieve{};
  ForEachEntry([&](std::string_view entry, bool later) {
    if (later && dialect != Dialect::kWindows) return;
    const size_t hash = HashOf(PackEntry(entry, false).head);
    sieve[hash / 64] |= uint64_t{1} << (hash % 64);
  });
  return sieve;
}

constexpr size_t LongestEntry(Dialect dialect) {
  size_t longest = 0;
  ForEachEntry([&](std::string_view entry, bool later) {
    if (!later || dialect == Dialect::kWindows) longest = std::max(longest, WithoutParentheses(entry).size());
  });
  return longest;
}

constexpr std::array<TableEntry, kTableSize> kTable = MakeTable();
template <Dialect D>
constexpr Sieve kSieve = MakeSieve(D);
template <Dialect D>
constexpr size_t kLongestEntry = LongestEntry(D);

template <Dialect D>
inline bool IsReserved(std::string_view word) {
  size_t n = word.size();
  // The "()" the scanner put after a word: a ")" is a separator, so a word
  // ends in one only then.
  const bool parentheses = n > 2 && word[n - 1] == ')' && word[n - 2] == '(';
  if (parentheses) n -= 2;
  if (n - 1 >= kLongestEntry<D>) return false;  // empty, or longer than every entry
  PackedWord packed;
  packed.tail = (static_cast<uint64_t>(n) << kLengthShift) | (parentheses ? kParentheses : 0);
  if (n >= 8) {
    packed.head = LoadLittleEndian<uint64_t>(word.data());
    if (n > 8) packed.tail |= LoadUpTo8(word.data() + 8, n - 8);
  } else {
    packed.head = LoadUpTo8(word.data(), n);
  }
  const size_t hash = HashOf(packed.head);
  if (((kSieve<D>[hash / 64] >> (hash % 64)) & 1) == 0) return false;
  for (size_t place = hash >> (kSieveBits - kTableBits);; place = (place + 1) % kTableSize) {
    const TableEntry& held = kTable[place];
    if (Matches(held, packed)) return D == Dialect::kWindows || (held.word.tail & kLaterEntry) == 0;
    if (held.word.tail == 0) return false;
  }
}

}  // namespace

std::span<const ReservedWordGroup> ReservedWordList() { return kGroups; }
std::span<const LaterWordGroup> LaterReservedWords() { return kLaterGroups; }

bool IsReservedWord(std::string_view word, Dialect dialect) {
  return dialect == Dialect::kWindows ? IsReserved<Dialect::kWindows>(word) : IsReserved<Dialect::kDos>(word);
}

std::string DeclaredKey(std::string_view word) { return UpperCase(WithoutParentheses(word)); }

void NoteDeclaredReservedNames(std::vector<std::string_view>& declared, std::set<std::string, std::less<>>& reserved,
                               std::vector<std::string>* added) {
  for (std::string_view name : declared) {
    // Either form: the name, and the name with "()" (built in place; no
    // reserved word is as long as the room).
    std::array<char, 2 * kMostPackedBytes> with{};
    bool is_reserved = IsReserved<Dialect::kWindows>(name);
    if (!is_reserved && name.size() + 2 <= with.size()) {
      std::memcpy(with.data(), name.data(), name.size());
      with[name.size()] = '(';
      with[name.size() + 1] = ')';
      is_reserved = IsReserved<Dialect::kWindows>(std::string_view(with.data(), name.size() + 2));
    }
    if (!is_reserved) continue;
    std::string key = UpperCase(name);
    if (reserved.contains(key)) continue;
    if (added != nullptr) added->push_back(key);
    reserved.insert(std::move(key));
  }
  declared.clear();
}

namespace {

// Whether the word is reserved in the run: in the Windows compilers'
// dialect, not when the program declares it as a name.
template <Dialect D>
bool ReservedInRun(const RunState& rs, std::string_view word) {
  if (!IsReserved<D>(word)) return false;
  if (D == Dialect::kDos || rs.DeclaredReservedNames.empty()) return true;
  return !rs.DeclaredReservedNames.contains(DeclaredKey(word));
}

template <Dialect D>
void FilterWords(RunState& rs) {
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
    if (ReservedInRun<D>(rs, word)) {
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

}  // namespace

void FilterReservedWords(RunState& rs) {
  if (rs.DialectFlag) {
    FilterWords<Dialect::kWindows>(rs);
  } else {
    FilterWords<Dialect::kDos>(rs);
  }
}

}  // namespace tarnwick
