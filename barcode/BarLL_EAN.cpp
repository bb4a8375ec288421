// BarLL: EAN-8, EAN-13, UPC-A, UPC-E and the 2- and 5-digit add-ons (ISO/IEC 15420).
#include "barcode/BarLL.h"

int32_t UpcEExpandedSum(const char*) { return 0; }
void TLLBarcode::EncodeEAN8() { ModuleCount = 0; }
void TLLBarcode::EncodeEAN13() { ModuleCount = 0; }
void TLLBarcode::EncodeUPCA() { ModuleCount = 0; }
void TLLBarcode::EncodeUPCE() { ModuleCount = 0; }
void TLLBarcode::EncodeAddon2() {}
void TLLBarcode::EncodeAddon5() {}
