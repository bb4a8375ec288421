// The property that the encoder keeps for any code text, checked by the sanitizer test
// (robust_encode.cpp) and the fuzzer (fuzz_encode.cpp):
//   - the only exception is EOverflow, with one of the encoder's messages, where it belongs;
//   - the prepared text ends within its 55 bytes, the module count is 0..833, every module is
//     0 or 1 and every entry behind the count is 0;
//   - the element flags of Code 39 and 2 of 5 are left alone by the other types, the code text
//     by all but Codabar (which upper-cases it), the add-on by all;
//   - a failed encode leaves all modules 0 and the count of the encode before.
// These are what AddressSanitizer cannot see inside one object. The preparation is also run on
// its own, on heap buffers of exactly 53 and 55 bytes, so that a write one byte past either
// buffer is caught by AddressSanitizer.
#pragma once

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "barcode/BarLL.h"

namespace encode_property {

constexpr int kTypes = 14;  // EAN_8 .. Postnet_FIM
constexpr uint8_t kCanary = 0xA5;

inline int failures = 0;

inline std::string Hex(const char* data, size_t n) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(data[i]));
    s += buf;
    if (i + 1 < n) s += ' ';
  }
  return s;
}

struct Case {
  int type;
  btCodeRatio ratio;
  char code[kCodeCapacity];
  char addon[kAddonCapacity];
};

inline void Fail(const Case& c, unsigned iteration, const char* what) {
  if (++failures <= 20)
    std::printf("FAULT at iteration %u: type %d ratio %d code [%s] addon [%s]: %s\n", iteration, c.type,
                int(c.ratio), Hex(c.code, strnlen(c.code, kCodeCapacity)).c_str(),
                Hex(c.addon, strnlen(c.addon, kAddonCapacity)).c_str(), what);
}

inline bool KnownMessage(const char* m) {
  return std::strcmp(m, "Barcode: Unknown Type of Barcode") == 0 || std::strcmp(m, "BarLL: Wrong Addoncode") == 0 ||
         std::strcmp(m, "BarcoLL: Code128 error") == 0;
}

// Whether the case must raise, and with which message; nullptr when it must not. Code 128 may
// refuse a text (a byte outside the code set); whether it does is its own business.
inline const char* ExpectedError(const Case& c) {
  if (c.type >= kTypes) return "Barcode: Unknown Type of Barcode";
  const size_t addon = strnlen(c.addon, kAddonCapacity);
  if ((c.type == EAN_13 || c.type == UPC_A) && addon != 0 && addon != 2 && addon != 5)
    return "BarLL: Wrong Addoncode";
  return nullptr;
}

inline bool IsCode128(int type) { return type == CODE128_A || type == CODE128_B || type == CODE128_C; }

// Returns whether the encode raised EOverflow.
inline bool CheckEncode(TLLBarcode& bc, const Case& c, unsigned iteration) {
  TBarcodeParams& p = *bc.Params;
  std::memcpy(p.Code, c.code, kCodeCapacity);
  std::memcpy(p.Addon, c.addon, kAddonCapacity);
  p.CodeType = static_cast<btCodeTypes>(c.type);
  p.Ratio = c.ratio;
  if (c.type != CODE39) std::memset(bc.Elements39, kCanary, sizeof bc.Elements39);
  if (c.type != CODE25i && c.type != CODE25iP) std::memset(bc.Elements25, kCanary, sizeof bc.Elements25);
  std::memset(bc.Text, 0xEE, sizeof bc.Text);  // no terminator left over from before
  const int32_t before = bc.ModuleCount;

  bool raised = false;
  std::string message;
  try {
    bc.Encode();
  } catch (const EOverflow& e) {
    raised = true;
    message = e.what();
  } catch (const std::exception& e) {
    Fail(c, iteration, (std::string("exception other than EOverflow: ") + e.what()).c_str());
    return false;
  } catch (...) {
    Fail(c, iteration, "exception other than EOverflow");
    return false;
  }

  const char* expected = ExpectedError(c);
  if (raised) {
    if (!KnownMessage(message.c_str())) Fail(c, iteration, ("unknown message: " + message).c_str());
    const bool code128Refusal = IsCode128(c.type) && message == "BarcoLL: Code128 error";
    if (!code128Refusal && (expected == nullptr || message != expected))
      Fail(c, iteration, ("unexpected EOverflow: " + message).c_str());
    for (int i = 0; i < kModuleCapacity; ++i)
      if (bc.Modules[i] != 0) {
        Fail(c, iteration, "modules left behind by a failed encode");
        break;
      }
    if (bc.ModuleCount != before) Fail(c, iteration, "a failed encode changed the module count");
  } else if (expected != nullptr) {
    Fail(c, iteration, (std::string("no EOverflow, expected ") + expected).c_str());
  }

  if (memchr(bc.Text, '\0', kTextCapacity) == nullptr) Fail(c, iteration, "prepared text not terminated in its buffer");
  if (!raised) {
    if (bc.ModuleCount < 0 || bc.ModuleCount > kModuleCapacity) {
      Fail(c, iteration, ("module count " + std::to_string(bc.ModuleCount)).c_str());
    } else {
      for (int i = 0; i < kModuleCapacity; ++i) {
        if (bc.Modules[i] > 1 || (i >= bc.ModuleCount && bc.Modules[i] != 0)) {
          Fail(c, iteration, ("module " + std::to_string(i) + " is " + std::to_string(bc.Modules[i])).c_str());
          break;
        }
      }
    }
  }
  if (c.type != CODE39)
    for (uint8_t f : bc.Elements39)
      if (f != kCanary) {
        Fail(c, iteration, "Code 39 element flags written");
        break;
      }
  if (c.type != CODE25i && c.type != CODE25iP)
    for (uint8_t f : bc.Elements25)
      if (f != kCanary) {
        Fail(c, iteration, "2 of 5 element flags written");
        break;
      }
  if (std::memcmp(p.Addon, c.addon, kAddonCapacity) != 0) Fail(c, iteration, "add-on changed");
  char code[kCodeCapacity];
  std::memcpy(code, c.code, kCodeCapacity);
  code[kCodeCapacity - 1] = '\0';
  if (c.type == Codabar)
    for (size_t i = 0; i < strnlen(code, kCodeCapacity); ++i)
      if (code[i] >= 'a' && code[i] <= 'z') code[i] = static_cast<char>(code[i] - 'a' + 'A');
  if (std::memcmp(p.Code, code, kCodeCapacity) != 0) Fail(c, iteration, "code text changed");
  if (p.CodeType != c.type || p.Ratio != c.ratio) Fail(c, iteration, "settings changed");
  return raised;
}

// The preparation alone, on buffers of exactly their capacity.
inline void CheckPreparation(const Case& c, unsigned iteration) {
  std::unique_ptr<char[]> code(new char[kCodeCapacity]);
  std::unique_ptr<char[]> text(new char[kTextCapacity]);
  std::memcpy(code.get(), c.code, kCodeCapacity);
  code[kCodeCapacity - 1] = '\0';  // as the encoder terminates it
  std::memset(text.get(), 0xEE, kTextCapacity);
  try {
    AddCheckchars(code.get(), text.get(), static_cast<btCodeTypes>(c.type));
  } catch (const EOverflow& e) {
    if (!KnownMessage(e.what())) Fail(c, iteration, "unknown message from the preparation");
  } catch (...) {
    Fail(c, iteration, "exception other than EOverflow from the preparation");
  }
  if (memchr(text.get(), '\0', kTextCapacity) == nullptr) Fail(c, iteration, "preparation left no terminator");
}

}  // namespace encode_property
