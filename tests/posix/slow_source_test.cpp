// A source that arrives slowly: a FIFO fed one line at a time, the next
// line only once the screen has been drawn showing the line before it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/host.h"
#include "state/run_state.h"
#include "support/fake_host.h"
#include "words/collect.h"

namespace tarnwick {
namespace {

using testing::TempDir;

// A host whose drawing is recorded: row 25 as it stood at every Present.
class DrawingHost final : public Host {
 public:
  explicit DrawingHost(const std::string& directory) : Host(files_), files_(directory) {}

  void Present() override {
    std::lock_guard<std::mutex> lock(mutex_);
    drawn_.push_back(screen().RowText(25));
    changed_.notify_all();
  }
  void Beep() override {}
  bool KeyWaiting() override { return false; }
  int WaitKey() override { return ' '; }
  std::string TimeOfDay() override { return "09:00:00"; }
  std::string Date() override { return "12-20-2026"; }
  void Pause(int) override {}
  int32_t FreeStackSpace() override { return 60000; }

  // Waits until a drawing shows `text` at the start of row 25.
  bool WaitForDrawing(const std::string& text) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] {
      for (const std::string& row : drawn_) {
        if (row.compare(0, text.size(), text) == 0) return true;
      }
      return false;
    });
  }

 protected:
  void Exit(int status) override { throw testing::ProcessEnded{status}; }

 private:
  Files files_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> drawn_;
};

std::string Counters(int line, int words) {
  char text[32];
  std::snprintf(text, sizeof text, " Line: %6d  Word:%7d", line, words);
  return text;
}

struct Feed {
  const char* name;
  const char* line_end;
};

class SlowSource : public ::testing::TestWithParam<Feed> {};

TEST_P(SlowSource, EachLineIsShownBeforeTheNextIsWaitedFor) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("slow.bas").c_str(), 0600), 0);
  DrawingHost host(dir.path().string());
  RunState rs(host);
  rs.SourceBaseName = "slow.bas";
  rs.WordArrayDim = 100;
  rs.SourceSize = 0;  // a FIFO has no size
  host.screen().Color(rs.FgColor, rs.BgColor);
  host.screen().Clear();

  constexpr int kLines = 4;
  std::vector<bool> shown(kLines + 1, false);
  std::thread feeder([&] {
    FILE* fifo = std::fopen(dir.File("slow.bas").c_str(), "w");
    if (fifo == nullptr) return;
    for (int line = 1; line <= kLines; ++line) {
      // Two words a line; the line after it only once this one is drawn.
      std::fprintf(fifo, "A%d = B%d%s", line, line, GetParam().line_end);
      std::fflush(fifo);
      shown[static_cast<size_t>(line)] = host.WaitForDrawing(Counters(line, 2 * line));
    }
    std::fclose(fifo);
  });
  ASSERT_TRUE(rs.files().OpenInput(kSourceFile, "slow.bas"));
  CollectWords(rs);
  feeder.join();

  for (int line = 1; line <= kLines; ++line) EXPECT_TRUE(shown[static_cast<size_t>(line)]) << "line " << line;
  EXPECT_EQ(rs.LinesRead, kLines);
  EXPECT_EQ(rs.WordsFound, 2 * kLines);
  EXPECT_EQ(rs.Words.Text(7), "A4");
  EXPECT_EQ(rs.Words.Line(7), 4);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, SlowSource,
                         ::testing::Values(Feed{"CrLf", "\r\n"}, Feed{"Cr", "\r"}, Feed{"Lf", "\n"}),
                         [](const ::testing::TestParamInfo<Feed>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick
