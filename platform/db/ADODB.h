// ADODB: the connection, query and table objects of the data-access library, on SQLCipher.
//
// Offers: TADOConnection (ConnectionString, Connected, Open, Close, LoginPrompt), TADOQuery
// (Connection, SQL lines), TADOTable (a Connection or a ConnectionString of its own, TableName).
// The database files are SQLCipher files (SQLite with a key): a connection opens the file named by
// its connection string, keys it with the password the string holds (an empty one keys nothing)
// and reads the schema once, because a wrong key shows only at the first statement; a lock that
// another process holds on the file is waited for, up to five seconds, from the first read on.
// Two connection-string forms are read, keywords without regard to case, values trimmed, quoted
// with '...', "..." or {...} (a doubled closing character inside stands for one); the composer
// of a string quotes its values with QuoteConnectionValue or ConnectionValue:
//
//   Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<file>;...;Jet OLEDB:Database Password='<pw>'
//   driver={Microsoft Access Driver (*.mdb)};password=<pw>;DBQ=<file>
//
// (the second names no provider, or the ODBC provider MSDASQL; PWD may stand for password). Any
// other provider or driver is refused with an error that names it (unless it follows a password
// left unquoted); other keywords are ignored.
//
// Opening never creates a file, a table or a field: a missing file, a wrong password, a file that
// is not a database, a missing table or column each raise EDatabaseError naming the file, table or
// column, never the password. A file that is write-protected (no write permission bit, or not
// writable by this process) is opened read-only, and a post to it fails naming the file.
// Text goes to the database as UTF-8 and comes back as code page 936: SQL text, names and values.
// A posted row is written through bound parameters in one statement that commits at once, with
// synchronous writes; the row to update is found again by the values it was read with (so a row
// that changed meanwhile is reported, not overwritten), and read back once written.
//
// Qt's own SQLite driver links the plain SQLite library, whose symbols clash with SQLCipher's: it
// must never be loaded into the same process (the program does not use Qt SQL).
//
// Keying a file is slow on purpose, so a connection that closes keeps its keyed handle in a small
// pool of the process, and the next connection to the same file with the same password takes it
// back open: the data sets see a closed and reopened connection as before. A different password,
// a file that was removed, replaced or changed meanwhile, or a statement that failed on the
// handle closes the pooled handle instead; the pool closes what it holds when the process ends.
//
// Leaves out: login prompts (there is never one), transactions, commands and stored procedures,
// parameters in SQL text, cursor and lock types, asynchronous work, every provider but these two.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/db/DB.h"

struct sqlite3;
class TCustomADODataSet;

// The lines of an SQL text.
class TSQLStrings : public TStrings {};

// What a connection string says, once read: the database file and its password.
struct TConnectionParams {
  AnsiString FileName;
  AnsiString Password;
};
// Reads one of the two forms; raises EDatabaseError for an unknown provider or driver, a missing
// file name or a malformed string. A message names no value of a password, nor anything that
// follows a password left unquoted (it may be a piece of one that held a ";").
TConnectionParams ParseConnectionString(const AnsiString& connectionString);

// How many times this process has opened a database file and keyed it (a pooled handle taken
// back does not count).
int32_t KeyedDatabaseOpens();

// A value for a connection string that ParseConnectionString reads back byte for byte: enclosed
// in quote ('\'', '"' or '{'), its closing character doubled inside.
AnsiString QuoteConnectionValue(const AnsiString& value, char quote);
// The same, but bare where the value reads back as it stands (no ";", no blank at either end,
// no quote or brace first).
AnsiString ConnectionValue(const AnsiString& value, char quote);

// Published: ConnectionString, LoginPrompt (default true). A connection string holds a password,
// so a stored form may set it but is never written with it. A connection component that is freed
// first closes the data sets that use it and unlinks them.
class TADOConnection : public TComponent {
  DECLARE_CLASS_INFO
public:
  explicit TADOConnection(TComponent* AOwner = nullptr);
  ~TADOConnection() override;

  const AnsiString& ConnectionString() const { return FConnectionString; }
  // Refused while connected: "Cannot perform this operation on an open connection".
  void SetConnectionString(const AnsiString& value);
  bool LoginPrompt() const { return FLoginPrompt; }
  void SetLoginPrompt(bool value) { FLoginPrompt = value; }

  bool Connected() const { return FDb != nullptr; }
  // Connecting reads the connection string, opens and keys the file and reads its schema;
  // disconnecting closes the data sets that use the connection first.
  void SetConnected(bool value);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }

  // The file of the open connection (code page 936).
  const AnsiString& FileName() const { return FFileName; }
  sqlite3* Handle() const { return FDb; }

private:
  friend class TCustomADODataSet;
  void Attach(TCustomADODataSet* dataSet);
  void Detach(TCustomADODataSet* dataSet);
  void Opened(sqlite3* db, const AnsiString& file, const AnsiString& path,
              const AnsiString& password, bool readOnly);

  AnsiString FConnectionString;
  bool FLoginPrompt = true;
  sqlite3* FDb = nullptr;
  AnsiString FFileName;
  // What the pool keys the open handle by; FReusable goes off when a statement on it fails.
  AnsiString FPath;
  AnsiString FPassword;
  bool FReadOnly = false;
  bool FReusable = false;
  std::vector<TCustomADODataSet*> FDataSets;
};

// The common part of the query and the table: a data set on a connection, its own or shared.
// Published: Connection (a reference to a connection component), ConnectionString (read from a
// stored form, never written into one).
class TCustomADODataSet : public TDataSet {
  DECLARE_CLASS_INFO
public:
  explicit TCustomADODataSet(TComponent* AOwner = nullptr);
  ~TCustomADODataSet() override;

  TADOConnection* Connection() const { return FConnection; }
  // Links the data set to a connection component (and drops a connection string of its own).
  void SetConnection(TADOConnection* value);
  const AnsiString& ConnectionString() const { return FConnectionString; }
  // A connection string of its own: the data set opens its own connection with it at each open
  // and no longer uses a connection component it was linked to.
  void SetConnectionString(const AnsiString& value);

protected:
  void OpenCursor(std::vector<TFieldDef>& defs,
                  std::vector<std::vector<TFieldValue>>& rows) override;
  void CloseCursor() override;
  std::vector<TFieldValue> PostRow(const std::vector<TFieldValue>& oldValues,
                                   const std::vector<TFieldValue>& newValues,
                                   const std::vector<bool>& modified, bool inserting) override;
  // The statement that reads the data set (code page 936).
  virtual AnsiString CommandText() const = 0;

private:
  friend class TADOConnection;
  TADOConnection* ActiveConnection();

  TADOConnection* FConnection = nullptr;
  AnsiString FConnectionString;
  TADOConnection* FOwnConnection = nullptr;  // made for a connection string of its own
  // Per column: the table and column the value comes from (empty for an expression), UTF-8.
  struct Origin {
    AnsiString Table;
    AnsiString Column;
  };
  std::vector<Origin> FOrigins;
  std::vector<AnsiString> FFieldNames;  // code page 936, for messages
};

// Published: SQL, stored as SQL.Strings = ( 'line' ... ).
class TADOQuery : public TCustomADODataSet {
  DECLARE_CLASS_INFO
public:
  explicit TADOQuery(TComponent* AOwner = nullptr) : TCustomADODataSet(AOwner) {}
  TSQLStrings* SQL() const { return &FSQL; }

protected:
  AnsiString CommandText() const override;

private:
  mutable TSQLStrings FSQL;
};

// Published: TableName.
class TADOTable : public TCustomADODataSet {
  DECLARE_CLASS_INFO
public:
  explicit TADOTable(TComponent* AOwner = nullptr) : TCustomADODataSet(AOwner) {}
  const AnsiString& TableName() const { return FTableName; }
  void SetTableName(const AnsiString& value);

protected:
  AnsiString CommandText() const override;

private:
  AnsiString FTableName;
};
