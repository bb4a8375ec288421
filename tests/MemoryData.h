// A data set over rows held in memory, for tests of what reads a data set without a database.
#pragma once

#include <utility>
#include <vector>

#include "platform/db/DB.h"

class TMemoryData : public TDataSet {
public:
  TMemoryData(std::vector<TFieldDef> defs, std::vector<std::vector<TFieldValue>> rows)
      : TDataSet(nullptr), FDefs(std::move(defs)), FRows(std::move(rows)) {
    SetName("Data1");
  }

protected:
  void OpenCursor(std::vector<TFieldDef>& defs, std::vector<std::vector<TFieldValue>>& rows) override {
    defs = FDefs;
    rows = FRows;
  }
  std::vector<TFieldValue> PostRow(const std::vector<TFieldValue>&, const std::vector<TFieldValue>& now,
                                   const std::vector<bool>&, bool) override {
    return now;
  }

private:
  std::vector<TFieldDef> FDefs;
  std::vector<std::vector<TFieldValue>> FRows;
};
