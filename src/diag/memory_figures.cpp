/*
 * Computes one set of memory figures from the word table, the string space and the current stack
 * depth. The table's capacity drives both the array space and the place of the string segment, and
 * EndOfMemory is derived from StringSegment, which must therefore be set first.
 */
#include "diag/memory_figures.h"

#include <algorithm>
#include <cstdint>

namespace tarnwick {

MemoryFigures TakeMemoryFigures(RunState& rs) {
  MemoryFigures figures;

  // The table exists from the collection pass on; slot 0 is not a slot. It
  // never has more than 32,767 slots, so no figure below can overflow.
  const int32_t capacity =
      static_cast<int32_t>(std::min<size_t>(rs.Words.empty() ? 0 : rs.Words.size() - 1, 32767));
  int32_t filled = 0;
  for (int32_t slot = 1; slot <= capacity; ++slot) {
    if (!rs.Words.Text(static_cast<size_t>(slot)).empty()) ++filled;
  }
  const int32_t table_bytes = capacity * MemoryFigures::kSlotBytes;

  const int32_t free_strings = std::clamp(rs.Strings.Free(), 0, StringSpace::kSize);
  figures.FreeStringSpace = free_strings;
  figures.FreeArraySpace = std::max(capacity - filled, 0) * MemoryFigures::kSlotBytes;
  const char stack_mark = 0;
  // The address of a local stands for the present stack depth. Taking the distance either way
  // round makes the direction of stack growth irrelevant, and a StackBase of 0 counts as nothing
  // in use.
  const auto here = reinterpret_cast<std::uintptr_t>(&stack_mark);
  const std::uintptr_t in_use =
      rs.StackBase == 0 ? 0 : (rs.StackBase > here ? rs.StackBase - here : here - rs.StackBase);
  // Compared at full width before narrowing, so a depth of many megabytes gives 0 instead of a
  // wrapped number.
  const int32_t modelled_free = in_use >= static_cast<std::uintptr_t>(MemoryFigures::kModelledStack)
                                    ? 0
                                    : MemoryFigures::kModelledStack - static_cast<int32_t>(in_use);
  figures.FreeStackSpace = std::clamp(std::min(modelled_free, rs.host.FreeStackSpace()), 0,
                                      MemoryFigures::kModelledStack);
  // Rounds up to a whole paragraph: 100 table bytes give 115 / 16 = 7, which is address 112.
  figures.StringSegment = (table_bytes + 15) / 16;
  figures.StringOffset = StringSpace::kSize - free_strings;
  figures.EndOfMemory = figures.StringSegmentAddress() + StringSpace::kSize - 1;
  figures.FreeStringParagraphs = free_strings / 16;
  return figures;
}

}  // namespace tarnwick
