// The one conversion between the program's code page 936 byte strings and UTF-8 (the text of Qt
// and of the database files), on glibc iconv ("CP936").
//
// Offers: Cp936ToUtf8, Utf8ToCp936. A byte sequence that does not convert is replaced (by U+FFFD
// towards UTF-8, by '?' towards code page 936) rather than dropped, so nothing is lost silently
// in length. IsUtf8 tells well-formed UTF-8 from other bytes; Cp936Holds whether a UTF-8 text
// comes back unchanged from code page 936, that is, whether that code page holds each of its
// characters. Leaves out: every other code page.
#pragma once

#include "platform/rtl/SysUtils.h"

AnsiString Cp936ToUtf8(const AnsiString& s);
AnsiString Utf8ToCp936(const AnsiString& s);

// Well-formed UTF-8: no stray continuation byte, no over-long form, no surrogate, nothing past
// U+10FFFF, no sequence cut short.
bool IsUtf8(const AnsiString& s);
bool Cp936Holds(const AnsiString& utf8);
