// Encodes a 13-digit Codabar code text: the label sheet's symbol, encoded at every print.
#include <benchmark/benchmark.h>

#include <cstring>

#include "barcode/BarLL.h"

static void BM_EncodeCodabar13(benchmark::State& state) {
  TLLBarcode bc;
  bc.Params->CodeType = Codabar;
  for (auto _ : state) {
    std::strcpy(bc.Params->Code, "6901234567892");
    bc.Encode();
    benchmark::DoNotOptimize(bc.Modules);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeCodabar13);
