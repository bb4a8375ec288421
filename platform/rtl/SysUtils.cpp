/*
 * Small helpers for rounding, number text, paths and a clock, with no state of their own. Failure
 * is reported in two ways: the scaling function returns -1, which is also a possible result, while
 * the text conversion throws.
 */
#include "platform/rtl/SysUtils.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>

int32_t Round(long double value) {
  return static_cast<int32_t>(std::nearbyint(value));
}

int32_t MulDiv(int32_t a, int32_t b, int32_t d) {
  if (d == 0) return -1;
  int64_t num = static_cast<int64_t>(a) * b;
  bool negative = (num < 0) != (d < 0);
  // Magnitudes are taken in unsigned arithmetic, so the rounding below works alike for both signs.
  uint64_t un = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
  uint64_t ud = d < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(d)) : static_cast<uint64_t>(d);
  uint64_t q = un / ud;
  uint64_t r = un % ud;
  // 5 * 1 / 2 has quotient 2 and remainder 1, so it becomes 3; with -5 the result is -3.
  if (r * 2 >= ud) ++q;  // an exact half goes away from zero
  // A negative result may reach 2147483648 in magnitude, one more than a positive one.
  if (q > static_cast<uint64_t>(INT32_MAX) + (negative ? 1u : 0u)) return -1;
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(q)) : static_cast<int32_t>(q);
}

int32_t StrToInt(const AnsiString& s) {
  AnsiString t = Trim(s);
  const char* begin = t.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  long long v = std::strtoll(begin, &end, 10);
  // The empty text needs its own test, because strtoll stops at its terminator and *end looks like
  // a complete parse.
  if (t.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    throw EConvertError("'" + s + "' is not a valid integer value");
  return static_cast<int32_t>(v);
}

AnsiString IntToStr(int64_t value) { return std::to_string(value); }

AnsiString Trim(const AnsiString& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

AnsiString ExtractFileDir(const AnsiString& path) {
  size_t pos = path.find_last_of(PathDelim);
  if (pos == AnsiString::npos) return AnsiString();
  if (pos == 0) return AnsiString(1, PathDelim);  // the root keeps its separator
  return path.substr(0, pos);
}

AnsiString IncludeTrailingPathDelimiter(const AnsiString& path) {
  if (!path.empty() && path.back() == PathDelim) return path;
  return path + PathDelim;
}

uint64_t GetTickCount64() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
