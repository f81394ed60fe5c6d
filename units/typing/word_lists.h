// The word lists of the typing units, apart from the units so that one test can check them all:
// every kana of them must have a romaji (romaji.h) or a key pair (kana_keys.h) as their unit needs.
#pragma once
#include <string>
#include <vector>

namespace pk::typing {

// The two one-minute tests (ROME63, SHIP42): words of two, three and four kana. ROME63 asks some
// of them in katakana ("スリル", "ガソリン"), SHIP42 in hiragana (in_hiragana).
extern const std::vector<const char*> kTestTwoKana;
extern const std::vector<const char*> kTestThreeKana;
extern const std::vector<const char*> kTestFourKana;

// SHIP41: the words of rows 2 to 5, and the sentences of sets 21 to 32 phrase by phrase (the
// いろは poem, then nine lines of our own).
extern const std::vector<const char*> kPracticeTwoKana;
extern const std::vector<const char*> kPracticeThreeKana;
extern const std::vector<const char*> kPracticeFourKana;
extern const std::vector<std::vector<const char*>> kPracticeSentences;

// The text with its katakana turned into the hiragana of the same sound.
std::string in_hiragana(const std::string& kana);

}  // namespace pk::typing
