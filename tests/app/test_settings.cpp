// The program folder, the settings file the build writes, and the two connection strings.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Settings.h"
#include "platform/db/ADODB.h"

namespace fs = std::filesystem;

namespace {

TEST(ProgramFolder, IsTheExecutablesFolder) {
  EXPECT_EQ(ProgramFolder("/opt/barlabel/bin/BarLabel"), "/opt/barlabel/bin");
  EXPECT_EQ(ProgramFolder("/BarLabel"), "/");  // the root keeps its separator
}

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
  struct stat st;
  ASSERT_EQ(stat(SettingsFileName(program.string()).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // readable by its owner only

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
