// The word table: slots 1 to WordArrayDim, one entry of the source in each,
// its word (text) and the physical line it stands on (a 16-bit number).
// Slot 0 exists and is never used, so slot numbers are those of the table.
//
// The texts are kept one after the other in one text store; a slot is a
// small handle (where its text starts, how long it is, its line number), so
// the reserved-word filter and the sort move eight bytes per entry and the
// text of an entry never moves. An empty slot has an empty text and line 0.
//
// The store only grows: a slot emptied by the filter leaves its bytes
// behind, and a text that grows (the list writer's continued label) is
// written again at the end unless it is already last. The string space
// accounting of the run is separate and keeps its own rule; the store is
// only where the bytes lie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/failure_places.h"

namespace tarnwick {

class WordTable {
 public:
  struct Slot {
    uint32_t offset = 0;
    uint16_t length = 0;
    int16_t line = 0;
  };
  // A text the 16-bit length cannot hold. The scanner's words are at most
  // 257 bytes and a continued label adds 8 at a page break, so no run
  // comes near it; storing one raises out of string space.
  static constexpr size_t kLongestText = 65535;

  // Slots 0 to size - 1, every one empty; the texts held before are gone.
  void Assign(size_t size);
  // Slots 0 to size - 1 (0 before the table is created).
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  std::string_view Text(size_t slot) const {
    const Slot& s = slots_[slot];
    return {text_.get() + s.offset, s.length};
  }
  int16_t Line(size_t slot) const { return slots_[slot].line; }

  // Puts text (followed by suffix) and line into the slot.
  void Store(size_t slot, std::string_view text, int16_t line, std::string_view suffix = {});
  // Room for at least `room` bytes of text after the texts held, where a
  // text can be built in place before StoreBuilt makes it a slot's: the
  // scanner's words are never copied. The room stays valid until the next
  // call that adds a text.
  char* BuildRoom(size_t room) {
    if (room > text_capacity_ - text_size_) Grow(text_size_ + room);  // the old store goes at once
    return text_.get() + text_size_;
  }
  // The first `length` bytes of the build room become the slot's text.
  void StoreBuilt(size_t slot, size_t length, int16_t line) {
    CheckLength(length, place::kWordTooLong);
    Slot& s = slots_[slot];
    s.offset = static_cast<uint32_t>(text_size_);
    s.length = static_cast<uint16_t>(length);
    s.line = line;
    text_size_ += length;
  }
  // The same for a table that keeps marks (KeepMarks): the byte after the
  // text is the slot's mark, and stays with the text.
  void StoreBuiltMarked(size_t slot, size_t length, int16_t line) {
    StoreBuilt(slot, length, line);
    text_[text_size_++] = 0;
  }
  // From now on every text is followed by a byte for its mark (the /m
  // switch), which moves with the slot as the slot's text does; a table
  // that keeps none is as it ever was. Called on a table just assigned.
  void KeepMarks() { marked_ = true; }
  bool KeepsMarks() const { return marked_; }
  // The slot's mark (a Use value of words/use_marks.h), of a table that
  // keeps marks.
  uint8_t Mark(size_t slot) const {
    const Slot& s = slots_[slot];
    return static_cast<uint8_t>(text_[s.offset + s.length]);
  }
  void SetMark(size_t slot, uint8_t mark) {
    const Slot& s = slots_[slot];
    text_[s.offset + s.length] = static_cast<char>(mark);
  }
  // Appends to the slot's text.
  void Append(size_t slot, std::string_view suffix);
  // Converts the slot's text to upper case where it lies.
  void UpperCase(size_t slot);
  // Slot `to` takes the entry of slot `from` (which keeps it too).
  void Copy(size_t to, size_t from) { slots_[to] = slots_[from]; }
  // Empties the slot: empty text, line 0.
  void Clear(size_t slot) { slots_[slot] = Slot{}; }
  // Gives up every text (each slot's text becomes empty); the line numbers
  // stay.
  void ReleaseTexts();

  // The slots, for moving entries around as whole handles.
  std::span<Slot> Slots() { return {slots_.get(), size_}; }
  std::span<const Slot> Slots() const { return {slots_.get(), size_}; }

 private:
  struct FreeMemory {
    void operator()(void* memory) const { std::free(memory); }
  };
  // Failure 14 when `length` is beyond the longest text: a check inline,
  // and the raise out of the way.
  static void CheckLength(size_t length, int32_t place) {
    if (length > kLongestText) RaiseTooLong(place);
  }
  [[noreturn, gnu::cold]] static void RaiseTooLong(int32_t place);
  // Copies text and suffix behind the texts held, making room when needed,
  // and returns where they start.
  uint32_t Place(std::string_view text, std::string_view suffix);
  // Makes room for at least `needed` bytes of text; the texts held are kept
  // and the store they lay in before is handed back.
  std::unique_ptr<char[], FreeMemory> Grow(size_t needed);

  // calloc'ed: the slots of a large table that no word reaches are never
  // touched, so they take no memory.
  std::unique_ptr<Slot[], FreeMemory> slots_;
  size_t size_ = 0;
  // The text arena: every text lies here, one after the other, in the order
  // stored. malloc'ed with room for what the string space can hold, so its
  // pages are touched only as the texts arrive.
  std::unique_ptr<char[], FreeMemory> text_;
  size_t text_size_ = 0;
  size_t text_capacity_ = 0;
  bool marked_ = false;
};

}  // namespace tarnwick
