// Code 128: the symbol character patterns (ISO/IEC 15417), whole symbols worked out by hand from
// the standard's width table, the translation of code texts in both modes (sets, pairs, switches,
// function characters, a digit left waiting), the check character and the error for characters
// that sets A and B cannot take.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "barcode/BarLL.h"
#include "tests/barcode/Modules.h"

namespace {

// Bytes above 126 and below 32 written as <n>, so that a failing case can be read.
std::string Visible(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += (c < 32 || c > 126) ? "<" + std::to_string(c) + ">" : std::string(1, c);
  return out;
}

TEST(Code128Table, PatternsFollowTheStandard) {
  std::set<AnsiString> distinct;
  for (int v = 0; v < 107; ++v) {
    const AnsiString& p = Code128Table->Patterns[v];
    ASSERT_EQ(p.size(), 11u) << "value " << v;
    EXPECT_EQ(p.front(), '1') << "value " << v;
    EXPECT_EQ(p.back(), '0') << "value " << v;
    // every symbol character has an even number of bar modules (ISO/IEC 15417 parity)
    int bars = 0;
    for (char m : p) bars += m == '1';
    EXPECT_EQ(bars % 2, 0) << "value " << v << " " << p;
    distinct.insert(p);
  }
  EXPECT_EQ(distinct.size(), 107u);
  EXPECT_EQ(Code128Table->Patterns[0], "11011001100");    // 212222
  EXPECT_EQ(Code128Table->Patterns[103], "11010000100");  // START A 211412
  EXPECT_EQ(Code128Table->Patterns[106], "11000111010");  // STOP 233111, the final bar apart
  for (int v = 0; v < 107; ++v) ASSERT_EQ(static_cast<unsigned char>(Code128Table->Chars[v]), v + 32);
}

// Whole symbols from the standard's widths (bar, space, ...), written out by hand.
TEST(Code128Symbol, MatchesTheHandWrittenPattern) {
  struct Case {
    btCodeTypes type;
    const char* code;
    const char* modules;
  };
  const Case cases[] = {
      {CODE128_B, "Ab1",
       "11010010000"     // START B 211214
       "10100011000"     // A  (33) 111323
       "10010000110"     // b  (66) 121421
       "10011100110"     // 1  (17) 123221
       "11000100100"     // check 11 231212
       "1100011101011"}, // STOP 2331112
      {CODE128_C, "12345",
       "11010011100"     // START C 211232
       "10110011100"     // 12 112232
       "10001011000"     // 34 131123
       "11101011110"     // CODE A (101) 311141
       "11011100100"     // 5 in set A (21) 213212
       "11101101000"     // check 57 312113
       "1100011101011"},
  };
  for (const Case& c : cases) {
    TLLBarcode bc;
    SetCode(bc, c.type, c.code);
    bc.Encode();
    EXPECT_EQ(ModuleString(bc), c.modules) << c.code;
    for (int i = bc.ModuleCount; i < kModuleCapacity; ++i) ASSERT_EQ(bc.Modules[i], 0) << c.code;
  }
}

// ---------------------------------------------------------------------------------------------
// The translation in both modes. #131 CODE C, #132 CODE B, #133 CODE A, #134 FNC1, #135 to #137
// START A to C, #138 STOP; the check characters are worked out by hand.

struct TranslateCase {
  btCodeTypes type;
  std::string code;
  std::string prepared;  // start, data, check, stop
  std::string readable;  // the text under the bars
  int modules;
};

class Code128Translation : public ::testing::TestWithParam<TranslateCase> {};

TEST_P(Code128Translation, SymbolAndReadableTextAgree) {
  const TranslateCase& c = GetParam();
  TLLBarcode bc;
  SetCode(bc, c.type, c.code);
  bc.Encode();
  EXPECT_EQ(Visible(bc.Text), Visible(c.prepared)) << "code " << Visible(c.code);
  EXPECT_EQ(bc.ModuleCount, c.modules) << "code " << Visible(c.code);
  // as the drawing asks for it: the start character, then the code text
  const AnsiString readable = Code128Translate(AnsiString(1, bc.Text[0]) + bc.Params->Code, true);
  EXPECT_EQ(Visible(readable), Visible(c.readable)) << "code " << Visible(c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Code128Translation,
    ::testing::Values(
        // 104 + 33 + 2 x 66 + 3 x 17 = 320, check 11
        TranslateCase{CODE128_B, "Ab1", "\x88" "Ab1+" "\x8A", "Ab1", 68},
        // the final odd digit goes into set A behind CODE A; 105 + 12 + 68 + 303 + 84 = 572, check 57
        TranslateCase{CODE128_C, "12345", "\x89" ",B" "\x85" "5Y" "\x8A", "12345", 79},
        TranslateCase{CODE128_C, "", "\x89" "\"" "\x8A", "", 35},
        // check 101 is the character #133
        TranslateCase{CODE128_A, "AB", "\x87" "AB" "\x85" "\x8A", "AB", 57},
        // a letter in set C is the digit 0: pair 10, then CODE A and 3
        TranslateCase{CODE128_C, "1a3", "\x89" "*" "\x85" "3a" "\x8A", "103", 68},
        // FNC1 between pairs is emitted; inside a pair it completes the waiting digit with 0
        TranslateCase{CODE128_C, "12\x86" "34", "\x89" "," "\x86" "B+" "\x8A", "12 34", 68},
        TranslateCase{CODE128_C, "1\x86" "34", "\x89" "*Bp" "\x8A", "1034", 57},
        // switches inside the text
        TranslateCase{CODE128_B, "ab\x83" "1234", "\x88" "ab" "\x83" ",B" "\x7F" "\x8A", "ab1234", 90},
        TranslateCase{CODE128_B, "x\x84", "\x88" "x" "\x84" "s" "\x8A", "x ", 57},  // FNC4 in set B
        // lower-case letters in set A are the control characters SOH and STX, shown as blanks
        TranslateCase{CODE128_A, "ab", "\x87" "ab~" "\x8A", "  ", 57},
        TranslateCase{CODE128_B, "a\x80", "\x88" "a" "\x80" "T" "\x8A", "a ", 57},  // FNC3
        // what sets A and B refuse becomes the digit 0 in set C
        TranslateCase{CODE128_C, "\t5", "\x89" "%'" "\x8A", "05", 46},
        TranslateCase{CODE128_C, "\xD6\xD0", "\x89" " \"" "\x8A", "00", 46},  // 中
        TranslateCase{CODE128_C, "\t", "\x89" "\x85" "0@" "\x8A", "0", 57},
        // #255 ends the text
        TranslateCase{CODE128_B, "ab\xFF" "cd", "\x88" "ab" "\x7F" "\x8A", "ab", 57},
        // a digit waiting in set C when the set changes to A or B follows the switch as itself
        TranslateCase{CODE128_C, "1\x84" "ab", "\x89" "\x84" "1abp" "\x8A", "1ab", 79},
        TranslateCase{CODE128_C, "1\x85" "AB", "\x89" "\x85" "1AB_" "\x8A", "1AB", 79},
        TranslateCase{CODE128_C, "1\x88" "x", "\x89" "\x88" "1x" "\x7F" "\x8A", "1x", 68},
        // ... and goes on waiting for its partner while set C stays: the pair 99, START C
        TranslateCase{CODE128_C, "1\x83" "2", "\x89" "\x83" ",6" "\x8A", " 12", 57},
        TranslateCase{CODE128_C, "1\x89" "2", "\x89" "\x89" ",<" "\x8A", "12", 57},
        // the longest prepared text: 50 characters in set B ending with CODE C and one digit
        TranslateCase{CODE128_B, std::string(48, 'x') + "\x83" "7",
                      "\x88" + std::string(48, 'x') + "\x83" "\x85" "7;" "\x8A",
                      std::string(48, 'x') + "7", 596}));

TEST(Code128Translation, LongestTextFillsTheBuffer) {
  TLLBarcode bc;
  SetCode(bc, CODE128_B, std::string(48, 'x') + "\x83" "7");
  bc.Encode();
  EXPECT_EQ(std::strlen(bc.Text), 54u);
  EXPECT_EQ(static_cast<unsigned char>(bc.Text[53]), 138);
  EXPECT_EQ(bc.Modules[594], 1);  // the final bar
  EXPECT_EQ(bc.Modules[595], 1);
  EXPECT_EQ(bc.Modules[596], 0);
}

// ---------------------------------------------------------------------------------------------

TEST(Code128Error, SetsAAndBRefuseWhatTheyCannotEncode) {
  struct Case {
    btCodeTypes type;
    const char* code;
  };
  const Case refused[] = {{CODE128_A, "AB\tC"},     {CODE128_B, "ab\tc"},
                          {CODE128_B, "\xD6\xD0"},  {CODE128_A, "1\xD6\xD0"},
                          {CODE128_C, "12\x84" "\xD6"}};  // set B after the switch
  for (const Case& c : refused) {
    TLLBarcode bc;
    SetCode(bc, EAN_8, "1234567");
    bc.Encode();
    SetCode(bc, c.type, c.code);
    try {
      bc.Encode();
      ADD_FAILURE() << "no error for " << Visible(c.code);
    } catch (const EOverflow& e) {
      EXPECT_STREQ(e.what(), "BarcoLL: Code128 error") << Visible(c.code);
    }
    EXPECT_EQ(bc.ModuleCount, 67) << "the count of the encode before";
    for (int i = 0; i < kModuleCapacity; ++i) ASSERT_EQ(bc.Modules[i], 0) << Visible(c.code);
  }
  // the same texts in set C: every such character is the digit 0
  for (const char* code : {"AB\tC", "ab\tc", "\xD6\xD0", "1\xD6\xD0"}) {
    TLLBarcode bc;
    SetCode(bc, CODE128_C, code);
    EXPECT_NO_THROW(bc.Encode()) << Visible(code);
  }
}

TEST(Code128Error, CheckCharacterRefusesCharactersOutsideTheTable) {
  char text[kTextCapacity] = "\x88" "a" "\x8B" "\x8A";  // #139 is no symbol character
  EXPECT_THROW(AddCode128Checkchar(text), EOverflow);
  char fine[kTextCapacity] = "\x88" "\x8A";
  AddCode128Checkchar(fine);
  EXPECT_EQ(Visible(fine), Visible("\x88" "\x21" "\x8A"));  // START B alone: check 104 mod 103 = 1
}

}  // namespace
