// BarLL: Code 128 (ISO/IEC 15417): the symbol table, the translation of a code text into symbol
// characters (code sets A, B and C, digit pairs, switches), the mod-103 check character and the
// module builder.
//
// A symbol character of value v (0 to 106) is held as the character v + 32, so the values are the
// characters #32 to #138: #128 FNC3 / pair 96, #129 FNC2 / pair 97, #130 SHIFT / pair 98,
// #131 CODE C / pair 99, #132 CODE B (FNC4 in set B), #133 CODE A (FNC4 in set A), #134 FNC1,
// #135 START A, #136 START B, #137 START C, #138 STOP. #255 ends a code text.
#include <cstring>

#include "barcode/BarLL.h"

namespace {

// ISO/IEC 15417, the symbol character widths by value. Legend: six widths in modules of bar,
// space, bar, space, bar, space; each row adds up to 11. The stop (106) is held in its six-element
// form; the builder adds the final bar of two modules.
const char* const Code128Widths[] = {
    "212222", "222122", "222221", "121223", "121322",  //   0
    "131222", "122213", "122312", "132212", "221213",  //   5
    "221312", "231212", "112232", "122132", "122231",  //  10
    "113222", "123122", "123221", "223211", "221132",  //  15
    "221231", "213212", "223112", "312131", "311222",  //  20
    "321122", "321221", "312212", "322112", "322211",  //  25
    "212123", "212321", "232121", "111323", "131123",  //  30
    "131321", "112313", "132113", "132311", "211313",  //  35
    "231113", "231311", "112133", "112331", "132131",  //  40
    "113123", "113321", "133121", "313121", "211331",  //  45
    "231131", "213113", "213311", "213131", "311123",  //  50
    "311321", "331121", "312113", "312311", "332111",  //  55
    "314111", "221411", "431111", "111224", "111422",  //  60
    "121124", "121421", "141122", "141221", "112214",  //  65
    "112412", "122114", "122411", "142112", "142211",  //  70
    "241211", "221114", "413111", "241112", "134111",  //  75
    "111242", "121142", "121241", "114212", "124112",  //  80
    "124211", "411212", "421112", "421211", "212141",  //  85
    "214121", "412121", "111143", "111341", "131141",  //  90
    "114113", "114311", "411113", "411311", "113141",  //  95
    "114131", "311141", "411131", "211412", "211214",  // 100: CODE B, CODE A, FNC1, START A, B
    "211232", "233111",                                // 105: START C, STOP
};
static_assert(sizeof Code128Widths / sizeof Code128Widths[0] == 107);

constexpr unsigned char kCodeC = 131;
constexpr unsigned char kCodeB = 132;
constexpr unsigned char kCodeA = 133;
constexpr unsigned char kFnc1 = 134;
constexpr unsigned char kStartA = 135;
constexpr unsigned char kStartB = 136;
constexpr unsigned char kStartC = 137;
constexpr unsigned char kStop = 138;
constexpr unsigned char kEndMarker = 255;

[[noreturn]] void Code128Error() { throw EOverflow("BarcoLL: Code128 error"); }

// The value of a symbol character, or -1 for a character outside #32..#138.
int ValueOf(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 32 && u <= kStop) ? u - 32 : -1;
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

TBarCode128::TBarCode128() {
  for (int c = 32; c <= 138; ++c) Chars += static_cast<char>(c);
  BuildPatterns();
}

void TBarCode128::BuildPatterns() {
  for (int v = 0; v < 107; ++v) {
    AnsiString& pattern = Patterns[v];
    pattern.clear();
    for (int element = 0; element < 6; ++element) {
      const int w = Code128Widths[v][element] - '0';
      const char module = element % 2 == 0 ? '1' : '0';  // bars and spaces alternate, bar first
      for (int k = 0; k < w && pattern.size() < 11; ++k) pattern += module;
    }
  }
}

// Translates a text that begins with a start character into symbol characters (symbol mode: the
// start, the data characters and the stop placeholder #138) or into the text printed under the
// bars (human-readable mode). Both modes walk the same states.
//
// In set C the digits are paired; a digit waits for its partner. A character that is no digit
// completes a waiting digit with 0. A switch to set A or B (CODE A, CODE B, START A, START B)
// that arrives while a digit waits is emitted first, and the digit follows it as a digit of the
// new set, so it is encoded and shown as itself. A character that leaves set C in force (the
// pair 99, START C) lets the digit go on waiting for its partner. A digit still waiting at the
// end goes into set A behind a CODE A.
AnsiString Code128Translate(const AnsiString& Text, bool HumanReadable) {
  enum class TSet { None, A, B, C };
  TSet set = TSet::None;
  int pending = -1;  // the digit waiting for its partner in set C, or -1
  size_t position = 0;
  AnsiString result;

  auto NextChar = [&]() -> unsigned char {
    if (position >= Text.size()) return kEndMarker;
    return static_cast<unsigned char>(Text[position++]);
  };
  auto emit = [&](int c) {
    if (!HumanReadable) result += static_cast<char>(c);
  };
  auto show = [&](int c) {
    if (HumanReadable) result += static_cast<char>(c);
  };
  // Enters a set; a digit waiting in set C follows the switch as a digit of set A or B.
  auto enter = [&](TSet next) {
    set = next;
    if (pending >= 0 && set != TSet::C) {
      emit('0' + pending);
      show('0' + pending);
      pending = -1;
    }
  };

  for (;;) {
    const unsigned char c = NextChar();
    if (c == kEndMarker) {
      if (set == TSet::C && pending >= 0) {
        emit(kCodeA);
        emit('0' + pending);
        show('0' + pending);
      }
      emit(kStop);
      break;
    }
    if (c == kStartA || c == kStartB || c == kStartC) {
      emit(c);
      enter(c == kStartA ? TSet::A : c == kStartB ? TSet::B : TSet::C);
      continue;
    }
    // The switches; in the set that they would switch to they are FNC4 (A, B) or the pair 99 (C).
    if (c == kCodeA || c == kCodeB || c == kCodeC) {
      const TSet target = c == kCodeA ? TSet::A : c == kCodeB ? TSet::B : TSet::C;
      emit(c);
      if (set == target || set == TSet::None) show(' ');
      else enter(target);
      continue;
    }
    switch (set) {
      case TSet::None:
        emit(c);
        show(' ');
        break;
      case TSet::A:
        emit(c);
        show(c <= 95 ? c : ' ');
        break;
      case TSet::B:
        emit(c);
        show(c <= 126 ? c : ' ');
        break;
      case TSet::C:
        if (pending < 0) {
          if (c == kFnc1) {
            emit(c);
            show(' ');
          } else {
            pending = IsDigit(c) ? c - '0' : 0;
          }
        } else {
          const int d = IsDigit(c) ? c - '0' : 0;
          emit(32 + 10 * pending + d);
          show('0' + pending);
          show('0' + d);
          pending = -1;
        }
        break;
    }
  }
  return result;
}

void AddCode128Checkchar(char* Text) {
  // The text runs from the start character to the stop placeholder; the check character takes
  // the placeholder's place and the stop follows it.
  const size_t n = strnlen(Text, kTextCapacity);
  if (n < 2 || n + 1 >= kTextCapacity) Code128Error();
  const int start = ValueOf(Text[0]);
  if (start < 0) Code128Error();
  int32_t sum = start;
  for (size_t i = 1; i + 1 < n; ++i) {
    const int v = ValueOf(Text[i]);
    if (v < 0) Code128Error();
    sum += static_cast<int32_t>(i) * v;
  }
  Text[n - 1] = static_cast<char>(sum % 103 + 32);
  Text[n] = static_cast<char>(kStop);
  Text[n + 1] = '\0';
}

void TLLBarcode::EncodeCode128() {
  const size_t n = strnlen(Text, kTextCapacity);
  int p = 0;
  for (size_t i = 0; i < n; ++i) {
    const int v = ValueOf(Text[i]);
    const AnsiString& pattern = Code128Table->Patterns[v < 0 ? 0 : v];
    for (char m : pattern) Modules[p++] = static_cast<uint8_t>(m - '0');
  }
  // The final bar of the stop pattern.
  Modules[p++] = 1;
  Modules[p++] = 1;
  ModuleCount = p;
}
