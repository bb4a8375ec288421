// BarLL: Code 39 (ISO/IEC 16388), MSI/Plessey and interleaved 2 of 5 (ISO/IEC 16390): the Code 39
// table, the MSI check digit and the three module builders. All three are written with narrow
// (1 module) and wide (2 or 3 modules, by the ratio setting) elements.
#include <cstring>

#include "barcode/BarLL.h"
#include "barcode/BarLL_Runs.h"

namespace {

// ISO/IEC 16388, the table of the 43 data characters and the start/stop character, in the order
// of TBarCode39.Chars. Each pattern gives the 9 elements of a character, bar first: elements
// 1, 3, 5, 7, 9 are bars, 2, 4, 6, 8 spaces. Legend: '1' wide element, '0' narrow element.
// Every character has three wide elements.
const char* const kCode39Patterns[] = {
    "000110100", "100100001", "001100001", "101100000", "000110001",  //  0: 0 1 2 3 4
    "100110000", "001110000", "000100101", "100100100", "001100100",  //  5: 5 6 7 8 9
    "100001001", "001001001", "101001000", "000011001", "100011000",  // 10: A B C D E
    "001011000", "000001101", "100001100", "001001100", "000011100",  // 15: F G H I J
    "100000011", "001000011", "101000010", "000010011", "100010010",  // 20: K L M N O
    "001010010", "000000111", "100000110", "001000110", "000010110",  // 25: P Q R S T
    "110000001", "011000001", "111000000", "010010001", "110010000",  // 30: U V W X Y
    "011010000", "010000101", "110000100", "011000100", "010101000",  // 35: Z - . space $
    "010100010", "010001010", "000101010", "010010100",               // 40: / + % *
};
static_assert(sizeof kCode39Patterns / sizeof kCode39Patterns[0] == 44);

// MSI/Plessey: each digit is the four bits of its value, most significant bit first.
const char* const MSIDigitBits[] = {
    "0000", "0001", "0010", "0011", "0100",  // 0
    "0101", "0110", "0111", "1000", "1001",  // 5
};
static_assert(sizeof MSIDigitBits / sizeof MSIDigitBits[0] == 10);

// ISO/IEC 16390, the 2 of 5 character table: the five elements of a digit. Legend: '1' wide,
// '0' narrow. Interleaved, the first digit of a pair takes the bars, the second the spaces.
const char* const Code25Patterns[] = {
    "00110", "10001", "01001", "11000", "00101",  // 0
    "10100", "01100", "00011", "10010", "01010",  // 5
};
static_assert(sizeof Code25Patterns / sizeof Code25Patterns[0] == 10);

// The value of a digit character; anything else counts as 0 so that no index leaves its table.
int DigitValue(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

// Appends modules of one colour to the module list, never past its end. The count is a local of
// the builder: a count in the object would be reloaded after every byte written.
void Append(uint8_t* modules, int32_t& count, uint8_t colour, int times) {
  const int n = times < kModuleCapacity - count ? times : kModuleCapacity - count;
  if (n <= 0) return;
  std::memset(modules + count, colour, static_cast<size_t>(n));
  count += n;
}

// The modules of every Code 39 character (without its gap), every 2 of 5 digit pair and every
// MSI digit at both ratios ([0] Ratio_3, [1] Ratio_2), written out once from the tables (which
// never change after start-up), so that a character is one copy. Index maps a byte to its
// position in TBarCode39.Chars, -1 for a byte that is none of them.
struct TWidthRuns {
  int8_t Index39[256];
  uint8_t Flags39[44][9];
  uint8_t Runs39[2][44][15];  // 9 elements, 3 of them wide
  uint8_t Length39[2][44];
  uint8_t Flags25[100][10];   // pair ab: a's elements in the bars, b's in the spaces
  uint8_t Runs25[2][100][18];  // 10 elements, 4 of them wide
  uint8_t Length25[2][100];
  uint8_t RunsMSI[2][10][16];  // 4 bits of a bar and a space each
  uint8_t LengthMSI[2];

  TWidthRuns() {
    std::memset(this, 0, sizeof *this);
    std::memset(Index39, -1, sizeof Index39);
    const AnsiString& chars = Code39Table->Chars;
    for (size_t i = chars.size(); i-- > 0;) Index39[static_cast<unsigned char>(chars[i])] = int8_t(i);
    for (int c = 0; c < 44; ++c)
      for (int j = 0; j < 9; ++j) Flags39[c][j] = Code39Table->Patterns[c][j] == '1' ? 1 : 0;
    for (int p = 0; p < 100; ++p) {
      char flags[10];
      for (int i = 0; i < 5; ++i) {
        flags[2 * i] = Code25Patterns[p / 10][i];
        flags[2 * i + 1] = Code25Patterns[p % 10][i];
      }
      for (int j = 0; j < 10; ++j) Flags25[p][j] = flags[j] == '1' ? 1 : 0;
    }
    for (int r = 0; r < 2; ++r) {
      const int wide = r == 0 ? 3 : 2;
      for (int c = 0; c < 44; ++c)
        Length39[r][c] = uint8_t(WriteElements(Runs39[r][c], Code39Table->Patterns[c].c_str(), 9, 1, wide));
      for (int p = 0; p < 100; ++p) {
        char flags[10];
        for (int j = 0; j < 10; ++j) flags[j] = Flags25[p][j] ? '1' : '0';
        Length25[r][p] = uint8_t(WriteElements(Runs25[r][p], flags, 10, 1, wide));
      }
      for (int d = 0; d < 10; ++d) {
        char flags[8];  // a bit 1: wide bar, narrow space; a bit 0: narrow bar, wide space
        for (int b = 0; b < 4; ++b) {
          flags[2 * b] = MSIDigitBits[d][b];
          flags[2 * b + 1] = MSIDigitBits[d][b] == '1' ? '0' : '1';
        }
        LengthMSI[r] = uint8_t(WriteElements(RunsMSI[r][d], flags, 8, 1, wide));
      }
    }
  }
};

const TWidthRuns& WidthRuns() {
  static const TWidthRuns runs;
  return runs;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TBarCode39::TBarCode39() : Chars("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*") { InitTable(); }

void TBarCode39::InitTable() {
  for (int i = 0; i < 44; ++i) Patterns[i] = kCode39Patterns[i];
}

// The MSI modulo-10 check digit. Counted from the right, the digits at odd positions form a
// number that is doubled and whose digits are added up; the digits at even positions are added
// as they are. Doubling digit by digit (2d, or 2d - 9 when d is 5 or more, which is the digit sum
// of 2d) gives the digit sum of the doubled number exactly at any length, without a wide integer.
void AddMSIProofchar(char* Text, btCodeTypes) {
  const size_t n = strnlen(Text, kTextCapacity);
  if (n + 1 >= kTextCapacity) return;  // no room for the check digit
  int sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const int d = DigitValue(Text[i]);
    const bool oddFromRight = (n - i) % 2 == 1;
    sum += oddFromRight ? (d < 5 ? 2 * d : 2 * d - 9) : d;
  }
  Text[n] = static_cast<char>('0' + (10 - sum % 10) % 10);
  Text[n + 1] = '\0';
}

// Code 39: nine elements per character and a narrow space between characters (also behind the
// stop character). 16 modules a character with a wide element of 3, 13 with 2.
void TLLBarcode::EncodeCode39() {
  const TWidthRuns& runs = WidthRuns();
  const int r = Params->Ratio == Ratio_3 ? 0 : 1;
  const size_t n = strnlen(Text, kTextCapacity);
  for (size_t k = 0; k < n; ++k)
    if (Text[k] >= 'a' && Text[k] <= 'z') Text[k] = static_cast<char>(Text[k] - 'a' + 'A');

  // As many characters as the element flag buffer holds: their flags, their modules, the gap.
  const size_t characters = n < kElements39Capacity / 9 ? n : kElements39Capacity / 9;
  int32_t m = 0;
  for (size_t k = 0; k < characters; ++k) {
    int pos = runs.Index39[static_cast<unsigned char>(Text[k])];
    if (pos < 0) pos = 0;  // the pattern of the digit 0
    std::memcpy(Elements39 + 9 * k, runs.Flags39[pos], 9);
    AppendRun(Modules, m, runs.Runs39[r][pos], runs.Length39[r][pos]);
    if (m < kModuleCapacity) ++m;  // the gap, left at 0
  }
  ModuleCount = m;
}

// MSI/Plessey: the start bit 1, four bits per digit, the stop bits 00. A bit 1 is a wide bar and
// a narrow space, a bit 0 a narrow bar and a wide space.
void TLLBarcode::EncodeMSI() {
  const TWidthRuns& runs = WidthRuns();
  const int r = Params->Ratio == Ratio_3 ? 0 : 1;
  const int wide = r == 0 ? 3 : 2;
  int32_t m = 0;
  Append(Modules, m, 1, wide);  // the start bit 1
  Append(Modules, m, 0, 1);
  for (size_t i = 0; i < kTextCapacity && Text[i] != '\0'; ++i)
    AppendRun(Modules, m, runs.RunsMSI[r][DigitValue(Text[i])], runs.LengthMSI[r]);
  for (int stop = 0; stop < 2; ++stop) {  // the stop bits 00
    Append(Modules, m, 1, 1);
    Append(Modules, m, 0, wide);
  }
  ModuleCount = m;
}

// Interleaved 2 of 5: the start (four narrow elements), the digit pairs (the first digit in the
// bars, the second in the spaces), the stop (wide bar, narrow space, narrow bar).
void TLLBarcode::EncodeCode25i() {
  const TWidthRuns& runs = WidthRuns();
  const int r = Params->Ratio == Ratio_3 ? 0 : 1;
  const int wide = r == 0 ? 3 : 2;
  size_t length = strnlen(Text, kTextCapacity) & ~static_cast<size_t>(1);  // whole pairs
  // As many pairs as the flag buffer holds with start and stop.
  if (5 * length + 7 > kElements25Capacity) length = (kElements25Capacity - 7) / 10 * 2;

  int32_t m = 0;
  size_t e = 0;
  for (int i = 0; i < 4; ++i) {
    Elements25[e++] = 0;
    Append(Modules, m, i % 2 == 0 ? 1 : 0, 1);
  }
  for (size_t j = 0; j < length; j += 2) {
    const int pair = 10 * DigitValue(Text[j]) + DigitValue(Text[j + 1]);
    std::memcpy(Elements25 + e, runs.Flags25[pair], 10);
    e += 10;
    AppendRun(Modules, m, runs.Runs25[r][pair], runs.Length25[r][pair]);
  }
  Elements25[e++] = 1;
  Elements25[e++] = 0;
  Elements25[e++] = 0;
  Append(Modules, m, 1, wide);
  Append(Modules, m, 0, 1);
  Append(Modules, m, 1, 1);
  ModuleCount = m;
}
