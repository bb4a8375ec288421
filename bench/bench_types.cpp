// One encode per code type, each beside zint encoding the same data as the baseline (run by
// hand; compare the two figures of a type within one run). Our figure covers the whole encode:
// the filter, the check characters and the module list. zint's covers ZBarcode_Clear and
// ZBarcode_Encode into its row matrix; zint has no 4,9-weighted 2 of 5 and no forced Code 128
// start set, so CODE25iP is measured against its interleaved 2 of 5 with check digit and the
// three Code 128 types against its automatic Code 128. Each type is encoded at the ratio of
// zint's symbol (zint draws Code 39, MSI and Codabar with wide elements of 2, 2 of 5 with 3).
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "barcode/BarLL.h"

namespace {

struct TypeCase {
  const char* name;
  btCodeTypes type;
  const char* code;      // our code text
  btCodeRatio ratio;     // the wide-to-narrow ratio of zint's symbol
  int symbology;         // zint's
  const char* zintData;  // the same data in zint's form
  int option2;           // zint's check digit switch, where it has one
};

const TypeCase kCases[] = {
    {"EAN_8", EAN_8, "1234567", Ratio_3, BARCODE_EANX, "1234567", 0},
    {"EAN_13", EAN_13, "400638133393", Ratio_3, BARCODE_EANX, "400638133393", 0},
    {"UPC_A", UPC_A, "03600029145", Ratio_3, BARCODE_UPCA, "03600029145", 0},
    {"UPC_E", UPC_E, "123456", Ratio_3, BARCODE_UPCE, "123456", 0},
    {"CODE39", CODE39, "CODE39 TEST-123", Ratio_2, BARCODE_CODE39, "CODE39 TEST-123", 0},
    {"CODE25i", CODE25i, "1234567890123", Ratio_3, BARCODE_C25INTER, "1234567890123", 1},
    {"CODE25iP", CODE25iP, "1234567890123", Ratio_3, BARCODE_C25INTER, "1234567890123", 1},
    {"CODE128_A", CODE128_A, "ABC-123", Ratio_3, BARCODE_CODE128, "ABC-123", 0},
    {"CODE128_B", CODE128_B, "Code 128 Test", Ratio_3, BARCODE_CODE128, "Code 128 Test", 0},
    {"CODE128_C", CODE128_C, "12345678901234", Ratio_3, BARCODE_CODE128, "12345678901234", 0},
    {"MSI_Plessey", MSI_Plessey, "1234567", Ratio_2, BARCODE_MSI_PLESSEY, "1234567", 1},
    {"Codabar", Codabar, "6901234567892", Ratio_2, BARCODE_CODABAR, "A6901234567892A", 0},
    {"Postnet", Postnet, "123456789", Ratio_3, BARCODE_POSTNET, "123456789", 0},
    {"Postnet_FIM", Postnet_FIM, "A", Ratio_3, BARCODE_FIM, "A", 0},
};
static_assert(sizeof kCases / sizeof kCases[0] == 14);

void EncodeOurs(benchmark::State& state, const TypeCase& c) {
  TLLBarcode bc;
  bc.Params->CodeType = c.type;
  bc.Params->Ratio = c.ratio;
  for (auto _ : state) {
    std::strcpy(bc.Params->Code, c.code);
    bc.Encode();
    benchmark::DoNotOptimize(bc.Modules);
    benchmark::DoNotOptimize(bc.ModuleCount);
  }
  state.counters["modules"] = bc.ModuleCount;
}

void EncodeZint(benchmark::State& state, const TypeCase& c) {
  zint_symbol* symbol = ZBarcode_Create();
  const auto* data = reinterpret_cast<const unsigned char*>(c.zintData);
  const int length = static_cast<int>(std::strlen(c.zintData));
  auto encode = [&] {
    ZBarcode_Clear(symbol);
    symbol->symbology = c.symbology;
    symbol->option_2 = c.option2;
    return ZBarcode_Encode(symbol, data, length);
  };
  if (encode() >= ZINT_ERROR) {
    state.SkipWithError(symbol->errtxt);
    ZBarcode_Delete(symbol);
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(encode());
    benchmark::DoNotOptimize(symbol->encoded_data);
  }
  state.counters["modules"] = symbol->width;
  ZBarcode_Delete(symbol);
}

// Registered in pairs, ours first, so that the two figures of a type stand together.
const bool kRegistered = [] {
  for (const TypeCase& c : kCases) {
    benchmark::RegisterBenchmark((std::string("Encode/") + c.name + "/ours").c_str(), EncodeOurs, c);
    benchmark::RegisterBenchmark((std::string("Encode/") + c.name + "/zint").c_str(), EncodeZint, c);
  }
  return true;
}();

}  // namespace
