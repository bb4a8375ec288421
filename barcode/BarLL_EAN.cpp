// BarLL: EAN-8, EAN-13, UPC-A, UPC-E and the 2- and 5-digit add-ons (ISO/IEC 15420, the EAN/UPC
// symbology of the GS1 General Specifications). UPC-E symbols are always of number system 0.
#include <cstring>

#include "barcode/BarLL.h"

namespace {

// ISO/IEC 15420, the number sets of the symbol characters, 7 modules each, left to right.
// Legend: '1' bar module, '0' space module. Set A is the odd-parity left-hand set (L), set B
// the even-parity left-hand set (G), set C the right-hand set (R).
const char* const EanSetA[] = {
    "0001101", "0011001", "0010011", "0111101", "0100011",  // 0
    "0110001", "0101111", "0111011", "0110111", "0001011",  // 5
};
const char* const EanSetB[] = {
    "0100111", "0110011", "0011011", "0100001", "0011101",  // 0
    "0111001", "0000101", "0010001", "0001001", "0010111",  // 5
};
const char* const EanSetC[] = {
    "1110010", "1100110", "1101100", "1000010", "1011100",  // 0
    "1001110", "1010000", "1000100", "1001000", "1110100",  // 5
};
static_assert(sizeof EanSetA / sizeof EanSetA[0] == 10);
static_assert(sizeof EanSetB / sizeof EanSetB[0] == 10);
static_assert(sizeof EanSetC / sizeof EanSetC[0] == 10);

// ISO/IEC 15420, the parity patterns. Legend: 'A' a digit of set A, 'B' a digit of set B.
// EAN-13: the sets of the six left-hand digits, by the leading digit that they carry.
const char* const Ean13Parity[] = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",  // 0
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",  // 5
};
// UPC-E of number system 0: the sets of the six digits, by the check digit that they carry.
const char* const UpcEParity[] = {
    "BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",  // 0
    "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB",  // 5
};
// Two-digit add-on: by the add-on's value mod 4.
const char* const Addon2Parity[] = {"AA", "AB", "BA", "BB"};  // 0
// Five-digit add-on: by its checksum 3 x (d1 + d3 + d5) + 9 x (d2 + d4) mod 10.
const char* const Addon5Parity[] = {
    "BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",  // 0
    "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB",  // 5
};
static_assert(sizeof Ean13Parity / sizeof Ean13Parity[0] == 10);
static_assert(sizeof UpcEParity / sizeof UpcEParity[0] == 10);
static_assert(sizeof Addon2Parity / sizeof Addon2Parity[0] == 4);
static_assert(sizeof Addon5Parity / sizeof Addon5Parity[0] == 10);

// The UPC-A number that a UPC-E number stands for, by its sixth digit (ISO/IEC 15420, number
// system 0). Legend: 'X' the next UPC-E digit not yet taken, a digit stands for itself. A leading
// 0 (the number system) goes in front of the expansion.
const char* const UpcETemplates[] = {
    "XX00000XXX", "XX10000XXX", "XX20000XXX", "XXX00000XX", "XXXX00000X",  // 0
    "XXXXX00005", "XXXXX00006", "XXXXX00007", "XXXXX00008", "XXXXX00009",  // 5
};
static_assert(sizeof UpcETemplates / sizeof UpcETemplates[0] == 10);

// The value of a digit character. The prepared text and the add-on hold digits only; anything
// else counts as 0 so that a table index never leaves its table.
int DigitAt(const char* s, size_t i, size_t capacity) {
  if (i >= strnlen(s, capacity)) return 0;
  const char c = s[i];
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

// Writes a pattern string of '0' and '1' into the modules from entry p on.
void Put(uint8_t* modules, int p, const char* pattern) {
  for (int i = 0; pattern[i] != '\0'; ++i) modules[p + i] = static_cast<uint8_t>(pattern[i] - '0');
}

// Places digit d of set A or B (as the parity letter names it) at module p.
void PutParity(uint8_t* modules, int p, int d, char parity) {
  Put(modules, p, parity == 'B' ? EanSetB[d] : EanSetA[d]);
}

}  // namespace

int32_t UpcEExpandedSum(const char* Text) {
  const char* tmpl = UpcETemplates[DigitAt(Text, 5, kTextCapacity)];
  char expanded[11];
  expanded[0] = '0';
  size_t next = 0;  // the next UPC-E digit to take
  for (int i = 0; i < 10; ++i)
    expanded[i + 1] = tmpl[i] == 'X' ? static_cast<char>('0' + DigitAt(Text, next++, kTextCapacity)) : tmpl[i];
  // The UPC-A weights 3 1 3 1 ..., the first digit weighted 3.
  int32_t sum = 0;
  for (int i = 0; i < 11; ++i) sum += (expanded[i] - '0') * (i % 2 == 0 ? 3 : 1);
  return sum;
}

void TLLBarcode::EncodeEAN13() {
  const char* parity = Ean13Parity[DigitAt(Text, 0, kTextCapacity)];
  Put(Modules, 0, "101");
  for (int i = 0; i < 6; ++i) PutParity(Modules, 3 + 7 * i, DigitAt(Text, 1 + i, kTextCapacity), parity[i]);
  Put(Modules, 45, "01010");
  for (int i = 0; i < 6; ++i) Put(Modules, 50 + 7 * i, EanSetC[DigitAt(Text, 7 + i, kTextCapacity)]);
  Put(Modules, 92, "101");
  ModuleCount = 95;
}

void TLLBarcode::EncodeUPCA() {
  Put(Modules, 0, "101");
  for (int i = 0; i < 6; ++i) Put(Modules, 3 + 7 * i, EanSetA[DigitAt(Text, i, kTextCapacity)]);
  Put(Modules, 45, "01010");
  for (int i = 0; i < 6; ++i) Put(Modules, 50 + 7 * i, EanSetC[DigitAt(Text, 6 + i, kTextCapacity)]);
  Put(Modules, 92, "101");
  ModuleCount = 95;
}

void TLLBarcode::EncodeEAN8() {
  Put(Modules, 0, "101");
  for (int i = 0; i < 4; ++i) Put(Modules, 3 + 7 * i, EanSetA[DigitAt(Text, i, kTextCapacity)]);
  Put(Modules, 31, "01010");
  for (int i = 0; i < 4; ++i) Put(Modules, 36 + 7 * i, EanSetC[DigitAt(Text, 4 + i, kTextCapacity)]);
  Put(Modules, 64, "101");
  ModuleCount = 67;
}

void TLLBarcode::EncodeUPCE() {
  // The check digit (the seventh character) is carried by the parity of the six digits.
  const char* parity = UpcEParity[DigitAt(Text, 6, kTextCapacity)];
  Put(Modules, 0, "101");
  for (int i = 0; i < 6; ++i) PutParity(Modules, 3 + 7 * i, DigitAt(Text, i, kTextCapacity), parity[i]);
  Put(Modules, 45, "010101");
  ModuleCount = 51;
}

// The add-ons stand behind the 95 modules of an EAN-13 or UPC-A symbol: modules 95 to 103 stay
// blank (the gap), the add-on guard 1011 follows at 104, then the digits, 9 modules apart, with
// the separator 01 between two digits. The last module of the add-on is a blank of its width.

void TLLBarcode::EncodeAddon2() {
  const char* addon = Params->Addon;
  const int value = 10 * DigitAt(addon, 0, kAddonCapacity) + DigitAt(addon, 1, kAddonCapacity);
  const char* parity = Addon2Parity[value % 4];
  Put(Modules, 104, "1011");
  for (int i = 0; i < 2; ++i) {
    PutParity(Modules, 108 + 9 * i, DigitAt(addon, i, kAddonCapacity), parity[i]);
    if (i < 1) Put(Modules, 115 + 9 * i, "01");
  }
  ModuleCount = 125;
}

void TLLBarcode::EncodeAddon5() {
  const char* addon = Params->Addon;
  int d[5];
  for (int i = 0; i < 5; ++i) d[i] = DigitAt(addon, i, kAddonCapacity);
  const char* parity = Addon5Parity[(3 * (d[0] + d[2] + d[4]) + 9 * (d[1] + d[3])) % 10];
  Put(Modules, 104, "1011");
  for (int i = 0; i < 5; ++i) {
    PutParity(Modules, 108 + 9 * i, d[i], parity[i]);
    if (i < 4) Put(Modules, 115 + 9 * i, "01");
  }
  ModuleCount = 152;
}
