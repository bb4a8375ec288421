// BarLL: appending a symbol character's modules, written out once per table and ratio, to the
// module list as one copy instead of one write per element. For the module builders only.
#pragma once

#include <cstdint>
#include <cstring>

#include "barcode/BarLL.h"

// Appends the n modules of run to the list of count modules, never past the list's end (a full
// list takes no more). Runs of 8 to 24 modules that fit are copied in overlapping 8-byte moves,
// which write exactly the n entries.
inline void AppendRun(uint8_t* modules, int32_t& count, const uint8_t* run, int n) {
  if (n >= 8 && n <= 24 && count + n <= kModuleCapacity) {
    uint8_t* to = modules + count;
    std::memcpy(to, run, 8);
    if (n > 16) std::memcpy(to + 8, run + 8, 8);
    std::memcpy(to + n - 8, run + n - 8, 8);
    count += n;
    return;
  }
  for (int i = 0; i < n && count < kModuleCapacity; ++i) modules[count++] = run[i];
}

// Writes the modules of an element list: elements alternate bar (1) and space (0) from the
// first colour, a flag '1' makes an element wide modules wide, '0' one. Gives the count.
inline int WriteElements(uint8_t* run, const char* flags, int elements, uint8_t first, int wide) {
  int n = 0;
  for (int j = 0; j < elements; ++j) {
    const uint8_t colour = (j % 2 == 0) ? first : uint8_t(1 - first);
    for (int k = flags[j] == '1' ? wide : 1; k > 0; --k) run[n++] = colour;
  }
  return n;
}
