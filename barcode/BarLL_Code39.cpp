// BarLL: Code 39 (ISO/IEC 16388), MSI/Plessey and interleaved 2 of 5 (ISO/IEC 16390): the Code 39
// table, the MSI check digit and the three module builders. All three are written with narrow
// (1 module) and wide (2 or 3 modules, by the ratio setting) elements.
#include <cstring>

#include "barcode/BarLL.h"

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
  const int wide = Params->Ratio == Ratio_3 ? 3 : 2;
  const AnsiString& chars = Code39Table->Chars;
  const size_t n = strnlen(Text, kTextCapacity);
  for (size_t k = 0; k < n; ++k)
    if (Text[k] >= 'a' && Text[k] <= 'z') Text[k] = static_cast<char>(Text[k] - 'a' + 'A');

  // The element flags of as many characters as the flag buffer holds.
  const size_t characters = n < kElements39Capacity / 9 ? n : kElements39Capacity / 9;
  for (size_t k = 0; k < characters; ++k) {
    size_t pos = chars.find(Text[k]);
    if (pos == AnsiString::npos) pos = 0;  // the pattern of the digit 0
    const AnsiString& pattern = Code39Table->Patterns[pos];
    for (int j = 0; j < 9; ++j) Elements39[9 * k + j] = pattern[j] == '1' ? 1 : 0;
  }

  int32_t m = 0;
  for (size_t k = 0; k < characters; ++k) {
    const uint8_t* flags = Elements39 + 9 * k;
    for (int j = 0; j < 9; ++j) Append(Modules, m, j % 2 == 0 ? 1 : 0, flags[j] ? wide : 1);
    if (m < kModuleCapacity) ++m;  // the gap, left at 0
  }
  ModuleCount = m;
}

// MSI/Plessey: the start bit 1, four bits per digit, the stop bits 00. A bit 1 is a wide bar and
// a narrow space, a bit 0 a narrow bar and a wide space.
void TLLBarcode::EncodeMSI() {
  const int wide = Params->Ratio == Ratio_3 ? 3 : 2;
  char bits[1 + 4 * kTextCapacity + 2 + 1];
  size_t len = 0;
  bits[len++] = '1';
  for (size_t i = 0; i < kTextCapacity && Text[i] != '\0'; ++i) {
    std::memcpy(bits + len, MSIDigitBits[DigitValue(Text[i])], 4);
    len += 4;
  }
  bits[len++] = '0';
  bits[len++] = '0';

  int32_t m = 0;
  for (size_t i = 0; i < len; ++i) {
    const bool one = bits[i] == '1';
    Append(Modules, m, 1, one ? wide : 1);
    Append(Modules, m, 0, one ? 1 : wide);
  }
  ModuleCount = m;
}

// Interleaved 2 of 5: the start (four narrow elements), the digit pairs (the first digit in the
// bars, the second in the spaces), the stop (wide bar, narrow space, narrow bar).
void TLLBarcode::EncodeCode25i() {
  const int wide = Params->Ratio == Ratio_3 ? 3 : 2;
  size_t length = strnlen(Text, kTextCapacity) & ~static_cast<size_t>(1);  // whole pairs
  // As many pairs as the flag buffer holds with start and stop.
  if (5 * length + 7 > kElements25Capacity) length = (kElements25Capacity - 7) / 10 * 2;

  size_t e = 0;
  for (int i = 0; i < 4; ++i) Elements25[e++] = 0;
  for (size_t j = 0; j < length; j += 2) {
    const char* bars = Code25Patterns[DigitValue(Text[j])];
    const char* spaces = Code25Patterns[DigitValue(Text[j + 1])];
    for (int i = 0; i < 5; ++i) {
      Elements25[e++] = bars[i] == '1' ? 1 : 0;
      Elements25[e++] = spaces[i] == '1' ? 1 : 0;
    }
  }
  Elements25[e++] = 1;
  Elements25[e++] = 0;
  Elements25[e++] = 0;

  int32_t m = 0;
  for (size_t i = 0; i < e; ++i) {
    const uint8_t colour = i % 2 == 0 ? 1 : 0;  // odd elements (counted from 1) are bars
    Append(Modules, m, colour, Elements25[i] ? wide : 1);
  }
  ModuleCount = m;
}
