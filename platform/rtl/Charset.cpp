#include "platform/rtl/Charset.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace {

// Converts with iconv; an invalid or incomplete sequence costs one input byte and gives the
// replacement text.
AnsiString Convert(const char* to, const char* from, const AnsiString& s, const AnsiString& replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw Exception(AnsiString("iconv cannot convert from ") + from + " to " + to);
  AnsiString out;
  out.reserve(s.size() * 3 / 2 + 4);
  char* in = const_cast<char*>(s.data());
  size_t inLeft = s.size();
  char buf[256];
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, static_cast<size_t>(o - buf));
    if (rc == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: skip one byte
      out += replacement;
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  return out;
}

bool IsAscii(const AnsiString& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

AnsiString Cp936ToUtf8(const AnsiString& s) {
  if (IsAscii(s)) return s;
  return Convert("UTF-8", "CP936", s, "\xEF\xBF\xBD");
}

AnsiString Utf8ToCp936(const AnsiString& s) {
  if (IsAscii(s)) return s;
  return Convert("CP936", "UTF-8", s, "?");
}
