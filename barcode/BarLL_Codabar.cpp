// BarLL: Codabar (EN 798): the table, the preparation with start and stop characters, and the
// module builder. Codabar has no check character.
#include <cstring>

#include "barcode/BarLL.h"
#include "barcode/BarLL_Runs.h"

// EN 798, the 20 symbol characters. Each pattern gives the 7 elements of a character, bar first:
// elements 1, 3, 5, 7 are bars, 2, 4, 6 spaces. Legend: '1' wide element, '0' narrow element.
static const char* const kCodabarPatterns[] = {
    "0000011", "0000110", "0001001", "1100000", "0010010",  //  0: 0 1 2 3 4
    "1000010", "0100001", "0100100", "0110000", "1001000",  //  5: 5 6 7 8 9
    "0001100", "0011000", "1000101", "1010001", "1010100",  // 10: - $ : / .
    "0010101", "0011010", "0101001", "0001011", "0001110",  // 15: + A B C D
};
static_assert(sizeof kCodabarPatterns / sizeof kCodabarPatterns[0] == 20);

TBarCodabar::TBarCodabar() : Chars("0123456789-$:/.+ABCD") { InitTable(); }

void TBarCodabar::InitTable() {
  for (int i = 0; i < 20; ++i) Patterns[i] = kCodabarPatterns[i];
}

namespace {

bool IsStartStop(char c) { return c >= 'A' && c <= 'D'; }

// The modules of every symbol character at both ratios, its gap included, written out once from
// CodabarTable (which never changes after start-up), so that a character is one copy. Index maps
// a byte to its position in Chars, -1 for a byte that is none of them.
struct TCodabarModules {
  static constexpr int kLongest = 14;  // 7 elements, 3 of them 3 modules wide, and the gap
  int8_t Index[256];
  uint8_t Modules[2][20][kLongest];  // [0] at Ratio_3, [1] at Ratio_2
  uint8_t Length[2][20];

  TCodabarModules() {
    std::memset(Index, -1, sizeof Index);
    std::memset(Modules, 0, sizeof Modules);
    const AnsiString& chars = CodabarTable->Chars;
    for (size_t i = chars.size(); i-- > 0;) Index[static_cast<unsigned char>(chars[i])] = int8_t(i);
    for (int r = 0; r < 2; ++r) {
      const int wide = r == 0 ? 3 : 2;
      for (int c = 0; c < 20; ++c) {
        int n = WriteElements(Modules[r][c], CodabarTable->Patterns[c].c_str(), 7, 1, wide);
        Modules[r][c][n++] = 0;  // narrow gap between characters
        Length[r][c] = uint8_t(n);
      }
    }
  }
};

const TCodabarModules& CodabarModules() {
  static const TCodabarModules modules;
  return modules;
}

}  // namespace

void MakeCodabarStartStop(char* Code, char* Text) {
  constexpr size_t kMax = 52;
  const size_t n = strnlen(Code, kCodeCapacity);
  for (size_t i = 0; i < n; ++i)
    if (Code[i] >= 'a' && Code[i] <= 'z') Code[i] = static_cast<char>(Code[i] - 'a' + 'A');

  char result[kMax];
  size_t len = 0;
  auto append = [&](char c) {
    if (len < kMax) result[len++] = c;  // a character appended to a full result is dropped
  };
  const TCodabarModules& table = CodabarModules();
  for (size_t i = 0; i < n; ++i) {
    const char c = Code[i];
    if (i == 0 && !IsStartStop(c)) append('A');
    if (table.Index[static_cast<unsigned char>(c)] >= 0) append(c);
    if (i == n - 1 && !IsStartStop(c)) append('A');
  }
  while (len < 2) append('A');
  for (size_t i = 1; i + 1 < len; ++i)
    if (IsStartStop(result[i])) result[i] = '0';

  std::memcpy(Text, result, len);
  Text[len] = '\0';
}

void TLLBarcode::EncodeCodabar() {
  const TCodabarModules& table = CodabarModules();
  const int r = Params->Ratio == Ratio_3 ? 0 : 1;
  int32_t count = 0;  // kept apart from ModuleCount, which the copies into Modules might alias
  for (size_t i = 0; i < kTextCapacity && Text[i] != '\0'; ++i) {
    const int pos = table.Index[static_cast<unsigned char>(Text[i])];
    if (pos < 0) continue;  // every character of a prepared text is a member
    AppendRun(Modules, count, table.Modules[r][pos], table.Length[r][pos]);
  }
  ModuleCount = count;
}
