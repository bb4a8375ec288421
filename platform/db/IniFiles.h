// IniFiles: the settings file of a program, in the sections-and-keys text form.
//
// Offers: TIniFile (FileName, ReadString, SectionExists, ValueExists). The file is UTF-8 text of
// "[Section]" lines and "Key=Value" lines; lines starting with ";" or "#" are comments. Sections
// and keys compare without regard to Latin case; a value is trimmed of blanks; values come back
// as code page 936. The file is read once, when the object is made; a missing file reads as empty.
// Leaves out: writing, numbers and Booleans, the registry, and erasing keys.
#pragma once

#include <vector>

#include "platform/rtl/SysUtils.h"

class TIniFile {
public:
  explicit TIniFile(const AnsiString& fileName);

  const AnsiString& FileName() const { return FFileName; }
  AnsiString ReadString(const AnsiString& section, const AnsiString& ident,
                        const AnsiString& defaultValue) const;
  bool SectionExists(const AnsiString& section) const;
  bool ValueExists(const AnsiString& section, const AnsiString& ident) const;

private:
  struct Entry {
    AnsiString Section, Ident, Value;
  };
  const Entry* Find(const AnsiString& section, const AnsiString& ident) const;

  AnsiString FFileName;
  std::vector<Entry> FEntries;
  std::vector<AnsiString> FSections;
};
