// Helpers shared by the tests of the word extraction and ordering steps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/run_state.h"
#include "support/fake_host.h"
#include "words/program.h"

namespace tarnwick::testing {

// Any text numbered in a whole program's table, given the zeros after it
// that the scanner leaves after the words it builds.
inline uint32_t Intern(ProgramWords& words, std::string_view text) {
  std::string padded(text);
  padded.append(8, '\0');
  return words.InternPadded({padded.data(), text.size()});
}

// The failure number a call raises; 0 when it returns normally.
inline int16_t FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RunFailure& failure) {
    return failure.ErrorNumber;
  }
  return 0;
}

// A test fixture: a run state on a fake host whose files live in a fresh
// directory.
struct WordsFixture {
  TempDir dir;
  FakeHost host{dir.path().string()};
  RunState rs{host};
};

using Entry = std::pair<std::string, int16_t>;

// Puts the entries into slots 1.. of a table of `dim` slots, taking their
// string space as the collection pass would.
inline void FillTable(RunState& rs, const std::vector<Entry>& entries, int16_t dim) {
  rs.WordArrayDim = dim;
  rs.Words.Assign(static_cast<size_t>(dim) + 1);
  for (size_t i = 0; i < entries.size(); ++i) {
    rs.Words.Store(i + 1, entries[i].first, entries[i].second);
    rs.Strings.Take(static_cast<int64_t>(entries[i].first.size()));
  }
  rs.WordsFound = static_cast<int16_t>(entries.size());
  rs.NonReservedCount = static_cast<int16_t>(entries.size());
}

inline std::vector<Entry> TableEntries(const RunState& rs, int32_t count) {
  std::vector<Entry> entries;
  for (int32_t i = 1; i <= count; ++i) {
    entries.emplace_back(rs.Words.Text(static_cast<size_t>(i)), rs.Words.Line(static_cast<size_t>(i)));
  }
  return entries;
}

// Records what the first counter field of row 25 (columns 8 to 13) shows
// each time an update has just kept new counters: the change that leaves
// them waiting to be written. Reading the row writes them.
class CounterRecorder {
 public:
  explicit CounterRecorder(RunState& rs) : screen_(rs.screen()) {
    screen_.SetChangeListener([this, &rs] {
      if (rs.StatusLine.Pending()) shown.push_back(screen_.RowText(25).substr(7, 6));
    });
  }
  ~CounterRecorder() { screen_.SetChangeListener(nullptr); }
  CounterRecorder(const CounterRecorder&) = delete;
  CounterRecorder& operator=(const CounterRecorder&) = delete;

  std::vector<std::string> shown;

 private:
  Screen& screen_;
};

}  // namespace tarnwick::testing
