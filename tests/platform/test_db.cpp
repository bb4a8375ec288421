// Data access on fresh copies of the delivered database files, in a temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/db/ADODB.h"
#include "platform/db/IniFiles.h"
#include "platform/rtl/Charset.h"

namespace fs = std::filesystem;

namespace {

// Checks database access against private copies of two database files, and separately the parsing
// of connection strings, settings text and numbers. SetUp makes the copies and reads their
// passwords, so it must succeed before a helper is used. The helpers build connection strings and
// open connections, queries and tables, while a command-line shell changes the copies from
// outside. Later fixtures build on this one to examine error messages and, through a counter of
// opened files, the reuse of handles. The last tests are plain ones that need no database.
class DbTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array, and dir is
    // taken from it only after the call.
    char tmpl[] = "/tmp/barlabel-db-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    fs::path program = BARLABEL_PROGRAM_DIR;
    fs::copy_file(program / "data.mdb", dir / "data.mdb");
    fs::copy_file(program / "flag.mdb", dir / "flag.mdb");
    TIniFile ini((program / "BarLabel.ini").string());
    mainPw = ini.ReadString("Database", "MainPassword", "");
    auxPw = ini.ReadString("Database", "AuxPassword", "");
    // A password of another length ends the set-up here, with a clearer message than the password
    // errors the tests would otherwise give. The assertion leaves only SetUp; the framework then
    // skips the test body.
    ASSERT_EQ(mainPw.size(), 6u);
    ASSERT_EQ(auxPw.size(), 11u);
  }
  void TearDown() override {
    // Some tests make a copy read-only with chmod, so every entry gets its owner rights back
    // before the tree is removed.
    for (auto& p : fs::recursive_directory_iterator(dir)) fs::permissions(p, fs::perms::owner_all);
    fs::remove_all(dir);
  }

  AnsiString File(const char* name) const { return (dir / name).string(); }
  // The password stands between single quotes, which lets it hold a semicolon. A single quote
  // inside it would have to arrive here already doubled, as nothing is escaped.
  AnsiString MainCs(const AnsiString& pw) const {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + File("data.mdb") +
           ";Persist Security Info=False;Jet OLEDB:Database Password='" + pw + "'";
  }
  AnsiString MainCs() const { return MainCs(mainPw); }
  // The password is unquoted in this form, so it must not contain a semicolon: the parser would
  // take the rest for another keyword, as the ConnectionString cases show.
  AnsiString AuxCs(const AnsiString& pw) const {
    return "driver={Microsoft Access Driver (*.mdb)};password=" + pw + ";DBQ=" + File("flag.mdb");
  }
  AnsiString AuxCs() const { return AuxCs(auxPw); }

  // Returns an open connection or lets the EDatabaseError through. Queries keep using the
  // connection they are given, so callers declare it before the query, which is then destroyed
  // first.
  std::unique_ptr<TADOConnection> Connect() const {
    auto c = std::make_unique<TADOConnection>();
    c->SetLoginPrompt(false);
    c->SetConnectionString(MainCs());
    c->SetConnected(true);
    return c;
  }
  static std::unique_ptr<TADOQuery> Query(TADOConnection* c, const AnsiString& sql) {
    auto q = std::make_unique<TADOQuery>();
    // Messages about a missing field or a closed data set start with the component's name; the
    // failure table expects this one.
    q->SetName("ADOQuery1");
    q->SetConnection(c);
    q->Close();
    q->SQL()->Clear();
    q->SQL()->Add(sql);
    q->Open();
    return q;
  }
  // Uses no connection component: the table opens the auxiliary file through its own connection
  // string, which has to be set before Open.
  std::unique_ptr<TADOTable> Table(const AnsiString& name) const {
    auto t = std::make_unique<TADOTable>();
    t->Close();
    t->SetConnectionString(AuxCs());
    t->SetTableName(name);
    t->Open();
    return t;
  }
  // The print request: edit, both fields as text, post.
  static void WriteRow(TADOQuery* q, const AnsiString& code, const AnsiString& name) {
    // On an empty result Edit starts an insert, otherwise it edits the current row. Repeated calls
    // on a table that began empty therefore keep overwriting one row. If an earlier post failed,
    // the data set is still being edited and this call changes nothing.
    q->Edit();
    q->FieldByName("编号")->SetAsString(code);
    q->FieldByName("售价")->SetAsString(name);
    q->Post();
  }
  // Changes a copy with the command-line shell, the SQL going through its standard input as
  // UTF-8 (the literals of this file are code page 936).
  void Sql(const char* file, const AnsiString& pw, const AnsiString& sql) const {
    // With -bail the shell stops at the first failing statement and exits with an error status,
    // which the pclose check below turns into a test failure.
    AnsiString cmd = "sqlcipher -bail '" + File(file) + "' >/dev/null";
    FILE* p = popen(cmd.c_str(), "w");
    ASSERT_NE(p, nullptr);
    // The key has to be the first statement, because an encrypted file can't be read until it is
    // set.
    fprintf(p, "PRAGMA key='%s';\n%s\n", pw.c_str(), Cp936ToUtf8(sql).c_str());
    // pclose waits for the shell to finish, so the change is in the file before the test goes on.
    ASSERT_EQ(pclose(p), 0) << sql;
  }

  // Made by SetUp and removed whole by TearDown. The failure table calls both again for each case,
  // so a path built in one case is stale in the next.
  fs::path dir;
  AnsiString mainPw, auxPw;
};

// Tests read this result by position, so the column order matters. Naming the columns also changes
// how a missing one fails: the statement itself is refused, whereas "select *" opens and only the
// later field lookup fails.
const char* const kReportQuery = "select 编号,售价  from barcode  ";

// Follows three posts through one query. The first finds the table empty and inserts; the second
// and third overwrite that same row, so a new connection must count one row holding 6901235.
TEST_F(DbTest, WorkingRowIsInsertedOnceThenOverwritten) {
  auto conn = Connect();
  auto q = Query(conn.get(), "select * from barcode");
  EXPECT_TRUE(q->IsEmpty());

  q->Edit();
  EXPECT_EQ(q->State(), dsInsert);
  q->FieldByName("编号")->SetAsString("  123 ");
  q->FieldByName("售价")->SetAsString("");
  q->Post();
  EXPECT_EQ(q->State(), dsBrowse);

  // The report query on the same connection sees the row: two columns in this order.
  auto r = Query(conn.get(), kReportQuery);
  ASSERT_EQ(r->FieldCount(), 2);
  EXPECT_EQ(r->Fields()[0]->FieldName(), "编号");
  EXPECT_EQ(r->Fields()[1]->FieldName(), "售价");
  EXPECT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->Fields()[0]->AsString(), "  123 ");  // blanks kept
  EXPECT_EQ(r->Fields()[1]->AsString(), "");
  EXPECT_FALSE(r->Fields()[1]->IsNull());  // empty text, not null

  // After the insert the data set stands on the row it posted, so this Edit is a real edit and
  // adds no second row.
  q->Edit();
  EXPECT_EQ(q->State(), dsEdit);
  q->FieldByName("编号")->SetAsString("6901234");
  q->FieldByName("售价")->SetAsString("可口可乐 2.50");
  q->Post();
  WriteRow(q.get(), "6901235", "雪碧");

  // A fresh connection reads what was posted: one row in all.
  auto conn2 = Connect();
  auto r2 = Query(conn2.get(), kReportQuery);
  EXPECT_EQ(r2->RecordCount(), 1);
  EXPECT_EQ(r2->FieldByName("编号")->AsString(), "6901235");
  EXPECT_EQ(r2->FieldByName("售价")->AsString(), "雪碧");
}

TEST_F(DbTest, BothQueriesSeeTheSameFirstRow) {
  // The rows go in before the query opens, so it starts on row 1. WriteRow turns that one into 3,
  // and the report must then give 3 followed by the untouched 2.
  Sql("data.mdb", mainPw, "INSERT INTO barcode VALUES ('1', 'a'); INSERT INTO barcode VALUES ('2', 'b');");
  auto conn = Connect();
  auto q = Query(conn.get(), "select * from barcode");
  WriteRow(q.get(), "3", "c");
  auto r = Query(conn.get(), kReportQuery);
  EXPECT_EQ(r->RecordCount(), 2);
  EXPECT_EQ(r->FieldByName("编号")->AsString(), "3");
  r->Next();
  EXPECT_EQ(r->FieldByName("编号")->AsString(), "2");
}

TEST_F(DbTest, ValuesAreStoredAndReadBackExactly) {
  AnsiString longText;
  // 200 bytes is ten times the size of 20 that 售价 reports, so the declared size must not cut what
  // is stored.
  for (int i = 0; i < 200; ++i) longText += static_cast<char>('0' + i % 10);
  AnsiString longChinese;
  for (int i = 0; i < 100; ++i) longChinese += "码";  // 200 bytes
  const AnsiString values[] = {
      "O'Brien \"quoted\" ''",
      "a;b;;c;",
      "'); DROP TABLE barcode; --",
      "select * from barcode where 1=1 or ''='",
      "条形码 测试 ——（价格）￥12.50",
      " leading and trailing ",
      longText,
      longChinese,
  };
  auto conn = Connect();
  auto q = Query(conn.get(), "select * from barcode");
  for (const AnsiString& v : values) {
    WriteRow(q.get(), v, v);
    // Reading through a second connection proves the value went through the file, not just through
    // the buffers of q. The count stays at 1 because each value overwrites the one before.
    auto fresh = Connect();
    auto r = Query(fresh.get(), kReportQuery);
    ASSERT_EQ(r->RecordCount(), 1) << v;
    EXPECT_EQ(r->Fields()[0]->AsString(), v);
    EXPECT_EQ(r->Fields()[1]->AsString(), v);
  }
}

TEST_F(DbTest, AuxiliaryTablesReadAsNumbersAndText) {
  auto pos = Table("PosSet");
  EXPECT_EQ(pos->FieldByName("宽度")->DataType(), ftFloat);
  // Exact comparison is sound here: whole numbers such as 210 and 297 have an exact floating-point
  // form.
  EXPECT_EQ(pos->FieldByName("宽度")->AsFloat(), 210.0L);
  EXPECT_EQ(pos->FieldByName("长度")->AsFloat(), 297.0L);

  auto author = Table("xiaoshouauthor");
  const char* names[] = {"供应商", "联系人", "地址", "电话", "QQ", "主页", "email", "软件名称"};
  ASSERT_EQ(author->FieldCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(author->Fields()[i]->FieldName(), names[i]);
    EXPECT_EQ(author->Fields()[i]->DataType(), ftString) << names[i];
    EXPECT_FALSE(author->FieldByName(names[i])->AsString().empty()) << names[i];
  }
  EXPECT_EQ(author->FieldByName("软件名称")->AsString(), "Lumaro收银软件条形码生成系统");
  // Compares pointers: both spellings must find the same field object, so the lookup ignores case.
  EXPECT_EQ(author->FieldByName("EMAIL"), author->FieldByName("email"));

  // A table object linked to a connection component uses its own connection once it is given
  // a connection string: the main database has no PosSet.
  auto conn = Connect();
  TADOTable t;
  t.SetConnection(conn.get());
  // The order is the point: the link to conn is made first, and setting the string must then drop
  // it, which the null Connection below confirms.
  t.SetConnectionString(AuxCs());
  EXPECT_EQ(t.Connection(), nullptr);
  t.SetTableName("PosSet");
  t.Open();
  EXPECT_EQ(t.FieldByName("长度")->AsString(), "297");
}

// The data-access components go into and come out of stored forms like any other component.
TEST_F(DbTest, ComponentsAreReadFromStoredForms) {
  TComponent owner(nullptr);
  auto* t = dynamic_cast<TADOTable*>(ReadComponentText(
      "object ADOTable3: TADOTable\n  TableName = 'xiaoshouauthor'\nend\n", nullptr, &owner));
  ASSERT_NE(t, nullptr);
  // The stored text gives only the table name, so the connection string has to be supplied before
  // Open.
  t->SetConnectionString(AuxCs());
  t->Open();
  EXPECT_EQ(t->FieldByName("QQ")->AsString(), "00000000");

  TADOConnection c(nullptr);
  c.SetName("ADOConnection1");
  c.SetLoginPrompt(false);
  c.SetConnectionString(MainCs());  // holds the password: not written
  // The whole text is compared, so any further property written out, above all the connection
  // string, makes this fail.
  EXPECT_EQ(WriteComponentText(&c),
            "object ADOConnection1: TADOConnection\n  LoginPrompt = False\nend\n");
  auto* q = dynamic_cast<TADOQuery*>(
      ReadComponentText("object ADOQuery1: TADOQuery\nend\n", nullptr, &owner));
  ASSERT_NE(q, nullptr);
}

TEST_F(DbTest, TextLineFieldSizesTheReportCell) {
  auto conn = Connect();
  auto r = Query(conn.get(), kReportQuery);
  EXPECT_EQ(r->Fields()[1]->DataType(), ftString);
  // The copy's barcode table is empty, so both numbers must come from the column's definition and
  // not from a row's text.
  EXPECT_EQ(r->Fields()[1]->Size(), 20);
  EXPECT_EQ(r->Fields()[1]->DisplayWidth(), 20);
}

TEST_F(DbTest, DisplayTextGoesThroughOnGetText) {
  auto conn = Connect();
  auto q = Query(conn.get(), "select * from barcode");
  WriteRow(q.get(), "123", "abc");
  TField* f = q->FieldByName("售价");
  EXPECT_EQ(f->DisplayText(), "abc");
  std::vector<bool> calls;
  // The flag tells the two callers apart: DisplayText passes true and Text passes false. AsString
  // does not call the handler, which is why the handler can use it on the sender without calling
  // itself again.
  f->SetOnGetText([&](TField* sender, AnsiString& text, bool displayText) {
    calls.push_back(displayText);
    text = "<" + sender->AsString() + ">";
  });
  EXPECT_EQ(f->DisplayText(), "<abc>");
  EXPECT_EQ(f->Text(), "<abc>");
  EXPECT_EQ(f->AsString(), "abc");
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(DbTest, FailedPostStaysInEditModeAndPostsAgain) {
  // The trigger fires on updates only, so a row must exist first; on an empty table Edit would
  // insert and the post would not be refused.
  Sql("data.mdb", mainPw,
      "INSERT INTO barcode VALUES ('1', 'x');"
      "CREATE TRIGGER refuse BEFORE UPDATE ON barcode WHEN NEW.编号 = 'bad' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  auto conn = Connect();
  auto q = Query(conn.get(), "select * from barcode");
  q->Edit();
  q->FieldByName("编号")->SetAsString("bad");
  q->FieldByName("售价")->SetAsString("y");
  EXPECT_THROW(q->Post(), EDatabaseError);
  EXPECT_EQ(q->State(), dsEdit);
  EXPECT_EQ(q->FieldByName("编号")->AsString(), "bad");
  WriteRow(q.get(), "good", "z");  // the next request: edit changes nothing, set, post
  auto fresh = Connect();
  auto r = Query(fresh.get(), kReportQuery);
  EXPECT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->FieldByName("编号")->AsString(), "good");
}

// Both queries have read the row as 1 when the second one changes it to 2. The first then posts
// against its old values, finds no such row, and must fail and stay in edit mode instead of
// overwriting 2 with 3.
TEST_F(DbTest, ARowChangedMeanwhileIsNotOverwritten) {
  auto conn = Connect();
  auto q = Query(conn.get(), "select * from barcode");
  WriteRow(q.get(), "1", "a");
  auto other = Connect();
  auto q2 = Query(other.get(), "select * from barcode");
  WriteRow(q2.get(), "2", "b");
  try {
    WriteRow(q.get(), "3", "c");
    FAIL() << "post went through";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(AnsiString(e.what()).find("Row cannot be located"), AnsiString::npos) << e.what();
  }
  EXPECT_EQ(q->State(), dsEdit);
}

// Every failure names what failed, and never a password.
struct FailureCase;

// The actions and set-ups are free functions and lambdas, not members, so the using declarations
// make the protected helpers public for them.
class DbFailureTest : public DbTest {
public:
  void Run(const FailureCase& c);
  using DbTest::AuxCs;
  using DbTest::Connect;
  using DbTest::File;
  using DbTest::MainCs;
  using DbTest::Query;
  using DbTest::Sql;
  using DbTest::Table;
  using DbTest::WriteRow;
  using DbTest::auxPw;
  using DbTest::mainPw;
};

// The set-up may be null when the fresh copies already suit the case. The action must throw an
// Exception with a non-empty message, or Run reports "no error".
struct FailureCase {
  const char* what;
  std::function<void(DbFailureTest&)> setup;
  std::function<void(DbFailureTest&)> action;
  std::vector<AnsiString> expected;  // parts of the message; "@data" and "@flag" stand for paths
};

void DbFailureTest::Run(const FailureCase& c) {
  SCOPED_TRACE(c.what);
  // Runs outside the try block, so an error thrown while preparing the case can't pass for the
  // failure under test.
  if (c.setup) c.setup(*this);
  AnsiString message;
  try {
    c.action(*this);
  } catch (const Exception& e) {
    message = e.Message;
  }
  ASSERT_FALSE(message.empty()) << "no error";
  // Taken by value so that a placeholder can be replaced by the path of the current copy, which
  // differs for each case, without touching the table.
  for (AnsiString part : c.expected) {
    if (part == "@data") part = File("data.mdb");
    if (part == "@flag") part = File("flag.mdb");
    EXPECT_NE(message.find(part), AnsiString::npos) << message << "\n  lacks: " << part;
  }
  // Both passwords are looked for in every message, whichever file the case is about.
  EXPECT_EQ(message.find(mainPw), AnsiString::npos) << message;
  EXPECT_EQ(message.find(auxPw), AnsiString::npos) << message;
}

void ConnectMain(DbFailureTest& t) { t.Connect(); }
void OpenWorkingRow(DbFailureTest& t) {
  auto c = t.Connect();
  auto q = t.Query(c.get(), "select * from barcode");
  t.WriteRow(q.get(), "1", "a");
}
void OpenReport(DbFailureTest& t) {
  auto c = t.Connect();
  t.Query(c.get(), kReportQuery);
}
// 宽度 is read first, so in the cases that spoil it the error names that field. Opening alone isn't
// enough: a text that is no number fails only in AsFloat.
void ReadPosSet(DbFailureTest& t) {
  auto p = t.Table("PosSet");
  p->FieldByName("宽度")->AsFloat();
  p->FieldByName("长度")->AsFloat();
}
void ReadAuthor(DbFailureTest& t) { t.Table("xiaoshouauthor")->FieldByName("软件名称")->AsString(); }
// Mode "w" empties the existing copy first, so nothing of the real database remains behind the
// junk.
void WriteJunk(const AnsiString& path) {
  FILE* f = fopen(path.c_str(), "w");
  fputs("Standard Jet DB\nnot a database at all\n", f);
  fclose(f);
}

TEST_F(DbFailureTest, EachFailureNamesWhatFailed) {
  std::vector<FailureCase> table = {
      // 0
      {"data.mdb missing", [](DbFailureTest& t) { fs::remove(t.File("data.mdb")); }, ConnectMain,
       {"not found", "@data"}},
      {"data.mdb with a wrong password", nullptr,
       [](DbFailureTest& t) {
         TADOConnection c;
         // Picks a second candidate if the first happens to be the real password, so the case
         // holds whatever the settings file says.
         c.SetConnectionString(t.MainCs(t.mainPw == "000000" ? "111111" : "000000"));
         c.SetConnected(true);
       },
       {"password is wrong", "@data"}},
      {"data.mdb not a database", [](DbFailureTest& t) { WriteJunk(t.File("data.mdb")); },
       ConnectMain, {"not a database", "@data"}},
      {"data.mdb empty", [](DbFailureTest& t) { fs::resize_file(t.File("data.mdb"), 0); },
       ConnectMain, {"not a database", "@data"}},
      {"unknown provider", nullptr,
       [](DbFailureTest& t) {
         TADOConnection c;
         c.SetConnectionString("Provider=SQLOLEDB.1;Data Source=" + t.File("data.mdb"));
         c.SetConnected(true);
       },
       {"Unknown provider 'SQLOLEDB.1'"}},
      // 5
      {"unknown driver", nullptr,
       [](DbFailureTest& t) {
         TADOTable tb;
         // DBQ names no real file, yet the driver must be the thing reported, so it has to be
         // checked before the file is looked for. The real password is put in to prove that the
         // message leaves it out.
         tb.SetConnectionString("driver={SQL Server};password=" + t.auxPw + ";DBQ=x");
         tb.SetTableName("PosSet");
         tb.Open();
       },
       {"Unknown driver 'SQL Server'"}},
      {"table barcode missing", [](DbFailureTest& t) { t.Sql("data.mdb", t.mainPw, "DROP TABLE barcode;"); },
       OpenWorkingRow, {"no such table: barcode", "@data"}},
      {"field 售价 missing from the working row",
       [](DbFailureTest& t) {
         // The table is made again with one column. "select *" still opens, and the error comes
         // from the field lookup in WriteRow, hence the query's name in the expected text.
         t.Sql("data.mdb", t.mainPw, "DROP TABLE barcode; CREATE TABLE barcode (编号 VARCHAR(50));");
       },
       OpenWorkingRow, {"ADOQuery1: Field '售价' not found"}},
      {"field 售价 missing from the report query",
       [](DbFailureTest& t) {
         // Same change as in the case before, but here Open itself fails on the named column, so
         // the message carries the database's own words and the path.
         t.Sql("data.mdb", t.mainPw, "DROP TABLE barcode; CREATE TABLE barcode (编号 VARCHAR(50));");
       },
       OpenReport, {"no such column: 售价", "@data"}},
      {"data.mdb read-only", [](DbFailureTest& t) { chmod(t.File("data.mdb").c_str(), 0444); },
       OpenWorkingRow, {"read-only", "@data"}},
      // 10
      {"flag.mdb missing", [](DbFailureTest& t) { fs::remove(t.File("flag.mdb")); }, ReadPosSet,
       {"not found", "@flag"}},
      {"flag.mdb with a wrong password", nullptr,
       [](DbFailureTest& t) {
         TADOTable tb;
         tb.SetConnectionString(t.AuxCs("WrongPasswd"));
         tb.SetTableName("PosSet");
         tb.Open();
       },
       {"password is wrong", "@flag"}},
      {"table PosSet missing", [](DbFailureTest& t) { t.Sql("flag.mdb", t.auxPw, "DROP TABLE PosSet;"); },
       ReadPosSet, {"no such table: PosSet", "@flag"}},
      {"field 宽度 missing",
       [](DbFailureTest& t) {
         t.Sql("flag.mdb", t.auxPw, "DROP TABLE PosSet; CREATE TABLE PosSet (长度 DOUBLE);");
       },
       ReadPosSet, {"Field '宽度' not found"}},
      {"宽度 not a number",
       [](DbFailureTest& t) { t.Sql("flag.mdb", t.auxPw, "UPDATE PosSet SET 宽度 = '21O';"); },
       ReadPosSet, {"宽度", "'21O' is not a valid floating point value"}},
      // 15
      {"table xiaoshouauthor missing",
       [](DbFailureTest& t) { t.Sql("flag.mdb", t.auxPw, "DROP TABLE xiaoshouauthor;"); },
       ReadAuthor, {"no such table: xiaoshouauthor", "@flag"}},
      {"opening the working row on a connection that failed",
       [](DbFailureTest& t) { fs::remove(t.File("data.mdb")); },
       [](DbFailureTest& t) {
         // The first error is swallowed on purpose. Opening a query on the connection that stayed
         // closed must report the missing file again, not some vaguer error.
         TADOConnection c;
         c.SetConnectionString(t.MainCs());
         try {
           c.SetConnected(true);
         } catch (const EDatabaseError&) {
         }
         TADOQuery q;
         q.SetConnection(&c);
         q.SQL()->Add("select * from barcode");
         q.Open();
       },
       {"not found", "@data"}},
      {"editing a query that did not open", nullptr,
       [](DbFailureTest&) {
         TADOQuery q;
         q.SetName("ADOQuery1");
         q.Edit();
       },
       {"ADOQuery1: Cannot perform this operation on a closed dataset"}},
  };
  for (size_t i = 0; i < table.size(); ++i) {
    // The framework has already run SetUp once, so each round first removes the existing copies
    // and then makes new ones. The copies of the last round are left to the framework's own
    // TearDown. A fatal check inside Run ends only that case.
    TearDown();
    SetUp();
    Run(table[i]);
  }
}

TEST_F(DbTest, AMissingFileIsNotCreated) {
  fs::remove(File("data.mdb"));
  fs::remove(File("flag.mdb"));
  EXPECT_THROW(Connect(), EDatabaseError);
  EXPECT_THROW(Table("PosSet"), EDatabaseError);
  // SQLite can create a file that is missing when it opens it; an empty folder shows that neither
  // attempt did so.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(DbTest, ReadOnlyFileIsLeftUnchanged) {
  chmod(File("data.mdb").c_str(), 0444);
  auto before = fs::file_size(File("data.mdb"));
  auto conn = Connect();
  auto q = Query(conn.get(), "select * from barcode");
  q->Edit();
  q->FieldByName("编号")->SetAsString("1");
  EXPECT_THROW(q->Post(), EDatabaseError);
  // Opening and Edit work on a read-only file and only Post fails. The state is dsInsert, not
  // dsEdit, because the table is empty.
  EXPECT_EQ(q->State(), dsInsert);
  EXPECT_EQ(fs::file_size(File("data.mdb")), before);
}

// The pool of keyed handles: KeyedDatabaseOpens counts the files opened and keyed anew.
class DbPoolTest : public DbTest {
protected:
  // Opens and drops a table on each call, so its handle is given back when t is destroyed. That
  // makes one call a full round for the open counter.
  long double PageWidth(const AnsiString& pw) const {
    TADOTable t;
    t.SetConnectionString(AuxCs(pw));
    t.SetTableName("PosSet");
    t.Open();
    return t.FieldByName("宽度")->AsFloat();
  }
  // What the command-line shell, a process of its own, reads from a copy.
  AnsiString SqlOutput(const char* file, const AnsiString& pw, const AnsiString& sql) const {
    // The shell's printf receives the password and the SQL as arguments, so a percent sign or
    // backslash in them is left alone. Both stand in single quotes, so neither may contain one.
    AnsiString cmd = "printf \"PRAGMA key='%s';\\n%s\\n\" '" + pw + "' '" + Cp936ToUtf8(sql) +
                     "' | sqlcipher -bail -noheader '" + File(file) + "'";
    FILE* p = popen(cmd.c_str(), "r");
    AnsiString out;
    char buf[256];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    if (p) pclose(p);
    return Utf8ToCp936(out);
  }
};

TEST_F(DbPoolTest, ASecondOpenOfTheSameFileTakesTheKeyedHandleBack) {
  // The counter runs on for the whole process, so tests compare differences. Expected here: one
  // for the first open of the auxiliary file, none for its repeats, one for the main file, and
  // none when the first file is used again.
  const int32_t before = KeyedDatabaseOpens();
  const long double width = PageWidth(auxPw);
  EXPECT_EQ(KeyedDatabaseOpens(), before + 1);
  EXPECT_EQ(PageWidth(auxPw), width);
  EXPECT_EQ(PageWidth(auxPw), width);
  // A connection component closed and opened again, and a second file beside the first.
  auto c = Connect();
  c->Close();
  c->Open();
  EXPECT_EQ(Query(c.get(), "select * from barcode")->FieldCount(), 2);
  EXPECT_EQ(KeyedDatabaseOpens(), before + 2);
  EXPECT_EQ(PageWidth(auxPw), width);
  EXPECT_EQ(KeyedDatabaseOpens(), before + 2);
}

TEST_F(DbPoolTest, AWrongPasswordFailsAlsoAfterARightOne) {
  PageWidth(auxPw);
  // The second round tries the wrong password again when the first has already closed the pooled
  // handle, so both situations are covered.
  for (int i = 0; i < 2; ++i) {
    try {
      PageWidth("WrongPasswd");
      ADD_FAILURE() << "the wrong password opened the file";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(AnsiString(e.what()).find("password is wrong"), AnsiString::npos) << e.what();
    }
  }
  // Taken after the failed attempts, so whatever they added to the counter doesn't matter.
  const int32_t before = KeyedDatabaseOpens();
  PageWidth(auxPw);
  EXPECT_EQ(KeyedDatabaseOpens(), before + 1);  // the wrong password closed the pooled handle
}

TEST_F(DbPoolTest, AFileReplacedRewrittenOrRemovedIsOpenedAnew) {
  PageWidth(auxPw);
  // Replaced: another file renamed over it, of the same size and modification time (as a copy
  // that keeps the times leaves it), so that only its identity tells it apart.
  fs::copy_file(File("flag.mdb"), File("new.mdb"));
  Sql("new.mdb", auxPw, "UPDATE PosSet SET 宽度 = 123;");
  struct stat old {};
  ASSERT_EQ(stat(File("flag.mdb").c_str(), &old), 0);
  // Access time first, then modification time: the order utimensat expects. The size check that
  // follows guards the premise, since a different size would give the replacement away.
  const struct timespec times[2] = {old.st_atim, old.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, File("new.mdb").c_str(), times, 0), 0);
  ASSERT_EQ(fs::file_size(File("new.mdb")), uintmax_t(old.st_size));
  fs::rename(File("new.mdb"), File("flag.mdb"));
  int32_t before = KeyedDatabaseOpens();
  EXPECT_EQ(PageWidth(auxPw), 123.0L);
  EXPECT_EQ(KeyedDatabaseOpens(), before + 1);
  // Rewritten in place by another program.
  Sql("flag.mdb", auxPw, "UPDATE PosSet SET 宽度 = 124;");
  before = KeyedDatabaseOpens();
  EXPECT_EQ(PageWidth(auxPw), 124.0L);
  EXPECT_EQ(KeyedDatabaseOpens(), before + 1);
  // Removed, then put back.
  fs::copy_file(File("flag.mdb"), File("kept.mdb"));
  fs::remove(File("flag.mdb"));
  // An open handle could still read a file that has been removed, so the pool has to look at the
  // path again before lending the handle.
  EXPECT_THROW(PageWidth(auxPw), EDatabaseError);
  fs::rename(File("kept.mdb"), File("flag.mdb"));
  before = KeyedDatabaseOpens();
  EXPECT_EQ(PageWidth(auxPw), 124.0L);
  EXPECT_EQ(KeyedDatabaseOpens(), before + 1);
}

TEST_F(DbPoolTest, AFailedStatementLeavesTheHandleOutOfThePool) {
  {
    // The inner block destroys the connection, which is the moment its handle would go back to the
    // pool. The failed query must keep it out, so the next Connect opens the file anew.
    auto c = Connect();
    EXPECT_THROW(Query(c.get(), "select * from nosuch"), EDatabaseError);
  }
  int32_t before = KeyedDatabaseOpens();
  Connect();
  EXPECT_EQ(KeyedDatabaseOpens(), before + 1);

  // A post that the file refuses; the next post on that connection goes through.
  Sql("data.mdb", mainPw,
      "CREATE TRIGGER refuse BEFORE INSERT ON barcode WHEN NEW.编号 = 'bad' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  {
    auto c = Connect();
    auto q = Query(c.get(), "select * from barcode");
    EXPECT_THROW(WriteRow(q.get(), "bad", "x"), EDatabaseError);
    // The refused insert leaves the query in insert mode, so this call just sets new values and
    // posts. The later success doesn't make the handle fit for the pool: the count after the block
    // must still rise by one.
    WriteRow(q.get(), "good", "y");
  }
  before = KeyedDatabaseOpens();
  Connect();
  EXPECT_EQ(KeyedDatabaseOpens(), before + 1);
}

TEST_F(DbPoolTest, APostedRowIsOnDiskWhenThePostReturns) {
  auto c = Connect();
  auto q = Query(c.get(), "select * from barcode");
  WriteRow(q.get(), "6901234", "可口可乐");
  // Read by another process while c and q are still open, so the row must be committed and the
  // file not locked by the time Post returns.
  EXPECT_EQ(SqlOutput("data.mdb", mainPw, "SELECT 编号, 售价 FROM barcode;"), "6901234|可口可乐\n");
  // The query goes before the connection it uses.
  q.reset();
  c.reset();  // the handle goes to the pool
  auto c2 = Connect();
  auto q2 = Query(c2.get(), "select * from barcode");
  WriteRow(q2.get(), "6901235", "雪碧");
  EXPECT_EQ(SqlOutput("data.mdb", mainPw, "SELECT 编号, 售价 FROM barcode;"), "6901235|雪碧\n");
}

struct ConnectionStringCase {
  const char* text;
  const char* file;      // null: an error is expected
  const char* password;  // or the part the error message must hold
};

// Keywords match in any case and blanks around them are dropped. Inside a quoted value only the
// enclosing quote is doubled: 'it''s' gives it's and {x}}y} gives x}y, but "a;b''c" keeps both
// single quotes.
TEST(ConnectionString, FormsAndKeywords) {
  const ConnectionStringCase cases[] = {
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/data.mdb;Persist Security Info=False;"
       "Jet OLEDB:Database Password='123456'",
       "/p/data.mdb", "123456"},
      {"provider = MICROSOFT.JET.OLEDB.4.0 ; DATA SOURCE = /p q/data.mdb ;"
       "JET OLEDB:DATABASE PASSWORD=\"a;b''c\"",
       "/p q/data.mdb", "a;b''c"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d.mdb;Jet OLEDB:Database Password='it''s'",
       "/d.mdb", "it's"},
      {"driver={Microsoft Access Driver (*.mdb)};password=Ab3Cd4Ef5Gh;DBQ=/p/flag.mdb",
       "/p/flag.mdb", "Ab3Cd4Ef5Gh"},
      {"DRIVER={microsoft access driver (*.mdb)};PWD={x}}y};dbq=//flag.mdb", "//flag.mdb", "x}y"},
      // 5
      {"Provider=MSDASQL;Driver={Microsoft Access Driver (*.mdb)};DBQ=/f.mdb", "/f.mdb", ""},
      {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/d.mdb", nullptr,
       "Unknown provider 'Microsoft.ACE.OLEDB.12.0'"},
      {"driver={SQLite3 ODBC Driver};DBQ=/d.mdb", nullptr, "Unknown driver 'SQLite3 ODBC Driver'"},
      {"Data Source=/d.mdb", nullptr, "neither a provider nor a driver"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password='x'", nullptr,
       "no database file"},
      // 10
      {"", nullptr, "empty"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d;Jet OLEDB:Database Password='secret",
       nullptr, "no closing '"},
      {"driver={Microsoft Access Driver (*.mdb)};password=sec;ret;DBQ=/f.mdb", nullptr,
       "not well formed"},
      // What follows a password left unquoted may be a piece of it: not named.
      {"driver={Microsoft Access Driver (*.mdb)};password=sec;driver=ret;DBQ=/f.mdb", nullptr,
       "Unknown driver"},
      {"driver={Microsoft Access Driver (*.mdb)};password=sec;ret='x;DBQ=/f.mdb", nullptr,
       "a value has no closing '"},
      {"Provider=MSDASQL;PWD=sec;Provider=ret;DBQ=/f.mdb", nullptr, "Unknown provider"},
      // 15: quoted, the password is one value, and what follows is named again.
      {"driver={Microsoft Access Driver (*.mdb)};password={sec;}}};driver=SQL;DBQ=/f.mdb", nullptr,
       "Unknown driver 'SQL'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.file) {
      TConnectionParams p = ParseConnectionString(c.text);
      EXPECT_EQ(p.FileName, c.file);
      EXPECT_EQ(p.Password, c.password);
    } else {
      try {
        ParseConnectionString(c.text);
        ADD_FAILURE() << "no error";
      } catch (const EDatabaseError& e) {
        AnsiString m = e.what();
        EXPECT_NE(m.find(c.password), AnsiString::npos) << m;
        EXPECT_EQ(m.find("secret"), AnsiString::npos) << m;
        // The failing strings use secret, or sec and ret, as password pieces, and no message may
        // repeat them. New error wording must therefore avoid the letters "ret" too.
        EXPECT_EQ(m.find("ret"), AnsiString::npos) << m;
      }
    }
  }
}

// The settings file is read as UTF-8 when it is well-formed UTF-8, else as code page 936.
TEST(SettingsFile, IsReadAsUtf8OrAsCodePage936) {
  char tmpl[] = "/tmp/barlabel-ini-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string file = std::string(tmpl) + "/BarLabel.ini";
  const AnsiString about = "Lumaro软件 专注收银软件";  // code page 936
  struct Case {
    const char* name;
    std::string start, bytes;
    AnsiString value;
  } cases[] = {
      {"UTF-8", "", Cp936ToUtf8(about), about},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF", Cp936ToUtf8(about), about},
      {"code page 936", "", about, about},
      // C1 AA CD A8: well-formed UTF-8 but for the over-long form of its first pair.
      {"code page 936 that nearly reads as UTF-8", "", "联通", "联通"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner block closes the stream, so the text is on disk before TIniFile reads it.
      // Opening it again empties the file left by the previous case.
      std::ofstream out(file, std::ios::binary);
      // Mixes both line endings and puts blanks around the equals sign and after the value. The
      // value must come back without them, and the non-ASCII comment line must not disturb the
      // section after it.
      out << c.start << "; " << c.bytes << "\n[Vendor]\r\nAboutText = " << c.bytes
          << " \r\nWebSite=x\n";
    }
    TIniFile ini(file);
    EXPECT_TRUE(ini.Readable());
    EXPECT_EQ(ini.ReadString("vendor", "ABOUTTEXT", ""), c.value);
    EXPECT_EQ(ini.ReadString("Vendor", "WebSite", ""), "x");
  }
  EXPECT_FALSE(TIniFile(std::string(tmpl) + "/none.ini").Readable());
  fs::remove_all(tmpl);
}

TEST(FloatText, ConversionsIgnoreTheLocale) {
  long double v = 0;
  EXPECT_TRUE(TryTextToFloat(" 210 ", v));
  EXPECT_EQ(v, 210.0L);
  EXPECT_TRUE(TryTextToFloat("-2.5e1", v));
  EXPECT_EQ(v, -25.0L);
  // Each text must be refused as a whole, even where it starts with a valid number: 21O ends in a
  // letter, 1,5 has a decimal comma, and 1 2 has a blank inside.
  for (const char* bad : {"", "abc", "21O", "1,5", "inf", "nan", "+-1", "1 2"})
    EXPECT_FALSE(TryTextToFloat(bad, v)) << bad;
  EXPECT_EQ(FloatToText(210), "210");
  EXPECT_EQ(FloatToText(0.1L), "0.1");
  // Very large and very small values switch to an exponent with a capital E and no plus sign.
  EXPECT_EQ(FloatToText(1e20L), "1E20");
  EXPECT_EQ(FloatToText(1.5e-7L), "1.5E-7");
}

}  // namespace
