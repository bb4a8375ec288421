// The encode pipeline: text preparation of every code type, the mod-10 check digit, failures,
// and the Codabar symbol (EN 798).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "barcode/BarLL.h"
#include "tests/barcode/Modules.h"

namespace {

std::string Prepare(const std::string& code, btCodeTypes type) {
  char codeBuf[kCodeCapacity] = {};
  char text[kTextCapacity];
  std::memset(text, 'X', sizeof text);
  std::memcpy(codeBuf, code.data(), code.size());
  AddCheckchars(codeBuf, text, type);
  return std::string(text, strnlen(text, kTextCapacity));
}

struct PrepCase {
  btCodeTypes type;
  const char* code;
  const char* prepared;
};

class Preparation : public ::testing::TestWithParam<PrepCase> {};

TEST_P(Preparation, GivesThePreparedText) {
  const PrepCase& c = GetParam();
  EXPECT_EQ(Prepare(c.code, c.type), c.prepared) << "type " << int(c.type) << " code '" << c.code << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Preparation,
    ::testing::Values(
        // an empty code text
        PrepCase{EAN_8, "", "00000000"}, PrepCase{EAN_13, "", "0000000000000"},
        PrepCase{UPC_A, "", "000000000000"}, PrepCase{UPC_E, "", "0000000"},
        PrepCase{CODE39, "", "**"}, PrepCase{CODE25i, "", ""}, PrepCase{CODE25iP, "", ""},
        PrepCase{Postnet, "", "000000"}, PrepCase{Codabar, "", "AA"}, PrepCase{Postnet_FIM, "", ""},
        // EAN/UPC: cut and fill, the check digit always worked out afresh
        PrepCase{EAN_13, "4006381333931", "4006381333931"},  // the 13th digit dropped, recomputed
        PrepCase{EAN_13, "4006381333939", "4006381333931"},  // a wrong typed check digit
        PrepCase{EAN_13, "12345", "1234500000003"},          // 5 digits, 7 zeros, check
        PrepCase{EAN_8, "12AB", "12000005"},                 // letters become '0'
        PrepCase{EAN_8, "4711", "47110007"},                 // the default settings
        PrepCase{UPC_A, "03600029145", "036000291452"},      // UPC-A example, check 2
        // Code 39: upper-cased, filtered, wrapped in '*'; '*' and space stay
        PrepCase{CODE39, "abc-1", "*ABC-1*"}, PrepCase{CODE39, "a*b c", "*A*B C*"},
        PrepCase{CODE39, "a_b", "*A0B*"},
        // interleaved 2 of 5: a check digit only at odd lengths
        PrepCase{CODE25i, "12", "12"}, PrepCase{CODE25i, "123", "1236"},
        PrepCase{CODE25iP, "12345", "123450"}, PrepCase{CODE25iP, "1234", "1234"},
        // Postnet: 5, 9 or 11 digits and the check digit
        PrepCase{Postnet, "1", "100009"}, PrepCase{Postnet, "12345", "123455"},
        PrepCase{Postnet, "12345678", "123455"}, PrepCase{Postnet, "123456789", "1234567895"},
        PrepCase{Postnet, "1234567890", "1234567895"}, PrepCase{Postnet, "12345678901", "123456789014"},
        PrepCase{Postnet, "1234567890123", "123456789014"},
        // FIM keeps its letters
        PrepCase{Postnet_FIM, "aBxC", "aB0C"},
        // each byte of a GB2312 character (中 is D6 D0) is filtered on its own
        PrepCase{CODE25i, "1\xD6\xD0" "2", "1002"}, PrepCase{CODE39, "\xD6\xD0", "*00*"},
        PrepCase{Codabar, "1\xD6\xD0" "2", "A12A"}));

TEST(Pipeline, UnknownCodeTypeRaisesAndLeavesNoModules) {
  TLLBarcode bc;
  bc.Params->CodeType = Codabar;
  bc.Encode();
  const int32_t before = bc.ModuleCount;
  ASSERT_GT(before, 0);
  bc.Params->CodeType = static_cast<btCodeTypes>(14);
  for (int round = 0; round < 2; ++round) {  // every encode raises again
    try {
      bc.Encode();
      FAIL() << "no exception";
    } catch (const EOverflow& e) {
      EXPECT_STREQ(e.what(), "Barcode: Unknown Type of Barcode");
    }
    EXPECT_EQ(bc.ModuleCount, before);
    for (int i = 0; i < kModuleCapacity; ++i) ASSERT_EQ(bc.Modules[i], 0) << "module " << i;
  }
  EXPECT_STREQ(bc.Text, "4711");  // what the preparation had written
}

TEST(Pipeline, WrongAddonLengthRaisesOnlyForEan13AndUpcA) {
  for (btCodeTypes type : {EAN_13, UPC_A}) {
    TLLBarcode bc;
    std::strcpy(bc.Params->Addon, "12");
    bc.Encode();  // EAN-8 ignores the add-on: 67 modules
    ASSERT_EQ(bc.ModuleCount, 67);
    bc.Params->CodeType = type;
    std::strcpy(bc.Params->Addon, "123");
    try {
      bc.Encode();
      FAIL() << "no exception for type " << int(type);
    } catch (const EOverflow& e) {
      EXPECT_STREQ(e.what(), "BarLL: Wrong Addoncode");
    }
    EXPECT_EQ(bc.ModuleCount, 67) << "the count of the encode before";
    EXPECT_EQ(std::strlen(bc.Text), type == EAN_13 ? 13u : 12u);  // the prepared text stays
    for (int i = 0; i < kModuleCapacity; ++i) ASSERT_EQ(bc.Modules[i], 0);
  }
  TLLBarcode ean8;  // other types ignore the add-on
  std::strcpy(ean8.Params->Addon, "123");
  EXPECT_NO_THROW(ean8.Encode());
}

// A code buffer filled to its last byte without a NUL: every type reads at most 52 characters
// and writes nothing behind the prepared-text buffer (Code 39 needs two more for its '*').
TEST(Pipeline, FullCodeBufferStaysInsideThePreparedText) {
  for (int type = EAN_8; type <= Postnet_FIM; ++type) {
    char code[kCodeCapacity];
    std::memset(code, 'a', sizeof code);
    char text[kTextCapacity + 1];
    std::memset(text, 'X', sizeof text);
    AddCheckchars(code, text, static_cast<btCodeTypes>(type));
    EXPECT_EQ(text[kTextCapacity], 'X') << "type " << type;
    if (type == CODE39) {
      EXPECT_EQ(strnlen(text, kTextCapacity), 54u);
    }
  }
}

TEST(Pipeline, NewEncoderHoldsTheDefaults) {
  TLLBarcode bc;
  const TBarcodeParams& p = *bc.Params;
  EXPECT_STREQ(p.Code, "4711");
  EXPECT_STREQ(p.Addon, "");
  EXPECT_EQ(p.CodeType, EAN_8);
  EXPECT_EQ(p.ModuleWidth, SC2);
  EXPECT_EQ(p.Ratio, Ratio_3);
  EXPECT_EQ(p.HeightPercent, 100);
  EXPECT_EQ(p.FontName, "Arial");
  EXPECT_EQ(p.FontScaling, 100);
  EXPECT_FALSE(p.WidthReduce || p.HighDensity || p.ZoomSize);
  EXPECT_EQ(p.Rotation, rotate_000);
  EXPECT_TRUE(p.HumanReadable);
  EXPECT_EQ(p.IdentSplit, 7);
  EXPECT_STREQ(bc.Text, "");
  EXPECT_EQ(bc.ModuleCount, 0);
  bc.Encode();
  EXPECT_STREQ(bc.Text, "47110007");
}

TEST(Pipeline, TablesAreCreatedAtStartUp) {
  ASSERT_NE(Code39Table, nullptr);
  ASSERT_NE(Code128Table, nullptr);
  ASSERT_NE(CodabarTable, nullptr);
  ASSERT_NE(PostnetTable, nullptr);
  EXPECT_EQ(CodabarTable->Chars, "0123456789-$:/.+ABCD");
  EXPECT_EQ(Code39Table->Chars, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*");
  EXPECT_EQ(PostnetTable->Chars, "0123456789");
  EXPECT_EQ(Code128Table->Chars.size(), 107u);
}

// ---------------------------------------------------------------------------------------------
// Codabar

struct CodabarCase {
  const char* code;
  const char* prepared;
  const char* codeAfter;  // the code text after the encode (upper-cased in place)
};

class CodabarPreparation : public ::testing::TestWithParam<CodabarCase> {};

TEST_P(CodabarPreparation, SuppliesStartAndStop) {
  const CodabarCase& c = GetParam();
  TLLBarcode bc;
  bc.Params->CodeType = Codabar;
  SetCode(bc, c.code);
  bc.Encode();
  EXPECT_STREQ(bc.Text, c.prepared) << "code '" << c.code << "'";
  EXPECT_STREQ(bc.Params->Code, c.codeAfter) << "code '" << c.code << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodabarPreparation,
    ::testing::Values(CodabarCase{"", "AA", ""},
                      CodabarCase{"6901234567892", "A6901234567892A", "6901234567892"},
                      CodabarCase{"A123", "A123A", "A123"}, CodabarCase{"123D", "A123D", "123D"},
                      CodabarCase{"B12C", "B12C", "B12C"}, CodabarCase{"abc", "A0C", "ABC"},
                      CodabarCase{"ab1", "A01A", "AB1"},
                      CodabarCase{"X12", "A12A", "X12"}, CodabarCase{"12X", "A12A", "12X"},
                      CodabarCase{"A", "AA", "A"}, CodabarCase{"AB", "AB", "AB"},
                      CodabarCase{"ABCD", "A00D", "ABCD"}, CodabarCase{"1A2", "A102A", "1A2"},
                      CodabarCase{"-$:/.+", "A-$:/.+A", "-$:/.+"},
                      CodabarCase{"12\xD6\xD0" "34", "A1234A", "12\xD6\xD0" "34"}));

struct CodabarModules {
  const char* code;
  btCodeRatio ratio;
  const char* modules;
};

class CodabarSymbol : public ::testing::TestWithParam<CodabarModules> {};

TEST_P(CodabarSymbol, BuildsTheModules) {
  const CodabarModules& c = GetParam();
  TLLBarcode bc;
  bc.Params->CodeType = Codabar;
  bc.Params->Ratio = c.ratio;
  SetCode(bc, c.code);
  bc.Encode();
  EXPECT_EQ(ModuleString(bc), c.modules) << "code '" << c.code << "' ratio " << int(c.ratio);
  for (int i = bc.ModuleCount; i < kModuleCapacity; ++i) ASSERT_EQ(bc.Modules[i], 0);
}

// A = 0011010 and 1 = 0000110 (wide flags, bar first) written out by hand; each character is
// followed by its one-module gap.
INSTANTIATE_TEST_SUITE_P(
    Table, CodabarSymbol,
    ::testing::Values(
        CodabarModules{"A1A", Ratio_3, "1011100010001010101110001010111000100010"},
        CodabarModules{"A1A", Ratio_2, "10110010010101011001010110010010"},
        CodabarModules{"", Ratio_3, "1011100010001010111000100010"},
        // "3D" takes the start A; 3 = 1100000 and D = 0001110
        CodabarModules{"3D", Ratio_3, "10111000100010" "111000101010" "10100011100010"}));

TEST(CodabarSymbol, FiftyDigitsFillFiftyTwoCharacters) {
  TLLBarcode bc;
  bc.Params->CodeType = Codabar;
  SetCode(bc, std::string(50, '7'));
  bc.Encode();
  EXPECT_EQ(std::strlen(bc.Text), 52u);
  EXPECT_EQ(bc.ModuleCount, 50 * 12 + 2 * 14);  // 628
}

TEST(CodabarSymbol, CharacterWidthsFollowTheWideCount) {
  // two wide elements: 12 / 10 modules with the gap; three: 14 / 11
  for (auto [ratio, two, three] : {std::tuple{Ratio_3, 12, 14}, std::tuple{Ratio_2, 10, 11}}) {
    for (size_t i = 0; i < CodabarTable->Chars.size(); ++i) {
      const AnsiString& p = CodabarTable->Patterns[i];
      ASSERT_EQ(p.size(), 7u);
      int wide = 0;
      for (char f : p) wide += f == '1';
      const int expected = wide == 2 ? two : three;
      TLLBarcode bc;
      bc.Params->CodeType = Codabar;
      bc.Params->Ratio = ratio;
      bc.Text[0] = CodabarTable->Chars[i];
      bc.Text[1] = '\0';
      bc.EncodeCodabar();
      EXPECT_EQ(bc.ModuleCount, expected) << "character " << CodabarTable->Chars[i];
      EXPECT_TRUE(wide == 2 || wide == 3);
      EXPECT_EQ(wide == 3, i >= 12) << "character " << CodabarTable->Chars[i];
    }
  }
}

// The preparation and the module list, written out step by step as EN 798 and the table give
// them, against the encoder on random code texts: start and stop letters, lower case, members,
// other letters and the bytes of double-byte characters, up to the full code buffer.
std::string ReferencePrepared(std::string code) {
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  auto startStop = [](char c) { return c >= 'A' && c <= 'D'; };
  std::string r;
  for (size_t i = 0; i < code.size(); ++i) {
    if (i == 0 && !startStop(code[i])) r += 'A';
    if (CodabarTable->Chars.find(code[i]) != AnsiString::npos) r += code[i];
    if (i + 1 == code.size() && !startStop(code[i])) r += 'A';
  }
  while (r.size() < 2) r += 'A';
  for (size_t i = 1; i + 1 < r.size(); ++i)
    if (startStop(r[i])) r[i] = '0';
  return r.substr(0, 52);
}

std::string ReferenceModules(const std::string& text, btCodeRatio ratio) {
  std::string m;
  for (char c : text) {
    const AnsiString& pattern = CodabarTable->Patterns[CodabarTable->Chars.find(c)];
    for (int j = 0; j < 7; ++j)
      m.append(pattern[j] == '1' ? (ratio == Ratio_3 ? 3 : 2) : 1, j % 2 == 0 ? '1' : '0');
    m += '0';
  }
  return m;
}

TEST(CodabarSymbol, RandomCodeTextsAgreeWithTheStepByStepReading) {
  const std::string alphabet = "0123456789-$:/.+ABCDabcdEeXxz *\xB0\xA1\xD6\xD0\xFF";
  std::mt19937 random(13);
  TLLBarcode bc;
  bc.Params->CodeType = Codabar;
  for (int round = 0; round < 20000; ++round) {
    std::string code(random() % (kCodeCapacity), ' ');
    for (char& c : code) c = alphabet[random() % alphabet.size()];
    const btCodeRatio ratio = round % 2 ? Ratio_2 : Ratio_3;
    bc.Params->Ratio = ratio;
    SetCode(bc, code);
    bc.Encode();
    const std::string prepared = ReferencePrepared(code);
    ASSERT_EQ(bc.Text, prepared) << "code '" << code << "'";
    ASSERT_EQ(ModuleString(bc), ReferenceModules(prepared, ratio))
        << "code '" << code << "' ratio " << int(ratio);
  }
}

}  // namespace
