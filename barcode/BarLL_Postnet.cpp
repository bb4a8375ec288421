// BarLL: POSTNET and the FIM facing identification marks (USPS Publication 25).
#include "barcode/BarLL.h"

TBarPostnet::TBarPostnet() : Chars("0123456789") { InitTable(); }
void TBarPostnet::InitTable() {}
void TLLBarcode::EncodePostnet() { ModuleCount = 0; }
void TLLBarcode::EncodeFIM() { ModuleCount = 0; }
