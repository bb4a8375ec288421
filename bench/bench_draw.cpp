// Drawing a symbol into an A4 page image at 600 dpi, beside zint rendering the same symbol at
// the same module size (8 pixels: SC2 at 600 dpi, zint scale 4) into the same page as the
// baseline. Both write the human-readable text. Ours covers encoding, the geometry, the bar
// fills and the text through the canvas; zint's covers encoding, its raster with text, and
// copying that raster into the page.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <QImage>

#include <cmath>
#include <cstring>

#include "barcode/BarLL.h"
#include "platform/vcl/Graphics.h"

namespace {

// The canvas needs an application object, which needs a platform: the offscreen one, so that the
// benchmark runs without a display.
const bool kOffscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);

constexpr int kDpi = 600;
constexpr int kPageWidth = 4961, kPageHeight = 7016;  // A4 at 600 dpi
constexpr int kX = 600, kY = 600;

QImage& Page() {
  static QImage page = [] {
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dpm = int(std::lround(kDpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
  }();
  return page;
}

struct TSymbolCase {
  btCodeTypes type;
  btCodeRatio ratio;  // zint draws Codabar with wide elements of 2 modules
  const char* code;
  int zintSymbology;
  float zintHeight;  // bar height in modules, as ours: 56.24, or 74.24 for EAN-13
};

const TSymbolCase kCodabar{Codabar, Ratio_2, "A40156B", BARCODE_CODABAR, 56.24f};
const TSymbolCase kEan13{EAN_13, Ratio_3, "590123412345", BARCODE_EANX, 74.24f};

void DrawOurs(benchmark::State& state, const TSymbolCase& c) {
  TLLBarcode bc;
  bc.Params->CodeType = c.type;
  bc.Params->Ratio = c.ratio;
  std::strcpy(bc.Params->Code, c.code);
  TCanvas canvas(&Page());
  TSize extent;
  for (auto _ : state) {
    bc.Draw(&canvas, kX, kY, extent);
    benchmark::DoNotOptimize(extent);
  }
  state.counters["width"] = extent.cx;
  state.counters["height"] = extent.cy;
}

void DrawZint(benchmark::State& state, const TSymbolCase& c) {
  zint_symbol* symbol = ZBarcode_Create();
  const auto* data = reinterpret_cast<const unsigned char*>(c.code);
  const int length = int(std::strlen(c.code));
  QImage& page = Page();
  for (auto _ : state) {
    ZBarcode_Clear(symbol);
    symbol->symbology = c.zintSymbology;
    symbol->scale = 4.0f;  // 2 pixels per module at scale 1
    symbol->height = c.zintHeight;
    symbol->show_hrt = 1;
    if (ZBarcode_Encode_and_Buffer(symbol, data, length, 0) >= ZINT_ERROR) {
      state.SkipWithError(symbol->errtxt);
      break;
    }
    // Its raster is 3 bytes a pixel; the page takes it at the same place as ours.
    const unsigned char* src = symbol->bitmap;
    for (int y = 0; y < symbol->bitmap_height; ++y) {
      auto* row = reinterpret_cast<QRgb*>(page.scanLine(kY + y)) + kX;
      for (int x = 0; x < symbol->bitmap_width; ++x, src += 3) row[x] = qRgb(src[0], src[1], src[2]);
    }
    benchmark::ClobberMemory();
  }
  state.counters["width"] = symbol->bitmap_width;
  state.counters["height"] = symbol->bitmap_height;
  ZBarcode_Delete(symbol);
}

BENCHMARK_CAPTURE(DrawOurs, Codabar, kCodabar);
BENCHMARK_CAPTURE(DrawZint, Codabar, kCodabar);
BENCHMARK_CAPTURE(DrawOurs, EAN13, kEan13);
BENCHMARK_CAPTURE(DrawZint, EAN13, kEan13);

}  // namespace
