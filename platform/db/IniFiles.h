// IniFiles: the settings file of a program, in the sections-and-keys text form.
//
// Offers: TIniFile (FileName, Readable, ReadString, SectionExists, ValueExists). The file is text
// of "[Section]" lines and "Key=Value" lines; lines starting with ";" or "#" are comments. It is
// read as UTF-8 when the whole file is well-formed UTF-8, else as code page 936 (as an editor of
// the original platform saves it). Sections and keys compare without regard to Latin case; a
// value is trimmed of blanks; values come back as code page 936. The file is read once, when the
// object is made; a missing or unreadable file reads as empty (Readable tells).
// Leaves out: writing, numbers and Booleans, the registry, and erasing keys.
#pragma once

#include <vector>

#include "platform/rtl/SysUtils.h"

class TIniFile {
public:
  explicit TIniFile(const AnsiString& fileName);

  const AnsiString& FileName() const { return FFileName; }
  // Whether the file could be opened and read.
  bool Readable() const { return FReadable; }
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
  bool FReadable = false;
  std::vector<Entry> FEntries;
  std::vector<AnsiString> FSections;
};
