// Reads the Codabar symbols in an 8-bit grey picture with ZBar, the independent reader the
// page-image tests decode their printed labels with. Every other symbology is switched off, so
// a stray pattern of the page cannot be read as another code.
#pragma once

#include <zbar.h>  // under C++ its C interface lies in namespace zbar

#include <cstdint>
#include <string>
#include <vector>

// The data of every Codabar symbol found in a w x h grey picture, one byte a pixel, row by row.
inline std::vector<std::string> ReadCodabar(const std::vector<uint8_t>& grey, int w, int h) {
  zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_CODABAR, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_t* image = zbar::zbar_image_create();
  zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image, unsigned(w), unsigned(h));
  zbar::zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
  zbar::zbar_scan_image(scanner, image);
  std::vector<std::string> found;
  for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(image); s;
       s = zbar::zbar_symbol_next(s))
    found.emplace_back(zbar::zbar_symbol_get_data(s));
  zbar::zbar_image_destroy(image);
  zbar::zbar_image_scanner_destroy(scanner);
  return found;
}
