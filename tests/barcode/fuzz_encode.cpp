// libFuzzer target: the encoder keeps the property of EncodeProperty.h for any input. Built with
// clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer by the custom target
// fuzz_encode (see CMakeLists.txt beside this file); run by hand.
//
// Input: byte 0 the code type (values 224..255 stand for themselves, beyond the last type;
// others are taken mod 14), byte 1 the ratio (bit 0) and the add-on length (bits 1..3, mod 6),
// then the add-on bytes, then the code text: whatever the code buffer holds, up to 52 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "EncodeProperty.h"
#include "barcode/BarLL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace encode_property;
  if (size < 2) return 0;
  static TLLBarcode bc;  // kept from one input to the next, as a control keeps its encoder
  static unsigned iteration = 0;

  Case c;
  c.type = data[0] >= 224 ? data[0] : data[0] % kTypes;
  c.ratio = (data[1] & 1) ? Ratio_2 : Ratio_3;
  size_t addon = ((data[1] >> 1) & 7) % 6;
  data += 2;
  size -= 2;
  if (addon > size) addon = size;
  std::memset(c.addon, 0, sizeof c.addon);
  std::memcpy(c.addon, data, addon);
  data += addon;
  size -= addon;
  std::memset(c.code, 0, sizeof c.code);
  std::memcpy(c.code, data, size < kCodeCapacity - 1 ? size : kCodeCapacity - 1);

  CheckEncode(bc, c, iteration);
  CheckPreparation(c, iteration);
  ++iteration;
  if (failures != 0) std::abort();  // libFuzzer keeps the input that broke the property
  return 0;
}
