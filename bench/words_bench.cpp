// The word passes at full size: a generated source of 32,767 words
// (thousands of distinct names, case variants, random order) collected,
// filtered and sorted on a host whose pauses and clock cost nothing.
//
// BM_ExchangeSort runs the exchange sort of adjacent entries as the sort
// step describes it (upper-case keys made at every comparison) once on the
// same table, times SortWords on that table in the same run, and reports
// the ratio as the counter "speedup". BM_ExchangeSortKeysOnce does the same
// against an exchange sort that makes every key once, the stronger of the
// two baselines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "base/text.h"
#include "console/host.h"
#include "state/run_state.h"
#include "support/exchange_sort.h"
#include "words/collect.h"
#include "words/reserved_words.h"
#include "words/sort.h"
#include "words/status_line.h"

namespace tarnwick {
namespace {

constexpr int kWordCount = 32767;
constexpr int kDistinctNames = 4000;
const std::string kSourceName = "bench.bas";

class BenchHost final : public Host {
 public:
  explicit BenchHost(const std::string& directory) : Host(files_), files_(directory) {}
  void Present() override {}
  void Beep() override {}
  bool KeyWaiting() override { return false; }
  int WaitKey() override { return ' '; }
  std::string TimeOfDay() override { return "09:00:00"; }
  std::string Date() override { return "12-20-2026"; }
  void Pause(int) override {}
  int32_t FreeStackSpace() override { return 60000; }

 protected:
  void Exit(int status) override { std::exit(status); }

 private:
  Files files_;
};

// The generated source in a directory of its own, removed at the end.
class SourceDirectory {
 public:
  SourceDirectory() {
    path_ = std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    std::ofstream out(path_ / kSourceName, std::ios::binary | std::ios::trunc);
    const std::string text = Generate();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  ~SourceDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string path() const { return path_.string(); }

 private:
  static std::string Generate() {
    std::mt19937 random(1989);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string tail = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string suffixes[] = {"", "", "", "$", "%", "&", "!", "#"};
    std::vector<std::string> names;
    while (static_cast<int>(names.size()) < kDistinctNames) {
      std::string name(1, letters[static_cast<size_t>(below(26))]);
      const int length = 2 + below(9);
      while (static_cast<int>(name.size()) < length) name += tail[static_cast<size_t>(below(36))];
      name += suffixes[below(8)];
      if (IsReservedWord(name) || IsReservedWord(name + "()")) continue;
      if (std::find(names.begin(), names.end(), name) != names.end()) continue;
      names.push_back(name);
    }
    auto variant = [&](std::string name) {
      switch (below(4)) {
        case 0: break;  // upper case
        case 1:
          for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          break;
        case 2:
          for (size_t i = 1; i < name.size(); ++i) name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
          break;
        default:
          for (char& c : name) {
            if (below(2) != 0) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          }
      }
      return name;
    };
    const char* separators[] = {" = ", ", ", " + ", ": ", " * ", " / "};
    std::string source;
    int words = 0;
    while (words < kWordCount) {
      const int on_line = std::min(1 + below(8), kWordCount - words);
      std::string line = "  ";
      for (int w = 0; w < on_line; ++w) {
        if (w > 0) line += separators[below(6)];
        if (below(6) == 0) line += "12.5 + ";         // a number: no word
        if (below(8) == 0) line += "\"a string\", ";  // a literal: no word
        line += variant(names[static_cast<size_t>(below(kDistinctNames))]);
        if (below(5) == 0) line += "(1)";              // stored with "()"
      }
      if (below(10) == 0) line += "  ' a comment";
      source += line + "\r\n";
      words += on_line;
      if (below(12) == 0) source += "\r\n";
    }
    return source;
  }

  std::filesystem::path path_;
};

const SourceDirectory& Source() {
  static const SourceDirectory directory;
  return directory;
}

// A run state with file 1 open on the generated source and the largest
// word table.
struct Run {
  BenchHost host{Source().path()};
  RunState rs{host};
  Run() {
    rs.SourceBaseName = kSourceName;
    rs.WordArrayDim = 32767;
    if (!rs.files().OpenInput(kSourceFile, kSourceName)) std::abort();
  }
};

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "words_bench: %s\n", what);
    std::abort();
  }
}

using Entries = std::vector<std::pair<std::string, int16_t>>;

// Slots 1 to count of the table as (word, line) pairs.
Entries TableEntries(const RunState& rs, int count) {
  Entries entries;
  for (int i = 1; i <= count; ++i) {
    entries.emplace_back(rs.Words.Text(static_cast<size_t>(i)), rs.Words.Line(static_cast<size_t>(i)));
  }
  return entries;
}

// The filtered table in reading order: the sort's real input.
const std::vector<std::pair<std::string, int16_t>>& FilteredTable() {
  static const auto table = [] {
    Run run;
    CollectWords(run.rs);
    Check(run.rs.WordsFound == kWordCount, "the generated source does not give 32,767 words");
    FilterReservedWords(run.rs);
    Check(run.rs.NonReservedCount == kWordCount, "the generated source holds reserved words");
    return TableEntries(run.rs, run.rs.NonReservedCount);
  }();
  return table;
}

void LoadTable(RunState& rs) {
  const auto& table = FilteredTable();
  rs.Words.Assign(static_cast<size_t>(rs.WordArrayDim) + 1);
  for (size_t i = 0; i < table.size(); ++i) rs.Words.Store(i + 1, table[i].first, table[i].second);
  rs.WordsFound = static_cast<int16_t>(table.size());
  rs.NonReservedCount = static_cast<int16_t>(table.size());
}

void BM_CollectWords(benchmark::State& state) {
  for (auto _ : state) {
    Run run;
    CollectWords(run.rs);
    benchmark::DoNotOptimize(run.rs.WordsFound);
  }
}

void BM_FilterReservedWords(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Run run;
    CollectWords(run.rs);
    state.ResumeTiming();
    FilterReservedWords(run.rs);
    benchmark::DoNotOptimize(run.rs.NonReservedCount);
  }
}

void BM_SortWords(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Run run;
    LoadTable(run.rs);
    state.ResumeTiming();
    SortWords(run.rs);
    benchmark::DoNotOptimize(run.rs.Words.Slots().data());
  }
}

void BM_CollectFilterSort(benchmark::State& state) {
  for (auto _ : state) {
    Run run;
    CollectWords(run.rs);
    FilterReservedWords(run.rs);
    SortWords(run.rs);
    benchmark::DoNotOptimize(run.rs.SortedCount);
  }
}

// The same exchange sort with every key made once and moved with its entry.
void ExchangeSortKeysOnce(RunState& rs) {
  rs.SortStart = rs.host.TimeOfDay();
  ShowStatusLine(rs, Pass::kSorting);
  rs.SortedCount = rs.NonReservedCount;
  const int n = rs.SortedCount;
  std::vector<std::string> keys(static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) keys[static_cast<size_t>(i)] = UpperCase(rs.Words.Text(static_cast<size_t>(i)));
  bool swapped = false;
  for (int k = n; k >= 1; --k) {
    for (int j = 1; j <= k - 1; ++j) {
      const auto a = static_cast<size_t>(j);
      if (keys[a] > keys[a + 1]) {
        std::swap(keys[a], keys[a + 1]);
        std::swap(rs.Words.Slots()[a], rs.Words.Slots()[a + 1]);
        swapped = true;
      }
    }
    rs.SortPassNumber = static_cast<int16_t>(k);
    UpdateStatusLine(rs, Pass::kSorting);
    if (!swapped) {
      k = 1;
      rs.SortPassNumber = static_cast<int16_t>(k);
      UpdateStatusLine(rs, Pass::kSorting);
    }
    swapped = false;
  }
  rs.SortEnd = rs.host.TimeOfDay();
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Times the exchange sort on the filtered table, then SortWords on the same
// table (best of several runs), checks that both give the same table and
// the same row 25, and reports the ratio.
template <void (*ExchangeSort)(RunState&)>
void BM_ExchangeSort(benchmark::State& state) {
  double fast = 1e9;
  Entries fast_words;
  std::string fast_row;
  for (int i = 0; i < 20; ++i) {
    Run run;
    LoadTable(run.rs);
    const auto start = std::chrono::steady_clock::now();
    SortWords(run.rs);
    fast = std::min(fast, Seconds(std::chrono::steady_clock::now() - start));
    if (i == 0) {
      fast_words = TableEntries(run.rs, run.rs.SortedCount);
      fast_row = run.rs.screen().RowText(25);
    }
  }
  double slow = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Run run;
    LoadTable(run.rs);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    ExchangeSort(run.rs);
    slow = Seconds(std::chrono::steady_clock::now() - start);
    state.PauseTiming();
    Check(TableEntries(run.rs, run.rs.SortedCount) == fast_words && run.rs.screen().RowText(25) == fast_row,
          "the exchange sort and SortWords disagree");
    state.ResumeTiming();
  }
  state.counters["sort_words_ms"] = fast * 1e3;
  state.counters["exchange_ms"] = slow * 1e3;
  state.counters["speedup"] = slow / fast;
}

BENCHMARK(BM_CollectWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterReservedWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectFilterSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeSort<ExchangeSortKeysOnce>)->Name("BM_ExchangeSortKeysOnce")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeSort<testing::ExchangeSort>)->Name("BM_ExchangeSort")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
