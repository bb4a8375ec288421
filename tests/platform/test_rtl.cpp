// The run-time library: rounding, MulDiv, conversions, paths and code page 936.
#include <gtest/gtest.h>

#include "platform/rtl/Charset.h"
#include "platform/rtl/SysUtils.h"

// Checks the run-time library functions against literal expected results. The numeric tests walk a
// table and stream each row's inputs into the failure message, so a failing row can be told from
// the others. No test leaves state for another, so they can run in any order.
TEST(Rtl, RoundGoesToTheEvenNeighbourOnAHalf) {
  // The product 0.33 * (600 / 25.4) is about 7.795, hence 8.
  struct { long double v; int32_t r; } cases[] = {
      {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
      {2.4999L, 2}, {2.5001L, 3}, {0.33L * (600 / 25.4L), 8}, {38.976L, 39}};
  for (auto c : cases) EXPECT_EQ(Round(c.v), c.r) << static_cast<double>(c.v);
}

TEST(Rtl, MulDivRoundsHalvesAwayFromZero) {
  // 5 * 1 / 2 is 2.5 and gives 3, where Round would give 2. A zero divisor and a result beyond 32
  // bits both give -1, which is also a possible quotient.
  struct { int32_t a, b, d, r; } cases[] = {
      {5, 1, 2, 3},   {-5, 1, 2, -3}, {5, -1, 2, -3}, {-5, -1, -2, -3}, {7, 1, 2, 4},
      {3, 1, 2, 2},   {10, 80, 100, 8}, {215, 80, 100, 172}, {215, -100, 100, -215},
      {65536, 65536, 65536, 65536},  // needs the 64-bit intermediate
      {1, 1, 0, -1},  {INT32_MAX, 2, 1, -1}};
  for (auto c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.d), c.r) << c.a << "*" << c.b << "/" << c.d;
}

TEST(Rtl, StrToIntAcceptsDecimalsAndRefusesTheRest) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt(" -7 "), -7);
  // The last entry has only digits but exceeds the int32_t range.
  for (const char* bad : {"", "abc", "12x", "99999999999"}) {
    try {
      StrToInt(bad);
      ADD_FAILURE() << "no error for '" << bad << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid integer value");
    }
  }
}

TEST(Rtl, TrimAndPaths) {
  EXPECT_EQ(Trim("  a b \t"), "a b");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(ExtractFileDir("/opt/bar/BarLabel"), "/opt/bar");
  EXPECT_EQ(ExtractFileDir("/BarLabel"), "/");  // the root keeps its separator
  EXPECT_EQ(ExtractFileDir("BarLabel"), "");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/opt"), "/opt/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/"), "/");
}

TEST(Rtl, Cp936RoundTrip) {
  const AnsiString gb = "提示:请填写要打印的条形码号码!";  // compiled to code page 936 bytes
  // Where char is signed, 0xCC would read as -52 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(gb[0]), 0xCC);  // 提 is CC E1
  EXPECT_EQ(static_cast<unsigned char>(gb[1]), 0xE1);
  const AnsiString utf8 = Cp936ToUtf8(gb);
  // Escaped bytes keep the expected UTF-8 independent of the compiler's execution character set.
  EXPECT_EQ(utf8, "\xE6\x8F\x90\xE7\xA4\xBA:\xE8\xAF\xB7\xE5\xA1\xAB\xE5\x86\x99\xE8\xA6\x81\xE6\x89\x93"
                  "\xE5\x8D\xB0\xE7\x9A\x84\xE6\x9D\xA1\xE5\xBD\xA2\xE7\xA0\x81\xE5\x8F\xB7\xE7\xA0\x81!");
  EXPECT_EQ(Utf8ToCp936(utf8), gb);
  EXPECT_EQ(Cp936ToUtf8("plain"), "plain");
  // a lone lead byte does not vanish
  EXPECT_EQ(Cp936ToUtf8("a\xD6"), "a\xEF\xBF\xBD");
}

TEST(Rtl, TickCountIsMonotonic) {
  uint64_t a = GetTickCount64();
  uint64_t b = GetTickCount64();
  // Equality is allowed because both calls can fall within one tick.
  EXPECT_LE(a, b);
}
