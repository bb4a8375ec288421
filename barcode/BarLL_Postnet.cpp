// BarLL: POSTNET and the FIM facing identification marks (USPS Publication 25 and the Domestic
// Mail Manual): the table and the two bar-list builders. Both carry their information in bar
// heights or bar positions, not in widths: one module entry per bar position.
#include <cstring>

#include "barcode/BarLL.h"

namespace {

// USPS Publication 25, the POSTNET digits: five bars each, two of them full bars (weights 7, 4,
// 2, 1, 0 from the left, 11000 standing for 0). Legend: '1' full (tall) bar, '0' half (short) bar.
const char* const kPostnetPatterns[] = {
    "11000", "00011", "00101", "00110", "01001",  // 0
    "01010", "01100", "10001", "10010", "10100",  // 5
};
static_assert(sizeof kPostnetPatterns / sizeof kPostnetPatterns[0] == 10);

// USPS Domestic Mail Manual, the facing identification marks A, B and C: nine positions each.
// Legend: '1' a full bar at that position, '0' an empty position.
const char* const kFimPatterns[] = {
    "110010011", "101101101", "110101011",  // 0: FIM-A FIM-B FIM-C
};
static_assert(sizeof kFimPatterns / sizeof kFimPatterns[0] == 3);

}  // namespace

TBarPostnet::TBarPostnet() : Chars("0123456789") { InitTable(); }

void TBarPostnet::InitTable() {
  for (int i = 0; i < 10; ++i) Patterns[i] = kPostnetPatterns[i];
  for (int i = 0; i < 3; ++i) FimPatterns[i] = kFimPatterns[i];
}

namespace {

// The five bars of every digit (1 full, 0 half), written out once from PostnetTable (which never
// changes after start-up).
struct TPostnetBars {
  uint8_t Bars[10][5];
  TPostnetBars() {
    for (int d = 0; d < 10; ++d)
      for (int b = 0; b < 5; ++b) Bars[d][b] = PostnetTable->Patterns[d][b] == '1' ? 1 : 0;
  }
};

const TPostnetBars& PostnetBars() {
  static const TPostnetBars bars;
  return bars;
}

}  // namespace

// A frame bar, five bars per digit (the check digit included), a frame bar.
void TLLBarcode::EncodePostnet() {
  const TPostnetBars& table = PostnetBars();
  int32_t m = 0;  // kept apart from ModuleCount, which the writes into Modules might alias
  Modules[m++] = 1;
  for (size_t i = 0; i < kTextCapacity && Text[i] != '\0'; ++i) {
    const char c = Text[i];
    const uint8_t* bars = table.Bars[(c >= '0' && c <= '9') ? c - '0' : 0];
    if (m + 5 <= kModuleCapacity - 1) {
      std::memcpy(Modules + m, bars, 5);
      m += 5;
    } else {
      for (int b = 0; b < 5; ++b)
        if (m < kModuleCapacity - 1) Modules[m++] = bars[b];
    }
  }
  Modules[m++] = 1;
  ModuleCount = m;
}

// The first letter chooses the mark: A or a FIM-A, B or b FIM-B, anything else FIM-C. The text
// under the mark becomes the mark's name.
void TLLBarcode::EncodeFIM() {
  const char first = Text[0] >= 'a' && Text[0] <= 'z' ? static_cast<char>(Text[0] - 'a' + 'A') : Text[0];
  const int mark = first == 'A' ? 0 : first == 'B' ? 1 : 2;
  static const char* const kNames[] = {"FIM-A", "FIM-B", "FIM-C"};
  std::strcpy(Text, kNames[mark]);
  const AnsiString& pattern = PostnetTable->FimPatterns[mark];
  for (int i = 0; i < 9; ++i) Modules[i] = pattern[i] == '1' ? 1 : 0;
  ModuleCount = 9;
}
