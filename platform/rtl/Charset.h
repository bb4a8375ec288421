// The one conversion between the program's code page 936 byte strings and UTF-8 (the text of Qt
// and of the database files), on glibc iconv ("CP936").
//
// Offers: Cp936ToUtf8, Utf8ToCp936. A byte sequence that does not convert is replaced (by U+FFFD
// towards UTF-8, by '?' towards code page 936) rather than dropped, so nothing is lost silently
// in length. Leaves out: every other code page.
#pragma once

#include "platform/rtl/SysUtils.h"

AnsiString Cp936ToUtf8(const AnsiString& s);
AnsiString Utf8ToCp936(const AnsiString& s);
