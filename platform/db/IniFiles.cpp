// The settings file reader; see IniFiles.h.
#include "platform/db/IniFiles.h"

#include <fstream>
#include <sstream>

#include "platform/rtl/Charset.h"

namespace {

AnsiString Upper(AnsiString s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

TIniFile::TIniFile(const AnsiString& fileName) : FFileName(fileName) {
  // Binary mode keeps the bytes as they are, so the encoding test below sees the real contents.
  std::ifstream in(Cp936ToUtf8(fileName), std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  // A missing file, or one that this process may not read, does not open.
  FReadable = in.is_open() && !in.bad();
  AnsiString text = whole.str();
  // Left in place, the mark would stand before the first "[" and that line would not be seen as a
  // section.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // byte order mark
  // Code page 936 text is the program's own; UTF-8 text is converted to it.
  const bool utf8 = IsUtf8(text);
  auto local = [utf8](const AnsiString& s) { return utf8 ? Utf8ToCp936(s) : s; };
  std::istringstream lines(text);
  AnsiString line, section;
  while (std::getline(lines, line)) {
    AnsiString t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t[0] == '[') {
      // Without a closing bracket the rest of the line is the name: "[Main" gives MAIN.
      size_t close = t.find(']');
      section = Upper(Trim(local(t.substr(1, close == AnsiString::npos ? AnsiString::npos
                                                                          : close - 1))));
      FSections.push_back(section);
      continue;
    }
    size_t eq = t.find('=');
    // A line without "=" is skipped without an error.
    if (eq == AnsiString::npos) continue;
    // The split is at the first "=", so "Path=a=b" gives the key PATH and the value "a=b". Keys
    // before any section line are stored under the empty section name.
    FEntries.push_back({section, Upper(Trim(local(t.substr(0, eq)))), Trim(local(t.substr(eq + 1)))});
  }
}

// Stored names are already upper case, so only the arguments are folded here. If a key is
// repeated, the first one in the file wins.
const TIniFile::Entry* TIniFile::Find(const AnsiString& section, const AnsiString& ident) const {
  AnsiString s = Upper(section), k = Upper(ident);
  for (const Entry& e : FEntries)
    if (e.Section == s && e.Ident == k) return &e;
  return nullptr;
}

AnsiString TIniFile::ReadString(const AnsiString& section, const AnsiString& ident,
                                const AnsiString& defaultValue) const {
  const Entry* e = Find(section, ident);
  // The default stands in only for an absent key; "Key=" gives the empty text.
  return e ? e->Value : defaultValue;
}

bool TIniFile::SectionExists(const AnsiString& section) const {
  AnsiString s = Upper(section);
  // Section names are kept apart from the entries, so a section without keys still exists.
  for (const AnsiString& x : FSections)
    if (x == s) return true;
  return false;
}

bool TIniFile::ValueExists(const AnsiString& section, const AnsiString& ident) const {
  return Find(section, ident) != nullptr;
}
