// Code 39 (ISO/IEC 16388), MSI/Plessey and interleaved 2 of 5 (ISO/IEC 16390): the Code 39
// table, the MSI check digit and the module lists of the three builders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "barcode/BarLL.h"
#include "tests/barcode/Modules.h"

namespace {

struct SymbolCase {
  btCodeTypes type;
  const char* code;
  btCodeRatio ratio;
  const char* prepared;
  const char* modules;
};

std::ostream& operator<<(std::ostream& os, const SymbolCase& c) {
  return os << "type " << int(c.type) << " code '" << c.code << "' ratio " << int(c.ratio);
}

class Symbol : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(Symbol, BuildsTheModules) {
  const SymbolCase& c = GetParam();
  TLLBarcode bc;
  bc.Params->CodeType = c.type;
  bc.Params->Ratio = c.ratio;
  SetCode(bc, c.code);
  bc.Encode();
  EXPECT_STREQ(bc.Text, c.prepared);
  EXPECT_EQ(ModuleString(bc), c.modules);
  for (int i = bc.ModuleCount; i < kModuleCapacity; ++i) ASSERT_EQ(bc.Modules[i], 0) << "module " << i;
}

// The module lists are written out by hand from the standards' tables, one group per element:
//   Code 39 start/stop * = 010010100, A = 100001001 (bar first, 1 wide), each followed by the
//   one-module gap;
//   MSI bit 1 = wide bar, narrow space; bit 0 = narrow bar, wide space; start 1, stop 00;
//   2 of 5: start 4 narrow, 1 = 10001 in the bars and 2 = 01001 in the spaces, stop wide-narrow-
//   narrow.
INSTANTIATE_TEST_SUITE_P(
    Table, Symbol,
    ::testing::Values(
        // Code 39: the empty caption is start and stop, 32 / 26 modules
        SymbolCase{CODE39, "", Ratio_3, "**",
                   "1" "000" "1" "0" "111" "0" "111" "0" "1" "0"
                   "1" "000" "1" "0" "111" "0" "111" "0" "1" "0"},
        SymbolCase{CODE39, "", Ratio_2, "**",
                   "1" "00" "1" "0" "11" "0" "11" "0" "1" "0"
                   "1" "00" "1" "0" "11" "0" "11" "0" "1" "0"},
        SymbolCase{CODE39, "a", Ratio_3, "*A*",
                   "1000101110111010"
                   "111" "0" "1" "0" "1" "000" "1" "0" "111" "0"
                   "1000101110111010"},
        // a '*' inside the text is encoded as the start/stop character
        SymbolCase{CODE39, "*", Ratio_2, "***",
                   "1001011011010" "1001011011010" "1001011011010"},
        // MSI: the empty caption gets the check digit 0, bits 1 0000 00
        SymbolCase{MSI_Plessey, "", Ratio_3, "0",
                   "1110" "1000" "1000" "1000" "1000" "1000" "1000"},
        // 12 -> check 5 (2 x 2 + 1 = 5): bits 1 0001 0010 0101 00
        SymbolCase{MSI_Plessey, "12", Ratio_3, "125",
                   "1110" "1000100010001110" "1000100011101000" "1000111010001110" "10001000"},
        SymbolCase{MSI_Plessey, "12", Ratio_2, "125",
                   "110" "100100100110" "100100110100" "100110100110" "100100"},
        // interleaved 2 of 5: the pair 12, 27 modules
        SymbolCase{CODE25i, "12", Ratio_3, "12",
                   "1010" "111" "0" "1" "000" "1" "0" "1" "0" "111" "000" "111" "0" "1"},
        SymbolCase{CODE25i, "12", Ratio_2, "12",
                   "1010" "11" "0" "1" "00" "1" "0" "1" "0" "11" "00" "11" "0" "1"},
        // empty: start and stop only, 9 / 8 modules
        SymbolCase{CODE25i, "", Ratio_3, "", "1010" "11101"},
        SymbolCase{CODE25iP, "", Ratio_2, "", "1010" "1101"},
        // 7 takes the check digit 9 (weights 3: 21, r 1); 7 = 00011 bars, 9 = 01010 spaces
        SymbolCase{CODE25i, "7", Ratio_3, "79",
                   "1010" "1" "0" "1" "000" "1" "0" "111" "000" "111" "0" "11101"}),
    [](const ::testing::TestParamInfo<SymbolCase>& info) { return std::to_string(info.index); });

// ---------------------------------------------------------------------------------------------
// Code 39

// The table rebuilt from the structure of ISO/IEC 16388: the 40 characters 0..9, A..J, K..T and
// U..Z - . space * carry in their five bars the 2 of 5 pattern of 1, 2, ..., 9, 0 (the digits
// that of their own value) and in their four spaces one wide space, whose place is set by the
// row: 2nd for the digits, 3rd for A..J, 4th for K..T, 1st for U..*. The four characters $ / + %
// have narrow bars and three wide spaces, the narrow one in 4th, 3rd, 2nd, 1st place.
TEST(Code39Table, FollowsTheStructureOfTheStandard) {
  const char* const twoOfFive[] = {"00110", "10001", "01001", "11000", "00101",
                                   "10100", "01100", "00011", "10010", "01010"};
  ASSERT_EQ(Code39Table->Chars, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*");
  for (int i = 0; i < 44; ++i) {
    std::string bars, spaces(4, '0');
    if (i < 10) {
      bars = twoOfFive[i];
      spaces[1] = '1';
    } else if (i < 39 || i == 43) {
      const int row = i == 43 ? 2 : (i - 10) / 10;
      const int col = i == 43 ? 9 : (i - 10) % 10;  // * is the 10th of the last row
      bars = twoOfFive[(col + 1) % 10];
      spaces[row == 0 ? 2 : row == 1 ? 3 : 0] = '1';
    } else {
      bars = "00000";
      spaces = "1111";
      spaces[3 - (i - 39)] = '0';
    }
    std::string expected;
    for (int j = 0; j < 4; ++j) expected += std::string(1, bars[j]) + spaces[j];
    expected += bars[4];
    EXPECT_EQ(Code39Table->Patterns[i], expected) << "character '" << Code39Table->Chars[i] << "'";
  }
}

TEST(Code39Symbol, EveryCharacterTakesSixteenOrThirteenModules) {
  for (auto [ratio, width] : {std::pair{Ratio_3, 16}, std::pair{Ratio_2, 13}}) {
    TLLBarcode bc;
    bc.Params->CodeType = CODE39;
    bc.Params->Ratio = ratio;
    SetCode(bc, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    bc.Encode();
    EXPECT_EQ(bc.ModuleCount, 45 * width) << "ratio " << int(ratio);
    // the gap behind every character, the last one too, is a space
    for (int k = 1; k <= 45; ++k) EXPECT_EQ(bc.Modules[k * width - 1], 0) << "character " << k;
  }
}

TEST(Code39Symbol, FiftyCharactersFillTheModuleList) {
  for (auto [ratio, count] : {std::pair{Ratio_3, 832}, std::pair{Ratio_2, 676}}) {
    TLLBarcode bc;
    bc.Params->CodeType = CODE39;
    bc.Params->Ratio = ratio;
    SetCode(bc, std::string(50, 'W'));
    bc.Encode();
    EXPECT_EQ(std::strlen(bc.Text), 52u);
    EXPECT_EQ(bc.ModuleCount, count) << "ratio " << int(ratio);
  }
}

TEST(Code39Symbol, BuilderUpperCasesAndTakesZeroForStrangers) {
  TLLBarcode bc;
  bc.Params->CodeType = CODE39;
  std::strcpy(bc.Text, "a_");
  bc.EncodeCode39();
  EXPECT_STREQ(bc.Text, "A_");
  std::string zero = "1" "0" "1" "000" "111" "0" "111" "0" "1" "0";  // 000110100
  std::string a = "111" "0" "1" "0" "1" "000" "1" "0" "111" "0";     // 100001001
  EXPECT_EQ(ModuleString(bc), a + zero);
  const uint8_t flagsOfA[] = {1, 0, 0, 0, 0, 1, 0, 0, 1};
  EXPECT_EQ(std::memcmp(bc.Elements39, flagsOfA, 9), 0);
}

// ---------------------------------------------------------------------------------------------
// MSI/Plessey

struct CheckCase {
  const char* code;
  char check;
};

class MSICheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MSICheck, AppendsTheModulo10Digit) {
  const CheckCase& c = GetParam();
  char text[kTextCapacity] = {};
  std::strcpy(text, c.code);
  AddMSIProofchar(text, MSI_Plessey);
  EXPECT_EQ(std::string(text), std::string(c.code) + c.check) << "code '" << c.code << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MSICheck,
    ::testing::Values(CheckCase{"", '0'}, CheckCase{"1234567", '4'}, CheckCase{"80523", '4'},
                      CheckCase{"9", '1'},  // 2 x 9 = 18, 1 + 8 = 9
                      // the doubled number of the odd-position digits, 4936049360, needs more
                      // than 32 bits
                      CheckCase{"12345678901234567890", '6'},
                      // 50 nines: 25 doubled give 25 x 9, 25 plain 25 x 9; 450 -> 0
                      CheckCase{"99999999999999999999999999999999999999999999999999", '0'},
                      // 49 nines and a 1: odd positions 1 and 24 nines -> 2 + 216, even 225
                      CheckCase{"99999999999999999999999999999999999999999999999991", '7'}));

TEST(MSISymbol, ModuleCountsFollowTheBits) {
  struct {
    std::string code;
    btCodeRatio ratio;
    int count;
  } cases[] = {
      {"1234567", Ratio_3, 140}, {"1234567", Ratio_2, 105},        // 8 digits, 35 bits
      {std::string(50, '5'), Ratio_3, 828}, {std::string(50, '5'), Ratio_2, 621},  // 207 bits
  };
  for (const auto& c : cases) {
    TLLBarcode bc;
    bc.Params->CodeType = MSI_Plessey;
    bc.Params->Ratio = c.ratio;
    SetCode(bc, c.code);
    bc.Encode();
    EXPECT_EQ(bc.ModuleCount, c.count) << "code " << c.code << " ratio " << int(c.ratio);
    // the list ends in the wide space of the last stop bit
    const std::string tail = c.ratio == Ratio_3 ? "10001000" : "100100";
    EXPECT_EQ(ModuleString(bc).substr(bc.ModuleCount - tail.size()), tail);
  }
}

// ---------------------------------------------------------------------------------------------
// Interleaved 2 of 5

TEST(Code25Symbol, ElementFlagsInterleaveThePair) {
  TLLBarcode bc;
  bc.Params->CodeType = CODE25i;
  SetCode(bc, "12");
  bc.Encode();
  // start, 1 = 10001 in the bars with 2 = 01001 in the spaces, stop
  const uint8_t expected[] = {0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0};
  EXPECT_EQ(std::memcmp(bc.Elements25, expected, sizeof expected), 0);
}

TEST(Code25Symbol, ModuleCountsFollowTheDigits) {
  struct {
    btCodeTypes type;
    std::string code;
    btCodeRatio ratio;
    int count;
  } cases[] = {
      {CODE25iP, "12345", Ratio_3, 63},             // 123450: 6 digits, 9 x 6 + 9
      {CODE25i, std::string(50, '3'), Ratio_3, 459},  // the longest: 50 digits
      {CODE25i, std::string(50, '3'), Ratio_2, 358},
      {CODE25i, std::string(49, '3'), Ratio_2, 358},  // 49 and the check digit
  };
  for (const auto& c : cases) {
    TLLBarcode bc;
    bc.Params->CodeType = c.type;
    bc.Params->Ratio = c.ratio;
    SetCode(bc, c.code);
    bc.Encode();
    EXPECT_EQ(bc.ModuleCount, c.count) << "code " << c.code << " ratio " << int(c.ratio);
  }
}

}  // namespace
