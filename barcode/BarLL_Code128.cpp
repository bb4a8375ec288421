// BarLL: Code 128 (ISO/IEC 15417).
#include "barcode/BarLL.h"

TBarCode128::TBarCode128() {
  for (int c = 32; c <= 138; ++c) Chars += static_cast<char>(c);
  BuildPatterns();
}
void TBarCode128::BuildPatterns() {}
AnsiString Code128Translate(const AnsiString& Text, bool) { return Text.substr(0, 1) + static_cast<char>(138); }
void AddCode128Checkchar(char*) {}
void TLLBarcode::EncodeCode128() { ModuleCount = 0; }
