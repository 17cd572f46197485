// The memory figures of the failure reports, answered on any host.
//
// The reports describe the program's memory in the figures of a small
// segmented machine: free string space, free table space, free stack space,
// the end of memory and where the text variables live. Here they come from
// a model of the program's two fixed stores, laid out one after the other
// from address 0:
//
//   [ word table: slot capacity x kSlotBytes ][ string space: kSize bytes ]
//                                             ^ string segment, on a 16-byte
//                                               paragraph boundary
//
// - String space: the bytes of the string space not in use.
// - Array space: the unused slots of the word table, in bytes (0 before the
//   table exists and when it is full).
// - Stack space: the room left in a modelled stack of one 64 KiB segment
//   (kModelledStack, the largest a 16-bit segment holds): 65,536 less the
//   bytes of the real call stack in use since the run began, never below 0
//   and never more than the host reports free. The real stack of a modern
//   host (megabytes) would not fit the figure's field; the model answers the
//   same question, how much deeper the program could still call, at the
//   scale of the rest of the layout.
// - End of memory: the address of the last byte of the string space, the
//   last byte the program may use.
// - String segment: the paragraph number (address / 16) at which the string
//   space starts; the offset of a text variable within it is the place the
//   next text would be put, the bytes in use.
// - Free string paragraphs: the free string space in 16-byte paragraphs,
//   the figure of the memory block's four-digit "String Segment:" field. The
//   string space is 768 KiB, so it is at most 49,152 (C000 hexadecimal).
//
// Taking the figures never raises and changes nothing.
#pragma once

#include <cstdint>

#include "state/run_state.h"

namespace tarnwick {

struct MemoryFigures {
  // A slot of the word table: the descriptor of its text in the string
  // space and its 16-bit line number.
  static constexpr int32_t kSlotBytes = StringSpace::kDescriptorBytes + 2;
  static constexpr int32_t kModelledStack = 65536;

  int32_t FreeStringSpace = 0;
  int32_t FreeArraySpace = 0;
  int32_t FreeStackSpace = 0;
  int32_t EndOfMemory = 0;
  int32_t StringSegment = 0;  // paragraph number; linear address is x 16
  int32_t StringOffset = 0;
  int32_t FreeStringParagraphs = 0;

  int32_t StringSegmentAddress() const { return StringSegment * 16; }
};

MemoryFigures TakeMemoryFigures(RunState& rs);

}  // namespace tarnwick
