// POSTNET and the FIM facing identification marks (USPS): the table and the bar lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "barcode/BarLL.h"
#include "tests/barcode/Modules.h"

namespace {

void Encode(TLLBarcode& bc, btCodeTypes type, const std::string& code) {
  SetCode(bc, type, code);
  bc.Encode();
}

// USPS: a digit is five bars, two of them full; the full bars weigh 7, 4, 2, 1, 0 from the left
// and add up to the digit, 7 + 4 = 11 standing for 0.
TEST(PostnetTable, DigitsFollowTheWeights) {
  const int weights[] = {7, 4, 2, 1, 0};
  for (int d = 0; d < 10; ++d) {
    const AnsiString& p = PostnetTable->Patterns[d];
    ASSERT_EQ(p.size(), 5u) << "digit " << d;
    int tall = 0, value = 0;
    for (int i = 0; i < 5; ++i)
      if (p[i] == '1') ++tall, value += weights[i];
    EXPECT_EQ(tall, 2) << "digit " << d;
    EXPECT_EQ(value, d == 0 ? 11 : d) << "digit " << d;
  }
  EXPECT_EQ(PostnetTable->FimPatterns[0], "110010011");
  EXPECT_EQ(PostnetTable->FimPatterns[1], "101101101");
  EXPECT_EQ(PostnetTable->FimPatterns[2], "110101011");
}

struct PostnetCase {
  const char* code;
  const char* prepared;
  const char* bars;  // without the frame bars
};

class PostnetSymbol : public ::testing::TestWithParam<PostnetCase> {};

TEST_P(PostnetSymbol, FramesTheDigitsWithTallBars) {
  const PostnetCase& c = GetParam();
  TLLBarcode bc;
  Encode(bc, Postnet, c.code);
  EXPECT_STREQ(bc.Text, c.prepared) << "code '" << c.code << "'";
  EXPECT_EQ(ModuleString(bc), std::string("1") + c.bars + "1") << "code '" << c.code << "'";
}

// Worked out by hand: 0 = 11000, 1 = 00011, 2 = 00101, 3 = 00110, 4 = 01001, 5 = 01010,
// 6 = 01100, 7 = 10001, 8 = 10010, 9 = 10100.
INSTANTIATE_TEST_SUITE_P(
    Table, PostnetSymbol,
    ::testing::Values(
        // empty: five zeros and the check digit 0, 32 bars
        PostnetCase{"", "000000", "11000" "11000" "11000" "11000" "11000" "11000"},
        // ZIP code 12345, check 5: 32 bars
        PostnetCase{"12345", "123455", "00011" "00101" "00110" "01001" "01010" "01010"},
        // ZIP+4, check 5: 52 bars
        PostnetCase{"123456789", "1234567895",
                    "00011" "00101" "00110" "01001" "01010" "01100" "10001" "10010" "10100"
                    "01010"},
        // delivery point code, 11 digits and check 4: 62 bars
        PostnetCase{"12345678901", "123456789014",
                    "00011" "00101" "00110" "01001" "01010" "01100" "10001" "10010" "10100"
                    "11000" "00011" "01001"}));

TEST(PostnetSymbol, BarCountsAreFivePerDigitAndTwo) {
  for (auto [code, count] : {std::pair{"1", 32}, std::pair{"123456789x", 52},
                             std::pair{"1234567890123456789012345678901234567890", 62}}) {
    TLLBarcode bc;
    Encode(bc, Postnet, code);
    EXPECT_EQ(bc.ModuleCount, count) << "code " << code;
  }
}

struct FimCase {
  const char* code;
  const char* text;
  const char* positions;
};

class FimSymbol : public ::testing::TestWithParam<FimCase> {};

TEST_P(FimSymbol, FirstLetterChoosesTheMark) {
  const FimCase& c = GetParam();
  TLLBarcode bc;
  Encode(bc, Postnet_FIM, c.code);
  EXPECT_STREQ(bc.Text, c.text) << "code '" << c.code << "'";
  EXPECT_EQ(ModuleString(bc), c.positions) << "code '" << c.code << "'";
  EXPECT_STREQ(bc.Params->Code, c.code);  // the code text itself is left alone
}

INSTANTIATE_TEST_SUITE_P(
    Table, FimSymbol,
    ::testing::Values(FimCase{"A", "FIM-A", "110010011"}, FimCase{"abc", "FIM-A", "110010011"},
                      FimCase{"b", "FIM-B", "101101101"}, FimCase{"Ba", "FIM-B", "101101101"},
                      FimCase{"c", "FIM-C", "110101011"}, FimCase{"C", "FIM-C", "110101011"},
                      FimCase{"", "FIM-C", "110101011"},     // empty
                      FimCase{"xa", "FIM-C", "110101011"},   // x becomes '0'
                      FimCase{"\xD6\xD0", "FIM-C", "110101011"}));

}  // namespace
