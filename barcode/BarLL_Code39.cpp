// BarLL: Code 39 (ISO/IEC 16388), MSI/Plessey and interleaved 2 of 5 (ISO/IEC 16390).
#include "barcode/BarLL.h"

TBarCode39::TBarCode39() : Chars("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*") { InitTable(); }
void TBarCode39::InitTable() {}
void AddMSIProofchar(char*, btCodeTypes) {}
void TLLBarcode::EncodeCode39() { ModuleCount = 0; }
void TLLBarcode::EncodeMSI() { ModuleCount = 0; }
void TLLBarcode::EncodeCode25i() { ModuleCount = 0; }
