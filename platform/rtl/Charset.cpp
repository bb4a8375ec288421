/*
 * Moves text between code page 936 and UTF-8 and tests whether a text is UTF-8 or survives the
 * trip. Both conversions return pure ASCII as it is and otherwise go through one iconv loop, which
 * differs only in the code pages and the replacement. The round-trip test builds on the other
 * functions and keeps no state between calls.
 */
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
      // The 256-byte buffer is full: iconv has already moved in and inLeft past what it converted,
      // so the loop carries on from there.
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
  // The unsigned type matters: where char is signed, a byte from 0x80 up would be negative and
  // pass as ASCII.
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

bool IsUtf8(const AnsiString& s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len;
    unsigned long cp;
    if (c < 0x80) {
      ++i;
      // 0xC0 and 0xC1 fall through to the refusal, as they could only start over-long forms.
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4, cp = c & 0x07;
    } else {
      return false;
    }
    // Keeps the loop below from reading past the end.
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E4 B8 AD gives 0x4, 0x138, then 0x4E2D.
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += len;
  }
  return true;
}

bool Cp936Holds(const AnsiString& utf8) {
  return IsAscii(utf8) || (IsUtf8(utf8) && Cp936ToUtf8(Utf8ToCp936(utf8)) == utf8);
}
