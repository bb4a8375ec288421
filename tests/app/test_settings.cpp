// The program folder, the settings file the build writes, and the two connection strings.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sqlite3.h>

#include <tuple>

#include "app/Settings.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/Charset.h"

namespace fs = std::filesystem;

namespace {

TEST(ProgramFolder, IsTheExecutablesFolder) {
  EXPECT_EQ(ProgramFolder("/opt/barlabel/bin/BarLabel"), "/opt/barlabel/bin");
  EXPECT_EQ(ProgramFolder("/BarLabel"), "/");  // the root keeps its separator
}

void ExpectSettingsOpenTheFiles(const AnsiString& folder, const TProgramSettings& s);

TEST(ConnectionStrings, AreComposedInTheirFixedForm) {
  EXPECT_EQ(MainConnectionString("/opt/bl", "123456"),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/bl/data.mdb;"
            "Persist Security Info=False;Jet OLEDB:Database Password='123456'");
  EXPECT_EQ(AuxConnectionString("/opt/bl", "Ab3Cd4Ef5Gh"),
            "driver={Microsoft Access Driver (*.mdb)};password=Ab3Cd4Ef5Gh;DBQ=/opt/bl/flag.mdb");
  // In the root folder the path holds two separators before the file name.
  EXPECT_EQ(ParseConnectionString(MainConnectionString("/", "1")).FileName, "//data.mdb");
  EXPECT_EQ(ParseConnectionString(AuxConnectionString("/", "1")).FileName, "//flag.mdb");
}

// Any password and any folder name reach the data-access layer as they are: the files keyed with
// each password, in a folder of each name, open through the composed strings; a wrong password
// is refused with a message that carries no piece of it.
TEST(ConnectionStrings, CarryAnyPasswordAndFolderName) {
  struct Case {
    const char* main;
    const char* aux;
    const char* folder;
  } cases[] = {
      {"it's", "x;driver=evil", "a;b"},
      {"{ab}", "{ab}", "{c}"},
      {" ab ", " ab ", " d e "},
      {"a\"b=c;", "\"a=b\"c'", "q\"u'o=te;x"},
      {"''", "'}", "}{"},
      {"密码;}'", "密码 }{", "中文;文件夹 {x}"},
      {"='", "password=1;", "DBQ=x;"},
  };
  char tmpl[] = "/tmp/barlabel-strings-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path top = tmpl;
  const fs::path program = BARLABEL_PROGRAM_DIR;
  const TProgramSettings delivered = ReadProgramSettings(program.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(AnsiString("[") + c.main + "] [" + c.aux + "] [" + c.folder + "]");
    const AnsiString folder = AnsiString(tmpl) + "/" + c.folder;  // code page 936
    const fs::path dir = Cp936ToUtf8(folder);
    ASSERT_TRUE(fs::create_directory(dir));
    // Copies of the delivered files, keyed anew.
    for (auto [name, from, to] : {std::tuple{"data.mdb", delivered.MainPassword, AnsiString(c.main)},
                                   std::tuple{"flag.mdb", delivered.AuxPassword, AnsiString(c.aux)}}) {
      fs::copy_file(program / name, dir / name);
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((dir / name).c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_key(db, from.data(), int(from.size())), SQLITE_OK);
      ASSERT_EQ(sqlite3_rekey(db, to.data(), int(to.size())), SQLITE_OK);
      sqlite3_close(db);
    }
    const TConnectionParams main = ParseConnectionString(MainConnectionString(folder, c.main));
    EXPECT_EQ(main.FileName, folder + "/data.mdb");
    EXPECT_EQ(main.Password, c.main);
    const TConnectionParams aux = ParseConnectionString(AuxConnectionString(folder, c.aux));
    EXPECT_EQ(aux.FileName, folder + "/flag.mdb");
    EXPECT_EQ(aux.Password, c.aux);
    TProgramSettings s;
    s.MainPassword = c.main;
    s.AuxPassword = c.aux;
    ExpectSettingsOpenTheFiles(folder, s);

    // Wrong passwords: refused, and no piece of the password is in the message.
    for (const AnsiString& wrong : {AnsiString(c.main) + "x;driver=evil", AnsiString(c.aux) + ";evil"}) {
      for (const AnsiString& cs : {MainConnectionString(folder, wrong), AuxConnectionString(folder, wrong)}) {
        TADOConnection conn;
        conn.SetConnectionString(cs);
        try {
          conn.SetConnected(true);
          ADD_FAILURE() << "a wrong password opened the file";
        } catch (const EDatabaseError& e) {
          EXPECT_EQ(e.Message.find("evil"), AnsiString::npos) << e.Message;
          EXPECT_NE(e.Message.find("the password is wrong"), AnsiString::npos) << e.Message;
        }
      }
    }
  }
  fs::remove_all(top);
}

// Opens both files of a program folder with the passwords of its settings file.
void ExpectSettingsOpenTheFiles(const AnsiString& folder, const TProgramSettings& s) {
  TADOConnection main;
  main.SetLoginPrompt(false);
  main.SetConnectionString(MainConnectionString(folder, s.MainPassword));
  main.SetConnected(true);
  TADOQuery q;
  q.SetConnection(&main);
  q.SQL()->Add("select * from barcode");
  q.Open();
  EXPECT_NE(q.FindField("编号"), nullptr);
  EXPECT_NE(q.FindField("售价"), nullptr);

  TADOTable t;
  t.SetConnectionString(AuxConnectionString(folder, s.AuxPassword));
  t.SetTableName("PosSet");
  t.Open();
  EXPECT_EQ(t.FieldByName("宽度")->AsFloat(), 210.0L);
  EXPECT_EQ(t.FieldByName("长度")->AsFloat(), 297.0L);
}

// Six digits; eleven letters and digits with at least one of each.
void ExpectPasswordForms(const TProgramSettings& s) {
  EXPECT_EQ(s.MainPassword.size(), 6u);
  EXPECT_EQ(s.MainPassword.find_first_not_of("0123456789"), AnsiString::npos);
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  EXPECT_EQ(s.AuxPassword.size(), 11u);
  EXPECT_EQ(s.AuxPassword.find_first_not_of(AnsiString(letters) + "0123456789"), AnsiString::npos);
  EXPECT_NE(s.AuxPassword.find_first_of(letters), AnsiString::npos);
  EXPECT_NE(s.AuxPassword.find_first_of("0123456789"), AnsiString::npos);
}

class SettingsFolder : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/barlabel-settings-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(SettingsFolder, TheBuildsSettingsOpenTheDeliveredFiles) {
  const fs::path program = BARLABEL_PROGRAM_DIR;
  // The settings and both database files are readable by their owner only.
  for (const char* name : {"BarLabel.ini", "data.mdb", "flag.mdb"}) {
    struct stat st;
    ASSERT_EQ(stat((program / name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }

  // Opened on copies: tests never touch the program folder's own files.
  for (const char* name : {"BarLabel.ini", "data.mdb", "flag.mdb"})
    fs::copy_file(program / name, dir / name);
  TProgramSettings s = ReadProgramSettings(dir.string());
  ExpectPasswordForms(s);
  for (const AnsiString* v : {&s.WebSite, &s.ContactPage, &s.CaptionAddress, &s.AboutText,
                              &s.AboutAddress})
    EXPECT_FALSE(v->empty());
  EXPECT_EQ(s.ContactPage.substr(s.ContactPage.size() - 12), "/contact.asp");
  ExpectSettingsOpenTheFiles(dir.string(), s);
}

// The contact page is the web site's /contact.asp; a ContactPage key of an older file is
// harmless and not read, and the delivered template has none.
TEST_F(SettingsFolder, TheContactPageIsAPageOfTheWebSite) {
  const struct {
    const char* site;
    const char* contact;
  } cases[] = {
      {"http://vendor.test", "http://vendor.test/contact.asp"},
      {"http://vendor.test/", "http://vendor.test/contact.asp"},
      {"", ""},
  };
  for (const auto& c : cases) {
    {
      std::ofstream ini(dir / "BarLabel.ini");
      ini << "[Vendor]\nWebSite=" << c.site << "\nContactPage=http://elsewhere.test/old.asp\n";
    }
    EXPECT_EQ(ReadProgramSettings(dir.string()).ContactPage, c.contact) << "'" << c.site << "'";
  }
  std::ifstream delivered(AnsiString(BARLABEL_SOURCE_DIR) + "/resources/BarLabel.ini");
  const std::string text((std::istreambuf_iterator<char>(delivered)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("ContactPage"), std::string::npos);
}

// The build keeps passwords of the right form across a rebuild and replaces the others.
TEST_F(SettingsFolder, MakingTheFilesAgainKeepsOnlyWellFormedPasswords) {
  const AnsiString tool = AnsiString("'") + BARLABEL_MAKE_DATABASES + "' '" + BARLABEL_SOURCE_DIR +
                          "/resources' '" + dir.string() + "'";
  struct Case {
    const char* main;
    const char* aux;
    bool keepMain, keepAux;
  } cases[] = {
      {"654321", "Ab3Cd4Ef5Gh", true, true},
      {"65432", "abcdefghijk", false, false},    // five digits; letters only
      {"65432a", "12345678901", false, false},   // a letter; digits only
      {"1234567", "Ab3Cd4Ef5G-", false, false},  // seven digits; not a letter or digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AnsiString(c.main) + " " + c.aux);
    {
      std::ofstream ini(dir / "BarLabel.ini");
      ini << "[Database]\nMainPassword=" << c.main << "\nAuxPassword=" << c.aux << "\n";
    }
    ASSERT_EQ(std::system(tool.c_str()), 0);
    TProgramSettings s = ReadProgramSettings(dir.string());
    ExpectPasswordForms(s);
    EXPECT_EQ(s.MainPassword == c.main, c.keepMain);
    EXPECT_EQ(s.AuxPassword == c.aux, c.keepAux);
    EXPECT_FALSE(s.WebSite.empty());  // the rest comes from the template
    ExpectSettingsOpenTheFiles(dir.string(), s);
  }
}

}  // namespace
