// Drawing symbols into images at a chosen resolution, for the pixel and decode tests.
#pragma once

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

#include "barcode/BarLL.h"
#include "platform/vcl/Graphics.h"
#include "tests/WhiteImage.h"

// Measures a symbol on a small image of the same resolution (nothing lands on it).
inline TSize MeasureAt(TLLBarcode& bc, int dpi) {
  QImage scratch = WhiteImage(8, 8, dpi);
  TCanvas canvas(&scratch);
  TSize extent;
  bc.Draw(&canvas, -10000, -10000, extent);
  return extent;
}

// Draws a symbol at (margin, margin) on an image just large enough for it and the margin.
inline QImage DrawSymbol(TLLBarcode& bc, int dpi, int margin, TSize* extent = nullptr) {
  TSize size = MeasureAt(bc, dpi);
  QImage image = WhiteImage(size.cx + 2 * margin, size.cy + 2 * margin, dpi);
  {
    TCanvas canvas(&image);
    TSize drawn;
    bc.Draw(&canvas, margin, margin, drawn);
    if (extent) *extent = drawn;
  }
  return image;
}

// A pixel is ink when it is darker than mid grey.
inline bool Ink(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
