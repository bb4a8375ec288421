// Run-time library: the part of the original platform's system units that the code uses.
//
// Offers: AnsiString (a byte string in code page 936), the exception classes Exception,
// EMathError, EOverflow and EConvertError with their messages, Round (nearest, halves to even,
// on long double), MulDiv (64-bit intermediate, halves away from zero), StrToInt, IntToStr,
// Trim, ExtractFileDir, IncludeTrailingPathDelimiter, and a monotonic millisecond clock.
// Leaves out: everything else of those units (formatting, dates, file streams, wide strings).
#pragma once

#include <cstdint>
#include <exception>
#include <string>

// A byte string; the program's text is code page 936 (GB2312), a double-byte character being two
// bytes that the code handles one by one.
using AnsiString = std::string;

// The root of the exceptions that the code raises and catches; carries its message.
class Exception : public std::exception {
public:
  explicit Exception(AnsiString msg) : Message(std::move(msg)) {}
  const char* what() const noexcept override { return Message.c_str(); }
  AnsiString Message;
};

class EMathError : public Exception {
public:
  using Exception::Exception;
};

// Raised by the barcode component for every error it reports.
class EOverflow : public EMathError {
public:
  using EMathError::EMathError;
};

// A text that does not convert to the asked type (StrToInt and the data-access layer's fields).
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// Nearest integer, an exact half going to the even neighbour (std::nearbyint in the default
// rounding mode), taken as a 32-bit signed integer.
int32_t Round(long double value);

// a * b / d over a 64-bit intermediate, rounded to the nearest integer, an exact half going away
// from zero. As on the original platform, a divisor of 0 or a result that does not fit 32 bits
// gives -1.
int32_t MulDiv(int32_t a, int32_t b, int32_t d);

// Decimal text (optional sign, surrounding blanks allowed) to integer; anything else raises
// EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(const AnsiString& s);
AnsiString IntToStr(int64_t value);

// Removes leading and trailing bytes up to and including the space (control characters too).
AnsiString Trim(const AnsiString& s);

// The folder part of a path, without its trailing separator unless it is the root ("/").
AnsiString ExtractFileDir(const AnsiString& path);
AnsiString IncludeTrailingPathDelimiter(const AnsiString& path);
constexpr char PathDelim = '/';

// Milliseconds of a monotonic clock (the tick counter); only differences are meaningful.
uint64_t GetTickCount64();
