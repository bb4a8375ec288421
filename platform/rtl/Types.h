// The plain geometry records of the original platform's Types unit: TPoint, TSize, TRect.
// Offers: the records and their constructors. Leaves out: the helper routines around them.
#pragma once

#include <cstdint>

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// A width and height pair (the Windows SIZE record).
struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
};

// A rectangle by its corners; nothing keeps the corners in order.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

inline TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return TRect{left, top, right, bottom};
}
