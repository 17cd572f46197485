// The whole program's word numbers against the plain way of giving them: a
// std::unordered_map from text to the number of words met before.
#include "words/program.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "words/reserved_words.h"
#include "words/words_support.h"

namespace tarnwick {
namespace {

class PlainWords {
 public:
  uint32_t Intern(const std::string& text) {
    const auto [at, added] = numbers_.try_emplace(text, static_cast<uint32_t>(numbers_.size()));
    return at->second;
  }

 private:
  std::unordered_map<std::string, uint32_t> numbers_;
};

void ExpectSameNumbers(const std::vector<std::string>& texts) {
  ProgramWords words;
  PlainWords plain;
  for (const std::string& text : texts) {
    const uint32_t number = testing::Intern(words, text);
    ASSERT_EQ(number, plain.Intern(text)) << "\"" << text << "\"";
    ASSERT_EQ(words.Text(number), text);
    ASSERT_EQ(words.Reserved(number), IsReservedWord(text)) << "\"" << text << "\"";
  }
}

// Words that agree in every byte but one, at every place up to 20 and in
// lengths around the eight bytes compared as one number; letter case and a
// zero byte tell words apart as any other byte does.
TEST(ProgramWords, NumbersAsAMapAtEveryLengthAndPlace) {
  std::vector<std::string> texts = {"", "A", "a", "PRINT", "print", "Print", "x()", "X()", std::string(1, '\0'),
                                    std::string("A\0", 2), std::string("A\0B", 3)};
  for (size_t length = 1; length <= 20; ++length) {
    const std::string base(length, 'Q');
    texts.push_back(base);
    for (size_t place = 0; place < length; ++place) {
      for (const char c : {'R', 'q', '\0', '\xff'}) {
        std::string text = base;
        text[place] = c;
        texts.push_back(text);
        texts.push_back(text);  // met again
      }
    }
  }
  ExpectSameNumbers(texts);
}

// Enough words for the slots to be grown many times, each met several
// times in a random order.
TEST(ProgramWords, NumbersAsAMapAcrossGrowth) {
  std::mt19937 random(18);
  std::vector<std::string> distinct;
  for (int i = 0; i < 40000; ++i) {
    std::string text;
    const size_t length = 1 + random() % 14;
    for (size_t k = 0; k < length; ++k) text += static_cast<char>('A' + random() % 6);
    distinct.push_back(text);
  }
  std::vector<std::string> texts;
  for (int i = 0; i < 200000; ++i) texts.push_back(distinct[random() % distinct.size()]);
  ExpectSameNumbers(texts);
}

// Words taken back are as if never met: the words kept keep their numbers
// and texts, and a word taken back that is met again is numbered as a new
// word would be, from the count kept on. Taken back to every kind of
// place: none kept, a few, and after the slots have grown.
TEST(ProgramWords, WordsTakenBackAreAsIfNeverMet) {
  std::vector<std::string> texts;
  for (int i = 0; i < 5000; ++i) texts.push_back("W" + std::to_string(i * 7919 % 100003));
  for (const size_t kept : {size_t{0}, size_t{1}, size_t{9}, size_t{700}, size_t{3000}, size_t{4999}}) {
    SCOPED_TRACE(std::to_string(kept) + " kept");
    ProgramWords words;
    for (const std::string& text : texts) testing::Intern(words, text);
    words.TakeBackTo(kept);
    ASSERT_EQ(words.size(), kept);
    // The same words again, in the other order: those kept are found, the
    // others numbered anew as a plain map of the kept ones would number them.
    PlainWords plain;
    for (size_t i = 0; i < kept; ++i) plain.Intern(texts[i]);
    for (size_t i = texts.size(); i-- > 0;) {
      const uint32_t number = testing::Intern(words, texts[i]);
      ASSERT_EQ(number, plain.Intern(texts[i])) << texts[i];
      ASSERT_EQ(words.Text(number), texts[i]);
    }
    EXPECT_EQ(words.size(), texts.size());
  }
}

}  // namespace
}  // namespace tarnwick
