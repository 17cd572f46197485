// A host for tests: the virtual screen, scripted key presses, a clock whose
// pauses advance it without sleeping, and files in a temporary directory.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "console/host.h"

namespace tarnwick::testing {

// Thrown by FakeHost::EndProcess so a test gets control back.
struct ProcessEnded {
  int status;
};

// A fresh temporary directory, removed again with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  void Put(const std::string& name, const std::string& bytes) const;
  std::string Get(const std::string& name) const;
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

// The screen as it stood while the program waited for a key.
struct Prompt {
  int row;
  int column;
  std::string row_text;    // the cursor's row
  std::string status_row;  // row 25
  std::string row_above;   // the row above the cursor's
};

class FakeHost final : public Host {
 public:
  // Files resolve in `directory`, and no name reaches a file outside it.
  explicit FakeHost(const std::string& directory);

  void Present() override { ++presents; }
  void Beep() override;
  bool KeyWaiting() override { return !typed_ahead.empty(); }
  int WaitKey() override;
  std::string TimeOfDay() override;
  std::string Date() override { return date; }
  void Pause(int seconds) override {
    now_seconds += seconds;
    pauses.push_back(seconds);
    paused_status_rows.push_back(screen().RowText(Screen::kRows));
  }
  int32_t FreeStackSpace() override { return 60000; }

  // As the environment's NO_COLOR does.
  void DrawWithoutColours() { Host::DrawWithoutColours(true); }

  // Runs Tarnwick with these arguments; returns the exit status.
  int Run(const std::vector<std::string>& arguments);

  // Keys typed before the program asks: they are waiting, so emptying the
  // keyboard discards them.
  std::deque<int> typed_ahead;
  // Keys pressed while the program waits for one: each wait takes the next;
  // with none left a wait returns a blank, as without a keyboard.
  std::deque<int> answers;
  // Every wait that found no key typed ahead.
  std::vector<Prompt> prompts;
  int waits = 0;
  int32_t now_seconds = 9 * 3600;  // the clock starts at 09:00:00
  std::string date = "12-20-2026";
  std::vector<int> pauses;
  // Row 25 as it stood at each pause.
  std::vector<std::string> paused_status_rows;
  int presents = 0;
  // Each beep records the screen text at that moment.
  std::vector<std::string> beeps;
  int exit_status = -1;

 protected:
  void Exit(int status) override;

 private:
  Files owned_files_;
};

}  // namespace tarnwick::testing
