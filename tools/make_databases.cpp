// make_databases: makes the two delivered database files and the settings file of the program.
//
//   make_databases <resources folder> <program folder>
//
// Writes into the program folder:
//   BarLabel.ini  the settings template (resources/BarLabel.ini) with the two database passwords
//                 filled in; mode 0600. Passwords already in a BarLabel.ini there are kept when
//                 they have the right form (six digits; eleven letters and digits, at least one
//                 of each), so that a rebuild does not change them; otherwise they are drawn
//                 from the system's random source.
//   data.mdb      resources/db/data.sql run on a new SQLCipher file keyed with the main password;
//                 mode 0600.
//   flag.mdb      resources/db/flag.sql, keyed with the auxiliary password; mode 0600.
// Each file is written beside its place under a temporary name and renamed into place once it
// is complete. No password is printed.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/IniFiles.h"

namespace {

using std::string;

string ReadFile(const string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool IsDigits(const string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Letters and digits only, with at least one of each.
bool IsLettersAndDigits(const string& s) {
  bool letter = false, digit = false;
  for (char c : s) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
      letter = true;
    else
      return false;
  }
  return letter && digit;
}

string RandomText(const char* alphabet, size_t length) {
  std::random_device rd;  // the kernel's random source
  string chars(alphabet);
  std::uniform_int_distribution<size_t> pick(0, chars.size() - 1);
  string r;
  for (size_t i = 0; i < length; ++i) r += chars[pick(rd)];
  return r;
}

// Writes text to path through a temporary file of mode 0600 that is renamed into place.
void WritePrivateFile(const string& path, const string& text) {
  string tmp = path + ".tmp";
  unlink(tmp.c_str());
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + tmp);
  fchmod(fd, 0600);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      close(fd);
      throw std::runtime_error("cannot write " + tmp);
    }
    done += static_cast<size_t>(n);
  }
  fsync(fd);
  close(fd);
  if (rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename " + tmp);
}

// The template with the values of the [Database] passwords filled in.
string FillTemplate(const string& text, const string& mainPassword, const string& auxPassword) {
  std::istringstream in(text);
  string line, out, section;
  while (std::getline(in, line)) {
    string t = line;
    if (!t.empty() && t[0] == '[') section = t;
    if (section == "[Database]" && t.rfind("MainPassword=", 0) == 0)
      line = "MainPassword=" + mainPassword;
    else if (section == "[Database]" && t.rfind("AuxPassword=", 0) == 0)
      line = "AuxPassword=" + auxPassword;
    out += line + "\n";
  }
  return out;
}

void MakeDatabase(const string& path, const string& password, const string& script) {
  string tmp = path + ".tmp";
  unlink(tmp.c_str());
  sqlite3* db = nullptr;
  auto fail = [&](const string& what) {
    string msg = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    unlink(tmp.c_str());
    throw std::runtime_error(path + ": " + what + ": " + msg);
  };
  // Readable by its owner only, like the settings file: made with that mode before SQLite opens
  // it (its journals take the file's mode).
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0 || fchmod(fd, 0600) != 0) throw std::runtime_error("cannot create " + tmp);
  close(fd);
  if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    fail("cannot create");
  if (sqlite3_key(db, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
    fail("cannot key");
  string all = "BEGIN;\n" + script + "\nCOMMIT;";
  if (sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail("script failed");
  if (sqlite3_close(db) != SQLITE_OK) fail("cannot close");
  db = nullptr;
  if (rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename " + tmp);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_databases <resources folder> <program folder>\n");
    return 2;
  }
  try {
    string resources = argv[1], program = argv[2];
    string settingsPath = program + "/BarLabel.ini";

    TIniFile old(settingsPath);
    string mainPassword = old.ReadString("Database", "MainPassword", "");
    string auxPassword = old.ReadString("Database", "AuxPassword", "");
    if (mainPassword.size() != 6 || !IsDigits(mainPassword))
      mainPassword = RandomText("0123456789", 6);
    while (auxPassword.size() != 11 || !IsLettersAndDigits(auxPassword))
      auxPassword = RandomText("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789", 11);

    WritePrivateFile(settingsPath,
                     FillTemplate(ReadFile(resources + "/BarLabel.ini"), mainPassword, auxPassword));
    MakeDatabase(program + "/data.mdb", mainPassword, ReadFile(resources + "/db/data.sql"));
    MakeDatabase(program + "/flag.mdb", auxPassword, ReadFile(resources + "/db/flag.sql"));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_databases: %s\n", e.what());
    return 1;
  }
  return 0;
}
