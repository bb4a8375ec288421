// libFuzzer target: the connection-string parser on any text, and the quoting of values on any
// value. Built by the target fuzz_connstr (see CMakeLists.txt beside this file); run by hand.
//
// Properties, any failure aborts so that libFuzzer keeps the input:
// - any text is read or refused with EDatabaseError, nothing else;
// - a value written by ConnectionValue or QuoteConnectionValue, in each quoting, reads back as
//   it is, also beside another quoted value and with blanks around it;
// - a keyword after a password is read as a keyword, not as a piece of the password.
// Input: the whole input as a connection string; then byte 0 splits the rest into a password
// and a file name.
#include <cstdint>
#include <cstdlib>

#include "platform/db/ADODB.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const AnsiString input(reinterpret_cast<const char*>(data), size);
  try {
    ParseConnectionString(input);
  } catch (const EDatabaseError&) {
  }
  if (size == 0) return 0;

  const size_t split = 1 + data[0] % size;
  const AnsiString password = input.substr(1, split - 1);
  const AnsiString file = input.substr(split);
  for (char quote : {'\'', '"', '{'}) {
    const AnsiString jet = "Provider=Microsoft.Jet.OLEDB.4.0; Data Source = " +
                           ConnectionValue(file, quote) +
                           " ;Persist Security Info=False;Jet OLEDB:Database Password=" +
                           QuoteConnectionValue(password, quote);
    const AnsiString odbc = "driver={Microsoft Access Driver (*.mdb)};password=" +
                            ConnectionValue(password, quote) +
                            ";DBQ=" + QuoteConnectionValue(file, quote);
    for (const AnsiString& cs : {jet, odbc}) {
      try {
        TConnectionParams p = ParseConnectionString(cs);
        Check(p.FileName == file && p.Password == password);
      } catch (const EDatabaseError& e) {
        // Only an empty file name is refused.
        Check(file.empty() && e.Message == "The connection string names no database file");
      }
    }
    // A driver after the password is a keyword of its own, not a piece of the password; after
    // a password that stood bare the message does not name it.
    try {
      ParseConnectionString(odbc + ";driver=evil");
      Check(false);
    } catch (const EDatabaseError& e) {
      Check(e.Message == "Unknown driver 'evil'" || e.Message == "Unknown driver");
    }
  }
  return 0;
}
