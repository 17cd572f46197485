// The top of a page of the list file: the page title with its number, the
// one-time list heading naming the source and list files, the column titles,
// and the form feed between pages. Each top tells the list writer how many
// lines it counts for through PageLineCount:
//
//   paginated, first page   empty, empty, title, version, source/list,
//                           empty, column titles                        10
//   paginated, later page   form feed line, empty, title, version,
//                           column titles                                8
//   not paginated           empty, date/title/time, source/list, empty   5
//
// (The two empty lines of a paginated top count three, the two title lines
// four: the counts are the printer's, and a full page of 64 is 61 lines.)
#pragma once

#include <cstdint>
#include <string_view>

#include "state/run_state.h"

namespace tarnwick {

inline constexpr std::string_view kTarnwickTitle =
    "Tarnwick, a Source File Cross-Referencer for Power-BASIC";
// The list heading of a list that is not paginated, and the start of the
// page title of one that is: a list file begins with one of them, after
// its date (which is how an earlier list is known again).
inline constexpr std::string_view kListTitle = "Tarnwick Cross-Reference List";
inline constexpr std::string_view kPageTitleStart = "Tarnwick: ";

// Builds PageTitleLine and VersionLine with today's date; every page of the
// run carries the same date.
void BuildHeaderLines(RunState& rs);

// Writes the top of a page and sets PageLineCount: `page_figure` is the
// page number as the title shows it, and the column titles are written
// when `column_titles` (not on a page started while the list's last entry
// is written, or after it).
void StartPage(RunState& rs, std::string_view page_figure, bool column_titles);
// The top of page PageNumber of the single-file run, whose title shows a
// page beyond 999 as "%" and the number. `position` is the table position
// being written (0 before the first entry) and `word_count` the number of
// words in the table: the column titles come while position < word_count.
void StartPage(RunState& rs, int16_t position, int16_t word_count);
// The top of page `page` of a whole program (/i), whose number is shown
// whole, however wide.
void StartProgramPage(RunState& rs, int64_t page, bool column_titles);

// The byte that starts a new page of the list file.
inline constexpr unsigned char kFormFeed = 12;
// A form feed, only when paginating.
void EjectPage(RunState& rs);

}  // namespace tarnwick
