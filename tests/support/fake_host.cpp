/*
 * Lets a test run the whole program in its own process, with real files in a temporary directory
 * but scripted keys and a simulated clock. The program ends by an exception that Run catches and
 * turns into the exit status, so the host can still be inspected afterwards.
 */
#include "support/fake_host.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "run/run_sequence.h"

namespace tarnwick::testing {

TempDir::TempDir() {
  std::random_device random;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            ("tarnwick-test-" + std::to_string(random()) + std::to_string(random()));
    // False means the name already exists, so another is drawn; a directory is never shared.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Put(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Get(const std::string& name) const {
  // A file that cannot be opened reads as empty text, the same as an empty file.
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

FakeHost::FakeHost(const std::string& directory) : Host(owned_files_), owned_files_(directory, true) {}

void FakeHost::Beep() { beeps.push_back(screen().PlainText()); }

int FakeHost::WaitKey() {
  ++waits;
  if (!typed_ahead.empty()) {
    const int key = typed_ahead.front();
    typed_ahead.pop_front();
    return key;
  }
  const Screen& s = screen();
  prompts.push_back({s.Row(), s.Column(), s.RowText(s.Row()), s.RowText(Screen::kRows),
                     s.Row() > 1 ? s.RowText(s.Row() - 1) : ""});
  if (answers.empty()) return ' ';
  const int key = answers.front();
  answers.pop_front();
  return key;
}

std::string FakeHost::TimeOfDay() {
  // The clock wraps at midnight: 86405 seconds shows as 00:00:05.
  const int32_t s = now_seconds % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return text;
}

void FakeHost::Exit(int status) {
  exit_status = status;
  throw ProcessEnded{status};
}

int FakeHost::Run(const std::vector<std::string>& arguments) {
  try {
    RunTarnwick(*this, arguments);
  } catch (const ProcessEnded& ended) {
    return ended.status;
  }
  return -1;  // not reached: a run always ends through EndProcess
}

}  // namespace tarnwick::testing
