// EAN-13, UPC-A, EAN-8, UPC-E and the add-ons: module lists against patterns written out by hand
// from ISO/IEC 15420, the parity rows of every leading digit, check digit and add-on checksum, and
// the UPC-E check digit against the UPC-A number that it stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "barcode/BarLL.h"

namespace {

std::string Modules(const TLLBarcode& bc, int from, int to) {  // entries from..to-1
  std::string s;
  for (int i = from; i < to; ++i) s += static_cast<char>('0' + bc.Modules[i]);
  return s;
}

TLLBarcode* Encoded(TLLBarcode& bc, btCodeTypes type, const std::string& code, const char* addon = "") {
  bc.Params->CodeType = type;
  std::memset(bc.Params->Code, 0, kCodeCapacity);
  std::memcpy(bc.Params->Code, code.data(), code.size());
  std::strcpy(bc.Params->Addon, addon);
  bc.Encode();
  return &bc;
}

// The number sets of ISO/IEC 15420: the left-hand odd set (L, our set A); the right-hand set R
// (our set C) is its complement, the left-hand even set G (our set B) the mirror image of R.
const char* const kL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                            "0110001", "0101111", "0111011", "0110111", "0001011"};

std::string R(int d) {
  std::string s = kL[d];
  for (char& c : s) c = c == '1' ? '0' : '1';
  return s;
}
std::string G(int d) {
  std::string s = R(d);
  std::reverse(s.begin(), s.end());
  return s;
}

// Reads the 7 modules at p as a symbol character: its set letter and digit ("A5"), or "?".
std::string Character(const TLLBarcode& bc, int p) {
  const std::string m = Modules(bc, p, p + 7);
  for (int d = 0; d < 10; ++d) {
    if (m == kL[d]) return "A" + std::to_string(d);
    if (m == G(d)) return "B" + std::to_string(d);
    if (m == R(d)) return "C" + std::to_string(d);
  }
  return "?";
}

// ---------------------------------------------------------------------------------------------
// Whole symbols, written out from the number sets above by hand.

struct SymbolCase {
  btCodeTypes type;
  const char* code;
  const char* addon;
  const char* prepared;
  const char* modules;
};

class EanSymbol : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(EanSymbol, MatchesTheHandWrittenPattern) {
  const SymbolCase& c = GetParam();
  TLLBarcode bc;
  Encoded(bc, c.type, c.code, c.addon);
  EXPECT_STREQ(bc.Text, c.prepared) << "code " << c.code;
  EXPECT_EQ(Modules(bc, 0, bc.ModuleCount), c.modules) << "code " << c.code << " add-on " << c.addon;
  EXPECT_EQ(bc.ModuleCount, static_cast<int>(std::strlen(c.modules)));
  for (int i = bc.ModuleCount; i < kModuleCapacity; ++i) ASSERT_EQ(bc.Modules[i], 0) << "module " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EanSymbol,
    ::testing::Values(
        // 4006381333931: leading digit 4, parity ABAABB for 0 0 6 3 8 1
        SymbolCase{EAN_13, "400638133393", "", "4006381333931",
                   "101"
                   "0001101" "0100111" "0101111" "0111101" "0001001" "0110011"  // A0 B0 A6 A3 B8 B1
                   "01010"
                   "1000010" "1000010" "1000010" "1110100" "1000010" "1100110"  // C3 C3 C3 C9 C3 C1
                   "101"},
        // EAN-8 96385074: four digits of set A, four of set C
        SymbolCase{EAN_8, "9638507", "", "96385074",
                   "101" "0001011" "0101111" "0111101" "0110111" "01010"
                   "1001110" "1110010" "1000100" "1011100" "101"},
        // UPC-E 123456: check digit 5, parity BAABBA, the end guard 010101
        SymbolCase{UPC_E, "123456", "", "1234565",
                   "101" "0110011" "0010011" "0111101" "0011101" "0111001" "0101111" "010101"},
        // add-on 12 (12 mod 4 = 0: AA) behind a UPC-A symbol: 9 blank modules, the guard 1011,
        // the digits with the separator 01 between them, one blank at the end
        SymbolCase{UPC_A, "03600029145", "12", "036000291452",
                   "101" "0001101" "0111101" "0101111" "0001101" "0001101" "0001101" "01010"
                   "1101100" "1110100" "1100110" "1011100" "1001110" "1101100" "101"
                   "000000000" "1011" "0011001" "01" "0010011" "0"},
        // add-on 52495: 3 x 14 + 9 x 11 = 141, parity BABAA
        SymbolCase{EAN_13, "400638133393", "52495", "4006381333931",
                   "101"
                   "0001101" "0100111" "0101111" "0111101" "0001001" "0110011"
                   "01010"
                   "1000010" "1000010" "1000010" "1110100" "1000010" "1100110"
                   "101"
                   "000000000" "1011" "0111001" "01" "0010011" "01" "0011101" "01" "0001011" "01"
                   "0110001" "0"}));

// ---------------------------------------------------------------------------------------------
// Parity rows: the sets that a symbol's digits take, read back from its modules.

struct ParityCase {
  btCodeTypes type;
  const char* code;
  const char* addon;
  const char* prepared;
  const char* characters;  // set letter and digit of each character read back
};

class EanParity : public ::testing::TestWithParam<ParityCase> {};

TEST_P(EanParity, ChoosesTheStandardsSets) {
  const ParityCase& c = GetParam();
  TLLBarcode bc;
  Encoded(bc, c.type, c.code, c.addon);
  EXPECT_STREQ(bc.Text, c.prepared) << "code " << c.code;
  std::string read;
  if (std::strlen(c.addon) > 0) {
    for (size_t i = 0; i < std::strlen(c.addon); ++i) read += Character(bc, 108 + 9 * static_cast<int>(i));
  } else {
    for (int i = 0; i < 6; ++i) read += Character(bc, 3 + 7 * i);
    if (c.type == EAN_13)
      for (int i = 0; i < 6; ++i) read += Character(bc, 50 + 7 * i);
  }
  EXPECT_EQ(read, c.characters) << "code " << c.code << " add-on " << c.addon;
}

INSTANTIATE_TEST_SUITE_P(
    Ean13LeadingDigit, EanParity,
    ::testing::Values(
        ParityCase{EAN_13, "", "", "0000000000000", "A0A0A0A0A0A0" "C0C0C0C0C0C0"},
        ParityCase{EAN_13, "012345678901", "", "0123456789012", "A1A2A3A4A5A6" "C7C8C9C0C1C2"},
        ParityCase{EAN_13, "112345678901", "", "1123456789011", "A1A2B3A4B5B6" "C7C8C9C0C1C1"},
        ParityCase{EAN_13, "212345678901", "", "2123456789010", "A1A2B3B4A5B6" "C7C8C9C0C1C0"},
        ParityCase{EAN_13, "312345678901", "", "3123456789019", "A1A2B3B4B5A6" "C7C8C9C0C1C9"},
        ParityCase{EAN_13, "412345678901", "", "4123456789018", "A1B2A3A4B5B6" "C7C8C9C0C1C8"},
        ParityCase{EAN_13, "512345678901", "", "5123456789017", "A1B2B3A4A5B6" "C7C8C9C0C1C7"},
        ParityCase{EAN_13, "612345678901", "", "6123456789016", "A1B2B3B4A5A6" "C7C8C9C0C1C6"},
        ParityCase{EAN_13, "712345678901", "", "7123456789015", "A1B2A3B4A5B6" "C7C8C9C0C1C5"},
        ParityCase{EAN_13, "812345678901", "", "8123456789014", "A1B2A3B4B5A6" "C7C8C9C0C1C4"},
        ParityCase{EAN_13, "912345678901", "", "9123456789013", "A1B2B3A4B5A6" "C7C8C9C0C1C3"}));

// UPC-E, number system 0: the row is chosen by the check digit.
INSTANTIATE_TEST_SUITE_P(
    UpcECheckDigit, EanParity,
    ::testing::Values(ParityCase{UPC_E, "123400", "", "1234000", "B1B2B3A4A0A0"},
                      ParityCase{UPC_E, "123461", "", "1234611", "B1B2A3B4A6A1"},
                      ParityCase{UPC_E, "100009", "", "1000092", "B1B0A0A0B0A9"},
                      ParityCase{UPC_E, "123490", "", "1234903", "B1B2A3A4A9B0"},
                      ParityCase{UPC_E, "121211", "", "1212114", "B1A2B1B2A1A1"},
                      ParityCase{UPC_E, "123456", "", "1234565", "B1A2A3B4B5A6"},
                      ParityCase{UPC_E, "223410", "", "2234106", "B2A2A3A4B1B0"},
                      ParityCase{UPC_E, "123410", "", "1234107", "B1A2B3A4B1A0"},
                      ParityCase{UPC_E, "123468", "", "1234688", "B1A2B3A4A6B8"},
                      ParityCase{UPC_E, "000007", "", "0000079", "B0A0A0B0A0B7"}));

// Add-ons: two digits by their value mod 4, five by 3 x (d1 + d3 + d5) + 9 x (d2 + d4) mod 10.
INSTANTIATE_TEST_SUITE_P(
    Addon, EanParity,
    ::testing::Values(ParityCase{EAN_13, "", "12", "0000000000000", "A1A2"},     // 0: AA
                      ParityCase{EAN_13, "", "05", "0000000000000", "A0B5"},     // 1: AB
                      ParityCase{EAN_13, "", "02", "0000000000000", "B0A2"},     // 2: BA
                      ParityCase{UPC_A, "", "03", "000000000000", "B0B3"},       // 3: BB
                      ParityCase{EAN_13, "", "00000", "0000000000000", "B0B0A0A0A0"},  // 0
                      ParityCase{EAN_13, "", "52495", "0000000000000", "B5A2B4A9A5"},  // 1
                      ParityCase{EAN_13, "", "20002", "0000000000000", "B2A0A0B0A2"},  // 2
                      ParityCase{EAN_13, "", "00001", "0000000000000", "B0A0A0A0B1"},  // 3
                      ParityCase{EAN_13, "", "40004", "0000000000000", "A4B0B0A0A4"},  // 4
                      ParityCase{EAN_13, "", "00005", "0000000000000", "A0A0B0B0A5"},  // 5
                      ParityCase{EAN_13, "", "60006", "0000000000000", "A6A0A0B0B6"},  // 6
                      ParityCase{EAN_13, "", "00009", "0000000000000", "A0B0A0B0A9"},  // 7
                      ParityCase{EAN_13, "", "30003", "0000000000000", "A3B0A0A0B3"},  // 8
                      ParityCase{UPC_A, "", "00003", "000000000000", "A0A0B0A0B3"}));  // 9

// ---------------------------------------------------------------------------------------------

TEST(EanSymbol, LeadingZeroGivesTheUpcASymbol) {
  TLLBarcode ean, upc;
  Encoded(ean, EAN_13, "003600029145");
  Encoded(upc, UPC_A, "03600029145");
  EXPECT_STREQ(ean.Text, "0036000291452");
  EXPECT_STREQ(upc.Text, "036000291452");
  EXPECT_EQ(Modules(ean, 0, 95), Modules(upc, 0, 95));
}

TEST(EanSymbol, AddonIsIgnoredOnEan8AndUpcE) {
  for (const char* addon : {"12", "52495"}) {
    TLLBarcode ean8, upce;
    Encoded(ean8, EAN_8, "9638507", addon);
    Encoded(upce, UPC_E, "123456", addon);
    EXPECT_EQ(ean8.ModuleCount, 67) << addon;
    EXPECT_EQ(upce.ModuleCount, 51) << addon;
    for (int i = 67; i < kModuleCapacity; ++i) ASSERT_EQ(ean8.Modules[i], 0) << addon << " module " << i;
    for (int i = 51; i < kModuleCapacity; ++i) ASSERT_EQ(upce.Modules[i], 0) << addon << " module " << i;
  }
}

TEST(EanSymbol, AddonLeavesTheMainSymbolAndTheGapAlone) {
  TLLBarcode plain, two, five;
  Encoded(plain, UPC_A, "03600029145");
  Encoded(two, UPC_A, "03600029145", "12");
  Encoded(five, UPC_A, "03600029145", "52495");
  EXPECT_EQ(plain.ModuleCount, 95);
  EXPECT_EQ(two.ModuleCount, 125);
  EXPECT_EQ(five.ModuleCount, 152);
  EXPECT_EQ(Modules(two, 0, 95), Modules(plain, 0, 95));
  EXPECT_EQ(Modules(five, 0, 95), Modules(plain, 0, 95));
  EXPECT_EQ(Modules(two, 95, 104), "000000000");
  EXPECT_EQ(Modules(five, 95, 104), "000000000");
  EXPECT_EQ(two.Modules[124], 0);
  EXPECT_EQ(five.Modules[151], 0);
}

// The UPC-E check digit is that of the UPC-A number that the six digits stand for; the expansions
// are written out from the standard's zero-suppression rules, one per sixth digit.
struct ExpansionCase {
  const char* upce;
  const char* upca;  // the expansion, without its check digit
};

class UpcEExpansion : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(UpcEExpansion, CheckDigitIsThatOfTheExpandedNumber) {
  const ExpansionCase& c = GetParam();
  TLLBarcode upce, upca;
  Encoded(upce, UPC_E, c.upce);
  Encoded(upca, UPC_A, c.upca);
  ASSERT_EQ(std::strlen(upce.Text), 7u);
  EXPECT_EQ(upce.Text[6], upca.Text[11]) << "UPC-E " << c.upce << " UPC-A " << c.upca;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpcEExpansion,
    ::testing::Values(ExpansionCase{"120000", "01200000000"}, ExpansionCase{"123450", "01200000345"},
                      ExpansionCase{"123451", "01210000345"}, ExpansionCase{"123452", "01220000345"},
                      ExpansionCase{"123453", "01230000045"}, ExpansionCase{"123454", "01234000005"},
                      ExpansionCase{"123455", "01234500005"}, ExpansionCase{"123456", "01234500006"},
                      ExpansionCase{"987659", "09876500009"}, ExpansionCase{"", "00000000000"}));

TEST(UpcEExpansion, WeightedSums) {
  EXPECT_EQ(UpcEExpandedSum("123456"), 45);  // 0 12345 0000 6: check digit 5
  EXPECT_EQ(UpcEExpandedSum("120000"), 7);   // 0 12 0 0000 000: check digit 3
  char text[kTextCapacity] = {};
  std::strcpy(text, "120000");
  AddMod10Checkchar(text, UPC_E);
  EXPECT_STREQ(text, "1200003");
}

}  // namespace
