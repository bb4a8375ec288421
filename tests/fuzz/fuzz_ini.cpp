// libFuzzer target: the settings reader on any file content. Built by the target fuzz_ini (see
// CMakeLists.txt beside this file); run by hand.
//
// The bytes are written to a file in memory and read as the program reads its settings file:
// nothing crashes or overflows, the file reads as readable, every value comes back trimmed,
// and a value that ReadString finds is also found by ValueExists. Any failure aborts so that
// libFuzzer keeps the input.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "platform/db/IniFiles.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("BarLabel.ini", 0);
  static const AnsiString name = "/proc/self/fd/" + IntToStr(fd);
  Check(fd >= 0 && ftruncate(fd, 0) == 0);
  for (size_t done = 0; done < size;) {
    ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    Check(n > 0);
    done += static_cast<size_t>(n);
  }
  TIniFile ini(name);
  Check(ini.Readable());
  for (const char* section : {"Database", "Vendor", "database", ""})
    for (const char* key : {"MainPassword", "AuxPassword", "WebSite", "AboutText", ""}) {
      const AnsiString v = ini.ReadString(section, key, "\x01");
      if (v != "\x01") {
        Check(ini.ValueExists(section, key));
        Check(Trim(v) == v);
      }
      (void)ini.SectionExists(section);
    }
  return 0;
}
