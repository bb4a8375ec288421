// What the encoder tests share: a code text written into the parameters as the component
// writes it (the 53-byte buffer cleared first), and the module list read back as a string of
// '0' and '1', one character a module.
#pragma once

#include <cstring>
#include <string>

#include "barcode/BarLL.h"

inline std::string ModuleString(const TLLBarcode& bc) {
  std::string s;
  for (int i = 0; i < bc.ModuleCount; ++i) s += static_cast<char>('0' + bc.Modules[i]);
  return s;
}

inline void SetCode(TLLBarcode& bc, const std::string& code) {
  std::memset(bc.Params->Code, 0, kCodeCapacity);
  std::memcpy(bc.Params->Code, code.data(), code.size());
}

inline void SetCode(TLLBarcode& bc, btCodeTypes type, const std::string& code) {
  bc.Params->CodeType = type;
  SetCode(bc, code);
}
