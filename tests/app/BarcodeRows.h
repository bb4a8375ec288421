// The working row as the file holds it: the rows of table barcode of a program folder's data.mdb,
// read through a connection of their own.
#pragma once

#include <utility>
#include <vector>

#include "app/Settings.h"
#include "platform/db/ADODB.h"

// The rows of table barcode of a program folder's data.mdb as the file now holds them, each as
// code and text line.
inline std::vector<std::pair<AnsiString, AnsiString>> BarcodeRowsIn(const AnsiString& folder,
                                                                    const AnsiString& password) {
  TADOConnection c;
  c.SetLoginPrompt(false);
  c.SetConnectionString(MainConnectionString(folder, password));
  c.Open();
  TADOQuery q;
  q.SetConnection(&c);
  q.SQL()->Add("select * from barcode");
  q.Open();
  std::vector<std::pair<AnsiString, AnsiString>> rows;
  for (; !q.Eof(); q.Next())
    rows.push_back({q.FieldByName("编号")->AsString(), q.FieldByName("售价")->AsString()});
  return rows;
}
