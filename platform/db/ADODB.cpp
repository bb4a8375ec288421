// The connection, query and table objects on SQLCipher; see ADODB.h.
#include "platform/db/ADODB.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/rtl/Charset.h"

namespace {

AnsiString LowerAscii(AnsiString s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

[[noreturn]] void Fail(const AnsiString& text) { throw EDatabaseError(text); }

// SQLite's message for the last error of db, in code page 936.
AnsiString ErrMsg(sqlite3* db) { return Utf8ToCp936(sqlite3_errmsg(db)); }

AnsiString QuoteIdent(const AnsiString& utf8) {
  AnsiString r = "\"";
  for (char c : utf8) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}

// A prepared statement that finalizes itself.
class Statement {
public:
  Statement(sqlite3* db, const AnsiString& sqlUtf8, const char** tail = nullptr) {
    FRc = sqlite3_prepare_v2(db, sqlUtf8.c_str(), static_cast<int>(sqlUtf8.size() + 1), &FStmt,
                             tail);
  }
  ~Statement() { sqlite3_finalize(FStmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int PrepareResult() const { return FRc; }
  sqlite3_stmt* get() const { return FStmt; }

  void Bind(int index, const TFieldValue& v) {
    switch (v.kind) {
      case TFieldValue::Null: sqlite3_bind_null(FStmt, index); break;
      case TFieldValue::Integer: sqlite3_bind_int64(FStmt, index, v.i); break;
      case TFieldValue::Float: sqlite3_bind_double(FStmt, index, v.f); break;
      case TFieldValue::Text:
        sqlite3_bind_text(FStmt, index, v.s.data(), static_cast<int>(v.s.size()),
                          SQLITE_TRANSIENT);
        break;
      case TFieldValue::Blob:
        sqlite3_bind_blob(FStmt, index, v.s.data(), static_cast<int>(v.s.size()),
                          SQLITE_TRANSIENT);
        break;
    }
  }
  TFieldValue Column(int index) const {
    TFieldValue v;
    switch (sqlite3_column_type(FStmt, index)) {
      case SQLITE_INTEGER:
        v.kind = TFieldValue::Integer;
        v.i = sqlite3_column_int64(FStmt, index);
        break;
      case SQLITE_FLOAT:
        v.kind = TFieldValue::Float;
        v.f = sqlite3_column_double(FStmt, index);
        break;
      case SQLITE_TEXT: {
        v.kind = TFieldValue::Text;
        const unsigned char* p = sqlite3_column_text(FStmt, index);
        v.s.assign(reinterpret_cast<const char*>(p),
                   static_cast<size_t>(sqlite3_column_bytes(FStmt, index)));
        break;
      }
      case SQLITE_BLOB: {
        v.kind = TFieldValue::Blob;
        const void* p = sqlite3_column_blob(FStmt, index);
        v.s.assign(static_cast<const char*>(p),
                   static_cast<size_t>(sqlite3_column_bytes(FStmt, index)));
        break;
      }
      default: break;
    }
    return v;
  }

private:
  sqlite3_stmt* FStmt = nullptr;
  int FRc;
};

// Whether the schema of an open, keyed database can be read.
bool ReadsSchema(sqlite3* db) {
  Statement probe(db, "SELECT count(*) FROM sqlite_master");
  return probe.PrepareResult() == SQLITE_OK && sqlite3_step(probe.get()) == SQLITE_ROW;
}

// The field type of a column from its declared type, by SQLite's affinity rules; a column
// without one (an expression) takes the type of its first value.
void ColumnType(const char* declType, const TFieldValue* first, TFieldType& type, int32_t& size) {
  size = 0;
  if (!declType || !*declType) {
    switch (first ? first->kind : TFieldValue::Null) {
      case TFieldValue::Integer: type = ftInteger; break;
      case TFieldValue::Float: type = ftFloat; break;
      case TFieldValue::Blob: type = ftBlob; break;
      default: type = ftString; break;
    }
    return;
  }
  AnsiString d = LowerAscii(declType);
  auto has = [&](const char* w) { return d.find(w) != AnsiString::npos; };
  if (has("int")) {
    type = ftInteger;
  } else if (has("char") || has("clob") || has("text")) {
    type = ftString;
    size_t open = d.find('(');
    if (open != AnsiString::npos) size = static_cast<int32_t>(std::atoi(d.c_str() + open + 1));
    if (size < 0) size = 0;
  } else if (has("blob")) {
    type = ftBlob;
  } else {
    type = ftFloat;  // REAL, FLOAT, DOUBLE and the numeric affinity
  }
}

// ---------------------------------------------------------------------------------------------
// Keyed handles kept for reuse
//
// Keying a SQLCipher file derives its key from the password (tens of thousands of rounds, slow
// on purpose), and the program opens the auxiliary database anew at every build. So a connection
// that closes hands its open, keyed handle to this pool, and the next connection to the same file
// with the same password and mode takes it back instead of opening and keying the file again.
// A handle is pooled only when it holds no transaction and no statement, and only while no
// statement on it has failed. It is given back only while the file is the one it was pooled
// with: the same device and inode (not replaced), size and modification time (not rewritten
// behind it); a file that was removed, replaced or rewritten, or a different password, closes the
// pooled handle instead. The pool closes what it holds when the process ends.

struct TFileIdentity {
  dev_t Dev;
  ino_t Ino;
  off_t Size;
  struct timespec MTime;

  explicit TFileIdentity(const struct stat& st)
      : Dev(st.st_dev), Ino(st.st_ino), Size(st.st_size), MTime(st.st_mtim) {}
  bool operator==(const TFileIdentity& o) const {
    return Dev == o.Dev && Ino == o.Ino && Size == o.Size && MTime.tv_sec == o.MTime.tv_sec &&
           MTime.tv_nsec == o.MTime.tv_nsec;
  }
};

class TConnectionPool {
public:
  TConnectionPool() = default;
  TConnectionPool(const TConnectionPool&) = delete;
  TConnectionPool& operator=(const TConnectionPool&) = delete;
  ~TConnectionPool();

  // A pooled handle of the file at path as it is now (identity), keyed with password and opened
  // in that mode; null when there is none. Every other handle of that file is closed.
  sqlite3* Take(const AnsiString& path, const AnsiString& password, bool readOnly,
                const TFileIdentity& identity) {
    sqlite3* found = nullptr;
    for (size_t i = FEntries.size(); i-- > 0;) {
      Entry& e = FEntries[i];
      if (e.Path != path) continue;
      if (!found && e.Password == password && e.ReadOnly == readOnly && e.Identity == identity)
        found = e.Db;
      else
        sqlite3_close_v2(e.Db);
      FEntries.erase(FEntries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return found;
  }

  // Closes every pooled handle of the file at path.
  void Drop(const AnsiString& path) {
    for (size_t i = FEntries.size(); i-- > 0;)
      if (FEntries[i].Path == path) {
        sqlite3_close_v2(FEntries[i].Db);
        FEntries.erase(FEntries.begin() + static_cast<std::ptrdiff_t>(i));
      }
  }

  // Keeps db for reuse, or closes it when it is busy or its file is gone.
  void Put(sqlite3* db, const AnsiString& path, const AnsiString& password, bool readOnly) {
    struct stat st;
    if (!sqlite3_get_autocommit(db) || sqlite3_next_stmt(db, nullptr) ||
        stat(path.c_str(), &st) != 0) {
      sqlite3_close_v2(db);
      return;
    }
    FEntries.push_back({db, path, password, readOnly, TFileIdentity(st)});
    if (FEntries.size() > kCapacity) {
      sqlite3_close_v2(FEntries.front().Db);
      FEntries.erase(FEntries.begin());
    }
  }

private:
  static constexpr size_t kCapacity = 4;
  struct Entry {
    sqlite3* Db;
    AnsiString Path;
    AnsiString Password;
    bool ReadOnly;
    TFileIdentity Identity;
  };
  std::vector<Entry> FEntries;
};

// The pool is made at the first close, after SQLCipher and its crypto library have set
// themselves up, so that it closes its handles at exit before their own clean-up runs. Null
// before that and once it is gone: a handle closed then is closed at once.
TConnectionPool* livePool = nullptr;
bool poolGone = false;

TConnectionPool::~TConnectionPool() {
  livePool = nullptr;
  poolGone = true;
  for (const Entry& e : FEntries) sqlite3_close_v2(e.Db);
}

TConnectionPool* MadePool() {
  if (!livePool && !poolGone) {
    static TConnectionPool pool;
    livePool = &pool;
  }
  return livePool;
}

int32_t keyedOpens = 0;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Connection strings

namespace {

bool IsPasswordKey(const AnsiString& key) {
  return key == "password" || key == "pwd" || key == "jet oledb:database password";
}

}  // namespace

AnsiString QuoteConnectionValue(const AnsiString& value, char quote) {
  const char close = quote == '{' ? '}' : quote;
  AnsiString r(1, quote);
  for (char c : value) {
    if (c == close) r += close;
    r += c;
  }
  return r + close;
}

AnsiString ConnectionValue(const AnsiString& value, char quote) {
  const bool bare = value.empty() ||
                    (value.find(';') == AnsiString::npos && Trim(value) == value &&
                     value[0] != '\'' && value[0] != '"' && value[0] != '{');
  return bare ? value : QuoteConnectionValue(value, quote);
}

TConnectionParams ParseConnectionString(const AnsiString& cs) {
  struct Pair {
    AnsiString key, value;
    bool afterPlainPassword;  // may be a piece of a password that held a ";"
  };
  std::vector<Pair> pairs;
  // Once a password stood unquoted, what follows may be a piece of it: messages name nothing.
  bool plainPassword = false;
  auto named = [&](const AnsiString& text, const AnsiString& plain) {
    return plainPassword ? plain : text;
  };
  size_t i = 0, n = cs.size();
  while (i < n) {
    size_t eq = i;
    while (eq < n && cs[eq] != '=' && cs[eq] != ';') ++eq;
    if (eq >= n || cs[eq] == ';') {
      // A part without "=": only blanks may stand there. Its text is not shown, since it may be
      // a piece of a password that held an unquoted ";".
      if (!Trim(cs.substr(i, eq - i)).empty())
        Fail("The connection string is not well formed: a part has no keyword and value");
      i = eq + 1;
      continue;
    }
    AnsiString key = LowerAscii(Trim(cs.substr(i, eq - i)));
    if (key.empty()) Fail("The connection string is not well formed: a value has no keyword");
    size_t j = eq + 1;
    while (j < n && (cs[j] == ' ' || cs[j] == '\t')) ++j;
    AnsiString value;
    if (j < n && (cs[j] == '\'' || cs[j] == '"' || cs[j] == '{')) {
      char close = cs[j] == '{' ? '}' : cs[j];
      ++j;
      bool closed = false;
      while (j < n) {
        if (cs[j] == close) {
          if (j + 1 < n && cs[j + 1] == close) {
            value += close;
            j += 2;
            continue;
          }
          ++j;
          closed = true;
          break;
        }
        value += cs[j++];
      }
      if (!closed)
        Fail("The connection string is not well formed: " +
             named("the value of '" + key + "'", "a value") + " has no closing " +
             AnsiString(1, close));
      while (j < n && (cs[j] == ' ' || cs[j] == '\t')) ++j;
      if (j < n && cs[j] != ';')
        Fail("The connection string is not well formed: text follows the quoted value" +
             named(" of '" + key + "'", ""));
      pairs.push_back({key, value, plainPassword});
    } else {
      size_t semi = cs.find(';', j);
      if (semi == AnsiString::npos) semi = n;
      value = Trim(cs.substr(j, semi - j));
      j = semi;
      pairs.push_back({key, value, plainPassword});
      if (IsPasswordKey(key)) plainPassword = true;
    }
    i = j + 1;
  }
  if (pairs.empty()) Fail("The connection string is empty");

  auto findPair = [&](const char* key) -> const Pair* {
    const Pair* r = nullptr;
    for (const Pair& p : pairs)
      if (p.key == key) r = &p;  // the last one counts
    return r;
  };
  auto find = [&](const char* key) -> const AnsiString* {
    const Pair* p = findPair(key);
    return p ? &p->value : nullptr;
  };
  // The name of an unknown provider or driver, unless it may be a piece of a password.
  auto nameOf = [](const Pair& p) {
    return p.afterPlainPassword ? AnsiString() : " '" + p.value + "'";
  };
  TConnectionParams result;
  const Pair* provider = findPair("provider");
  bool odbc = false;
  if (provider) {
    AnsiString p = LowerAscii(provider->value);
    if (p == "microsoft.jet.oledb.4.0") {
      if (const AnsiString* f = find("data source")) result.FileName = *f;
      if (const AnsiString* pw = find("jet oledb:database password")) result.Password = *pw;
    } else if (p == "msdasql" || p == "msdasql.1") {
      odbc = true;
    } else {
      Fail("Unknown provider" + nameOf(*provider));
    }
  } else {
    odbc = true;
  }
  if (odbc) {
    const Pair* driver = findPair("driver");
    if (!driver) Fail("The connection string names neither a provider nor a driver");
    if (LowerAscii(driver->value) != "microsoft access driver (*.mdb)")
      Fail("Unknown driver" + nameOf(*driver));
    if (const AnsiString* f = find("dbq")) result.FileName = *f;
    if (const AnsiString* pw = find("password"))
      result.Password = *pw;
    else if (const AnsiString* pwd = find("pwd"))
      result.Password = *pwd;
  }
  if (result.FileName.empty()) Fail("The connection string names no database file");
  return result;
}

// ---------------------------------------------------------------------------------------------
// TADOConnection

const TClassInfo& TADOConnection::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TADOConnection>("TADOConnection", &TComponent::StaticClassInfo())
          .Property("ConnectionString", &TADOConnection::ConnectionString,
                    &TADOConnection::SetConnectionString)
          .NotStored()
          .Property("LoginPrompt", &TADOConnection::LoginPrompt, &TADOConnection::SetLoginPrompt,
                    1)
          .Constructor();
  return info;
}
static const bool connectionRegistered = (RegisterClass(TADOConnection::StaticClassInfo()), true);

TADOConnection::TADOConnection(TComponent* AOwner) : TComponent(AOwner) {}

TADOConnection::~TADOConnection() {
  SetConnected(false);
  for (TCustomADODataSet* ds : FDataSets) ds->FConnection = nullptr;
}

void TADOConnection::Attach(TCustomADODataSet* ds) {
  if (std::find(FDataSets.begin(), FDataSets.end(), ds) == FDataSets.end())
    FDataSets.push_back(ds);
}

void TADOConnection::Detach(TCustomADODataSet* ds) {
  FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), ds), FDataSets.end());
}

void TADOConnection::SetConnectionString(const AnsiString& value) {
  if (Connected()) Fail("Cannot perform this operation on an open connection");
  FConnectionString = value;
}

void TADOConnection::SetConnected(bool value) {
  if (value == Connected()) return;
  if (!value) {
    for (TCustomADODataSet* ds : std::vector<TCustomADODataSet*>(FDataSets)) ds->Close();
    TConnectionPool* pool = FReusable ? MadePool() : nullptr;
    if (pool)
      pool->Put(FDb, FPath, FPassword, FReadOnly);
    else
      sqlite3_close_v2(FDb);
    FDb = nullptr;
    FFileName.clear();
    FPath.clear();
    FPassword.clear();
    return;
  }

  TConnectionParams params = ParseConnectionString(FConnectionString);
  const AnsiString& file = params.FileName;
  AnsiString path = Cp936ToUtf8(file);
  if (path[0] != '/') path = "./" + path;  // never one of SQLite's special names
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    if (livePool) livePool->Drop(path);
    Fail("Database file '" + file + "' not found");
  }
  if (!S_ISREG(st.st_mode) || st.st_size == 0)
    Fail("Cannot open database '" + file + "': the file is not a database");
  // A file without write permission stays unwritten, also for a user whom the system would let
  // write it anyway.
  bool readOnly = (st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;

  // A handle this file was keyed with before, if it still reads.
  if (sqlite3* pooled = livePool ? livePool->Take(path, params.Password, readOnly,
                                                  TFileIdentity(st))
                                 : nullptr) {
    if (ReadsSchema(pooled)) {
      Opened(pooled, file, path, params.Password, readOnly);
      return;
    }
    sqlite3_close_v2(pooled);
  }

  sqlite3* db = nullptr;
  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_PRIVATECACHE;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    AnsiString msg = db ? ErrMsg(db) : AnsiString("out of memory");
    sqlite3_close_v2(db);
    Fail("Cannot open database '" + file + "': " + msg);
  }
  // Before anything reads the file: a lock that another process holds is waited for here as
  // at every later statement.
  sqlite3_busy_timeout(db, 5000);
  auto failOpen = [&](const AnsiString& what) {
    sqlite3_close_v2(db);
    Fail("Cannot open database '" + file + "': " + what);
  };
  // Only SQLCipher answers this pragma: plain SQLite loaded into the process (Qt's SQLite driver
  // brings it) would take over the same symbols and read the files as garbage.
  {
    Statement cipher(db, "PRAGMA cipher_version");
    if (cipher.PrepareResult() != SQLITE_OK || sqlite3_step(cipher.get()) != SQLITE_ROW)
      failOpen("the SQLite library in this process is not SQLCipher");
  }
  // SQLCipher takes no empty key: without a password the file is read as it stands.
  if (!params.Password.empty() &&
      sqlite3_key(db, params.Password.data(), static_cast<int>(params.Password.size())) !=
          SQLITE_OK)
    failOpen("the password cannot be set");
  // The key is checked only when the first page is read: read the schema now.
  {
    Statement probe(db, "SELECT count(*) FROM sqlite_master");
    rc = probe.PrepareResult();
    if (rc == SQLITE_OK) rc = sqlite3_step(probe.get());
    if (rc == SQLITE_NOTADB)
      failOpen(params.Password.empty()
                   ? "no password is given, and the file needs one or is not a database"
                   : "the password is wrong or the file is not a database");
    if (rc != SQLITE_ROW) failOpen(ErrMsg(db));
  }
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  ++keyedOpens;
  Opened(db, file, path, params.Password, readOnly);
}

void TADOConnection::Opened(sqlite3* db, const AnsiString& file, const AnsiString& path,
                            const AnsiString& password, bool readOnly) {
  FDb = db;
  FFileName = file;
  FPath = path;
  FPassword = password;
  FReadOnly = readOnly;
  FReusable = true;
}

int32_t KeyedDatabaseOpens() { return keyedOpens; }

// ---------------------------------------------------------------------------------------------
// TCustomADODataSet

const TClassInfo& TCustomADODataSet::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCustomADODataSet>("TCustomADODataSet", &TDataSet::StaticClassInfo())
          .Property("Connection", &TCustomADODataSet::Connection,
                    &TCustomADODataSet::SetConnection)
          .Property("ConnectionString", &TCustomADODataSet::ConnectionString,
                    &TCustomADODataSet::SetConnectionString)
          .NotStored();
  return info;
}

TCustomADODataSet::TCustomADODataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TCustomADODataSet::~TCustomADODataSet() {
  Close();
  if (FConnection) FConnection->Detach(this);
}

void TCustomADODataSet::SetConnection(TADOConnection* value) {
  if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
  if (FConnection) FConnection->Detach(this);
  FConnection = value;
  if (FConnection) {
    FConnection->Attach(this);
    FConnectionString.clear();
  }
}

void TCustomADODataSet::SetConnectionString(const AnsiString& value) {
  if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
  if (FConnection) FConnection->Detach(this);
  FConnection = nullptr;
  FConnectionString = value;
}

TADOConnection* TCustomADODataSet::ActiveConnection() {
  if (FOwnConnection) return FOwnConnection;
  if (!FConnectionString.empty()) {
    auto* c = new TADOConnection(nullptr);
    c->SetLoginPrompt(false);
    try {
      c->SetConnectionString(FConnectionString);
      c->SetConnected(true);
    } catch (...) {
      delete c;
      throw;
    }
    FOwnConnection = c;
    return c;
  }
  if (!FConnection) DatabaseError("Missing Connection or ConnectionString");
  FConnection->SetConnected(true);
  return FConnection;
}

void TCustomADODataSet::OpenCursor(std::vector<TFieldDef>& defs,
                                   std::vector<std::vector<TFieldValue>>& rows) {
  AnsiString sql = CommandText();
  if (Trim(sql).empty()) DatabaseError("CommandText is empty");
  TADOConnection* conn = ActiveConnection();
  try {
    sqlite3* db = conn->Handle();
    const AnsiString& file = conn->FileName();
    AnsiString utf8 = Cp936ToUtf8(sql);
    const char* tail = nullptr;
    Statement st(db, utf8, &tail);
    if (st.PrepareResult() != SQLITE_OK) DatabaseError("Database '" + file + "': " + ErrMsg(db));
    if (!st.get()) DatabaseError("CommandText is empty");
    for (const char* p = tail; p && *p; ++p)
      if (!std::strchr(" \t\r\n;", *p)) DatabaseError("Characters found after end of SQL statement");
    int cols = sqlite3_column_count(st.get());
    // Opening reads; a statement that would change the database is not run.
    if (cols == 0 || !sqlite3_stmt_readonly(st.get()))
      DatabaseError("CommandText does not return a result set");
    for (;;) {
      int rc = sqlite3_step(st.get());
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) DatabaseError("Database '" + file + "': " + ErrMsg(db));
      std::vector<TFieldValue> row;
      row.reserve(static_cast<size_t>(cols));
      for (int c = 0; c < cols; ++c) row.push_back(st.Column(c));
      rows.push_back(std::move(row));
    }
    FOrigins.clear();
    FFieldNames.clear();
    for (int c = 0; c < cols; ++c) {
      TFieldDef def;
      def.Name = Utf8ToCp936(sqlite3_column_name(st.get(), c));
      ColumnType(sqlite3_column_decltype(st.get(), c),
                 rows.empty() ? nullptr : &rows[0][static_cast<size_t>(c)], def.DataType,
                 def.Size);
      const char* table = sqlite3_column_table_name(st.get(), c);
      const char* origin = sqlite3_column_origin_name(st.get(), c);
      FOrigins.push_back({table ? table : "", origin ? origin : ""});
      FFieldNames.push_back(def.Name);
      defs.push_back(def);
    }
  } catch (...) {
    conn->FReusable = false;
    CloseCursor();
    throw;
  }
}

void TCustomADODataSet::CloseCursor() {
  delete FOwnConnection;
  FOwnConnection = nullptr;
}

std::vector<TFieldValue> TCustomADODataSet::PostRow(const std::vector<TFieldValue>& oldValues,
                                                    const std::vector<TFieldValue>& newValues,
                                                    const std::vector<bool>& modified,
                                                    bool inserting) {
  TADOConnection* conn = FOwnConnection ? FOwnConnection : FConnection;
  if (!conn || !conn->Connected()) DatabaseError("Cannot perform this operation on a closed dataset");
  sqlite3* db = conn->Handle();
  const AnsiString& file = conn->FileName();
  // A post that fails leaves its connection's handle out of the pool.
  struct TDropOnFailure {
    TADOConnection* Connection;
    int Pending = std::uncaught_exceptions();
    ~TDropOnFailure() {
      if (std::uncaught_exceptions() > Pending) Connection->FReusable = false;
    }
  } dropOnFailure{conn};

  // The table the row goes to: that of the fields set, which must all come from one table.
  AnsiString table;
  for (size_t c = 0; c < newValues.size(); ++c) {
    if (!modified[c]) continue;
    if (FOrigins[c].Table.empty())
      DatabaseError("Field '" + FFieldNames[c] + "' cannot be modified");
    if (!table.empty() && FOrigins[c].Table != table)
      DatabaseError("Fields of more than one table cannot be posted together");
    table = FOrigins[c].Table;
  }
  if (table.empty()) {
    if (!inserting) return newValues;  // nothing was set
    for (const Origin& o : FOrigins)
      if (!o.Table.empty()) {
        table = o.Table;
        break;
      }
    if (table.empty()) DatabaseError("The data set has no table to insert into");
  }
  AnsiString tableName = Utf8ToCp936(table);
  auto writeError = [&]() -> AnsiString {
    int rc = sqlite3_errcode(db);
    if (rc == SQLITE_READONLY) return "Cannot write to database '" + file + "': the file is read-only";
    return "Cannot write to table '" + tableName + "' of database '" + file + "': " + ErrMsg(db);
  };

  std::vector<size_t> own;  // the columns of that table
  for (size_t c = 0; c < FOrigins.size(); ++c)
    if (FOrigins[c].Table == table && !FOrigins[c].Column.empty()) own.push_back(c);

  sqlite3_int64 rowid = 0;
  if (inserting) {
    AnsiString cols, marks;
    int n = 0;
    for (size_t c : own) {
      if (!modified[c]) continue;
      cols += (n ? "," : "") + QuoteIdent(FOrigins[c].Column);
      marks += (n ? ",?" : "?");
      ++n;
    }
    AnsiString sql = "INSERT INTO " + QuoteIdent(table) +
                     (n ? " (" + cols + ") VALUES (" + marks + ")" : AnsiString(" DEFAULT VALUES"));
    Statement st(db, sql);
    if (st.PrepareResult() != SQLITE_OK) DatabaseError(writeError());
    int k = 0;
    for (size_t c : own)
      if (modified[c]) st.Bind(++k, newValues[c]);
    if (sqlite3_step(st.get()) != SQLITE_DONE) DatabaseError(writeError());
    rowid = sqlite3_last_insert_rowid(db);
  } else {
    // Find the row by the values it was read with.
    AnsiString where;
    for (size_t k = 0; k < own.size(); ++k)
      where += (k ? " AND " : "") + QuoteIdent(FOrigins[own[k]].Column) + " IS ?";
    AnsiString sql = "SELECT rowid FROM " + QuoteIdent(table) +
                     (where.empty() ? AnsiString() : " WHERE " + where) + " LIMIT 1";
    Statement find(db, sql);
    if (find.PrepareResult() != SQLITE_OK)
      DatabaseError("Database '" + file + "': " + ErrMsg(db));
    for (size_t k = 0; k < own.size(); ++k) find.Bind(static_cast<int>(k + 1), oldValues[own[k]]);
    int rc = sqlite3_step(find.get());
    if (rc == SQLITE_DONE)
      DatabaseError("Row cannot be located for updating in table '" + tableName + "' of '" + file +
                    "': it was changed or deleted");
    if (rc != SQLITE_ROW) DatabaseError("Database '" + file + "': " + ErrMsg(db));
    rowid = sqlite3_column_int64(find.get(), 0);

    AnsiString set;
    int n = 0;
    for (size_t c : own)
      if (modified[c]) set += (n++ ? "," : "") + QuoteIdent(FOrigins[c].Column) + "=?";
    Statement upd(db, "UPDATE " + QuoteIdent(table) + " SET " + set + " WHERE rowid=?");
    if (upd.PrepareResult() != SQLITE_OK) DatabaseError(writeError());
    int k = 0;
    for (size_t c : own)
      if (modified[c]) upd.Bind(++k, newValues[c]);
    sqlite3_bind_int64(upd.get(), k + 1, rowid);
    if (sqlite3_step(upd.get()) != SQLITE_DONE) DatabaseError(writeError());
  }

  // The row as the database now holds it (defaults and conversions applied).
  std::vector<TFieldValue> result = newValues;
  if (!own.empty()) {
    AnsiString cols;
    for (size_t k = 0; k < own.size(); ++k) cols += (k ? "," : "") + QuoteIdent(FOrigins[own[k]].Column);
    Statement back(db, "SELECT " + cols + " FROM " + QuoteIdent(table) + " WHERE rowid=?");
    if (back.PrepareResult() == SQLITE_OK) {
      sqlite3_bind_int64(back.get(), 1, rowid);
      if (sqlite3_step(back.get()) == SQLITE_ROW)
        for (size_t k = 0; k < own.size(); ++k) result[own[k]] = back.Column(static_cast<int>(k));
    }
  }
  return result;
}

// ---------------------------------------------------------------------------------------------

const TClassInfo& TADOQuery::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TADOQuery>("TADOQuery", &TCustomADODataSet::StaticClassInfo())
          .Property("SQL", &TADOQuery::SQL, nullptr)
          .Constructor();
  return info;
}
static const bool queryRegistered = (RegisterClass(TADOQuery::StaticClassInfo()), true);

AnsiString TADOQuery::CommandText() const { return FSQL.Text(); }

const TClassInfo& TADOTable::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TADOTable>("TADOTable", &TCustomADODataSet::StaticClassInfo())
          .Property("TableName", &TADOTable::TableName, &TADOTable::SetTableName)
          .Constructor();
  return info;
}
static const bool tableRegistered = (RegisterClass(TADOTable::StaticClassInfo()), true);

void TADOTable::SetTableName(const AnsiString& value) {
  if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
  FTableName = value;
}

AnsiString TADOTable::CommandText() const {
  if (FTableName.empty()) DatabaseError("No table name specified");
  return "SELECT * FROM " + QuoteIdent(FTableName);
}
