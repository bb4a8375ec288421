// Black-box check of the drawn symbols: each symbol is drawn into an image at 300 and 600 dpi in
// all four rotations and read back by an independent reader (ZBar) for every code type that
// reader knows. MSI/Plessey, POSTNET and FIM are not read by it.
#include <gtest/gtest.h>
#include <zbar.h>  // under C++ its C interface lies in namespace zbar

#include <QImage>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "tests/barcode/DrawImage.h"

namespace {

struct DecodeCase {
  btCodeTypes type;
  const char* code;
  const char* addon;
  zbar::zbar_symbol_type_t symbology;
  const char* expected;  // the data as the reader gives it; with an add-on the two joined
};

std::string Name(btCodeTypes t) {
  static const char* const names[] = {"EAN_8",     "EAN_13",    "UPC_A",     "UPC_E",
                                      "CODE39",    "CODE25i",   "CODE25iP",  "CODE128_A",
                                      "CODE128_B", "CODE128_C", "MSI",       "Codabar",
                                      "Postnet",   "Postnet_FIM"};
  return names[t];
}

// All symbols the reader finds, "symbology:data" each, main symbols and add-ons alike.
std::vector<std::pair<zbar::zbar_symbol_type_t, std::string>> Read(const QImage& picture) {
  QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
  const int w = gray.width(), h = gray.height();
  std::vector<unsigned char> raw(size_t(w) * h);
  for (int y = 0; y < h; ++y) std::memcpy(&raw[size_t(y) * w], gray.constScanLine(y), size_t(w));

  zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
  for (zbar::zbar_symbol_type_t t : {zbar::ZBAR_EAN2, zbar::ZBAR_EAN5, zbar::ZBAR_UPCA, zbar::ZBAR_UPCE})
    zbar::zbar_image_scanner_set_config(scanner, t, zbar::ZBAR_CFG_ENABLE, 1);
  for (zbar::zbar_symbol_type_t t : {zbar::ZBAR_ISBN10, zbar::ZBAR_ISBN13, zbar::ZBAR_QRCODE, zbar::ZBAR_SQCODE})
    zbar::zbar_image_scanner_set_config(scanner, t, zbar::ZBAR_CFG_ENABLE, 0);
  for (zbar::zbar_symbol_type_t t : {zbar::ZBAR_I25, zbar::ZBAR_CODE39, zbar::ZBAR_CODABAR, zbar::ZBAR_CODE128})
    zbar::zbar_image_scanner_set_config(scanner, t, zbar::ZBAR_CFG_MIN_LEN, 1);

  zbar::zbar_image_t* image = zbar::zbar_image_create();
  zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image, unsigned(w), unsigned(h));
  zbar::zbar_image_set_data(image, raw.data(), raw.size(), nullptr);
  zbar::zbar_scan_image(scanner, image);

  std::vector<std::pair<zbar::zbar_symbol_type_t, std::string>> found;
  for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(image); s; s = zbar::zbar_symbol_next(s))
    found.emplace_back(zbar::zbar_symbol_get_type(s), zbar::zbar_symbol_get_data(s));
  zbar::zbar_image_destroy(image);
  zbar::zbar_image_scanner_destroy(scanner);
  return found;
}

// A case, the resolution, the rotation, and exact-millimetre positions (the report's mode).
using DecodeParam = std::tuple<DecodeCase, int, btCodeRotate, bool>;

class Decode : public ::testing::TestWithParam<DecodeParam> {};

TEST_P(Decode, ReadsBackTheText) {
  const auto& [c, dpi, rotation, zoom] = GetParam();
  TLLBarcode bc;
  bc.Params->CodeType = c.type;
  std::strcpy(bc.Params->Code, c.code);
  std::strcpy(bc.Params->Addon, c.addon);
  bc.Params->Rotation = rotation;
  bc.Params->ZoomSize = zoom;
  bc.Encode();
  if (bc.ModuleCount == 0) GTEST_SKIP() << "no module builder for " << Name(c.type);

  const int margin = dpi / 25.4 * bc.ModuleWidthMM() * 15;  // a quiet zone of 15 modules
  QImage picture = DrawSymbol(bc, dpi, margin);

  std::string got, all;
  for (const auto& [type, data] : Read(picture)) {
    all += std::string(zbar::zbar_get_symbol_name(type)) + ":" + data + " ";
    if (type == c.symbology) got = data;
  }
  EXPECT_EQ(got, c.expected) << Name(c.type) << " '" << c.code << "' + '" << c.addon << "' at "
                             << dpi << " dpi, rotation " << int(rotation) << ", zoom " << zoom
                             << "; read: " << all;
}

const DecodeCase kCases[] = {
    {EAN_8, "9638507", "", zbar::ZBAR_EAN8, "96385074"},
    {EAN_13, "590123412345", "", zbar::ZBAR_EAN13, "5901234123457"},
    {EAN_13, "978020137962", "12", zbar::ZBAR_COMPOSITE, "978020137962412"},
    {EAN_13, "400638133393", "52495", zbar::ZBAR_COMPOSITE, "400638133393152495"},
    {UPC_A, "03600029145", "", zbar::ZBAR_UPCA, "036000291452"},
    {UPC_A, "03600029145", "07", zbar::ZBAR_COMPOSITE, "03600029145207"},
    {UPC_A, "72527273070", "90000", zbar::ZBAR_COMPOSITE, "72527273070690000"},
    {UPC_E, "042100", "", zbar::ZBAR_UPCE, "00421001"},  // number system 0, check digit 1
    {CODE39, "CODE-39 $/+%", "", zbar::ZBAR_CODE39, "CODE-39 $/+%"},
    {CODE39, "abc-1", "", zbar::ZBAR_CODE39, "ABC-1"},
    {CODE25i, "1234567", "", zbar::ZBAR_I25, "12345670"},  // check digit 0 (weights 3,1)
    {CODE25i, "12345678", "", zbar::ZBAR_I25, "12345678"},
    {CODE25iP, "1234567890123", "", zbar::ZBAR_I25, "12345678901236"},  // weights 4,9: 314
    {CODE128_A, "HELLO 128", "", zbar::ZBAR_CODE128, "HELLO 128"},
    {CODE128_B, "Hello, World 128!", "", zbar::ZBAR_CODE128, "Hello, World 128!"},
    {CODE128_C, "00123456789012", "", zbar::ZBAR_CODE128, "00123456789012"},
    {CODE128_C, "12345", "", zbar::ZBAR_CODE128, "12345"},  // the odd last digit in set A
    {Codabar, "A31117013206375B", "", zbar::ZBAR_CODABAR, "A31117013206375B"},
    {Codabar, "123-$:/.+", "", zbar::ZBAR_CODABAR, "A123-$:/.+A"},
    {Codabar, "C4895D", "", zbar::ZBAR_CODABAR, "C4895D"},  // the characters the rows above lack
};

std::string CaseName(const ::testing::TestParamInfo<DecodeParam>& info) {
  const DecodeCase& c = std::get<0>(info.param);
  return Name(c.type) + "_" + std::to_string(info.index) + "_" +
         std::to_string(std::get<1>(info.param)) + "dpi_rot" +
         std::to_string(90 * std::get<2>(info.param)) + (std::get<3>(info.param) ? "_zoom" : "");
}

INSTANTIATE_TEST_SUITE_P(Symbols, Decode,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(300, 600),
                                            ::testing::Values(rotate_000, rotate_090, rotate_180,
                                                              rotate_270),
                                            ::testing::Bool()),
                         CaseName);

}  // namespace
