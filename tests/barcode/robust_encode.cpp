// Robustness of the encoder: seeded random code texts of 0 to 50 arbitrary bytes (the Code 128
// control characters #128..#138 and #255 drawn often) and random add-ons, encoded in every code
// type. The program is built with AddressSanitizer and UndefinedBehaviorSanitizer, which end it
// at the first fault they see; on top of that it checks the property of EncodeProperty.h.
//
// Usage: barcode_robust_encode [iterations per type [seed]]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "EncodeProperty.h"
#include "barcode/BarLL.h"

namespace {

using namespace encode_property;

// A code text of 0..50 bytes; a NUL may stand inside it and ends the text there.
void RandomCode(std::mt19937& rng, char* code) {
  static const unsigned char special[] = {128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138,
                                          255, '*', ' ', 'a', 'A', 'b', 'B', 'c', 'C', 'D', 0xD6};
  std::memset(code, 0, kCodeCapacity);
  const int len = std::uniform_int_distribution<int>(0, 50)(rng);
  for (int i = 0; i < len; ++i) {
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
      case 0: code[i] = static_cast<char>(special[rng() % sizeof special]); break;
      case 1: code[i] = static_cast<char>('0' + rng() % 10); break;
      default: code[i] = static_cast<char>(rng() % 256); break;
    }
  }
}

// Mostly 0, 2 or 5 digits; sometimes another length or bytes other than digits.
void RandomAddon(std::mt19937& rng, char* addon) {
  static const int lengths[] = {0, 0, 0, 2, 5, 1, 3, 4};
  std::memset(addon, 0, kAddonCapacity);
  const int len = lengths[rng() % 8];
  for (int i = 0; i < len; ++i)
    addon[i] = rng() % 8 == 0 ? static_cast<char>(1 + rng() % 255) : static_cast<char>('0' + rng() % 10);
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned perType = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 20000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20240611;
  std::mt19937 rng(seed);
  TLLBarcode reused;  // one encoder for all, so that each encode starts from the one before
  unsigned iteration = 0, raised = 0;
  for (int type = 0; type <= kTypes; ++type) {  // kTypes: a value beyond the last type
    const unsigned count = type == kTypes ? perType / 20 : perType;
    for (unsigned i = 0; i < count; ++i, ++iteration) {
      Case c;
      c.type = type == kTypes ? kTypes + static_cast<int>(rng() % (256 - kTypes)) : type;
      c.ratio = rng() % 2 ? Ratio_3 : Ratio_2;
      RandomCode(rng, c.code);
      RandomAddon(rng, c.addon);
      if (CheckEncode(reused, c, iteration)) ++raised;
      CheckPreparation(c, iteration);
    }
  }
  std::printf("%u encodes of %d code types and unknown ones (seed %u): %u raised EOverflow, %d faults\n",
              iteration, kTypes, seed, raised, failures);
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
