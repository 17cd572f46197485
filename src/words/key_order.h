// The order of the sort, fast: a stable radix sort of the word table's
// entries by their upper-case keys, which only a sort over the whole key
// with equal keys in table order may replace (std::stable_sort with a
// comparison of UpperCase texts: tests/words/key_order_test.cpp compares
// them). The exchange sort that the sort's progress describes would take
// up to 32,767 passes; this takes a few passes over the entries whatever
// their order (the "distinct" input of tarnwick_whole_run, 32,767 words in
// descending order).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "words/program.h"
#include "state/word_table.h"

namespace tarnwick {

// An entry of the sort: its 0-based position in the table before the sort
// (a table has at most 32,767 entries to sort). The sort moves only these;
// each entry's key prefix stays in one array in table order and decides
// most comparisons, and the rest of a key is read from the table. Two bytes
// an entry to move and eight to look up, instead of a record of both moved
// about, keeps the arrays small: fewer fresh pages for the system to hand
// out.
using SortEntry = uint16_t;

// The entries of slots 1 to n in order of their upper-case keys (byte by
// byte as unsigned values, a key that begins the other first), equal keys
// in table order: place k of the result holds the entry that goes to slot
// k + 1. `room` is scratch of n numbers, which the caller may use again
// afterwards; `entries` has room for 2n entries, and the result lies in it.
const SortEntry* OrderByUpperCaseKey(const WordTable& words, size_t n, uint64_t* room, SortEntry* entries);

// The same order for words of any number, with no 32,767 ceiling: the
// words `ids` of a whole program's table. Place k of the result holds the
// position in `ids` of the word that goes to place k. `room` is scratch of
// ids.size() numbers; `entries` has room for twice as many entries, and
// the result lies in it.
const uint32_t* OrderByUpperCaseKey(const ProgramWords& words, std::span<const uint32_t> ids, uint64_t* room,
                                    uint32_t* entries);

}  // namespace tarnwick
