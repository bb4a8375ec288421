// A printed page as an 8-bit grey picture, and the PDF rasteriser the tests read a written PDF
// file back with (pdftoppm, from poppler-utils).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// An 8-bit grey page, one byte a pixel, row by row.
struct TGreyPage {
  int Width = 0, Height = 0, Dpi = 0;
  std::vector<uint8_t> Pixels;
  bool Ink(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)] < 128; }
};

// The first page of a PDF file at dpi, as pdftoppm writes it (binary PGM, beside the PDF file).
inline TGreyPage RasterizePdf(const std::filesystem::path& pdf, int dpi) {
  const std::filesystem::path base = pdf.parent_path() / pdf.stem();
  const std::string cmd = "pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile '" +
                          pdf.string() + "' '" + base.string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(base.string() + ".pgm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  TGreyPage page;
  in >> magic >> page.Width >> page.Height >> maxValue;
  in.get();
  page.Pixels.resize(size_t(page.Width) * size_t(page.Height));
  in.read(reinterpret_cast<char*>(page.Pixels.data()), std::streamsize(page.Pixels.size()));
  EXPECT_EQ(magic, "P5");
  page.Dpi = dpi;
  return page;
}
