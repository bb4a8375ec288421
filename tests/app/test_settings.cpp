// The program folder, the settings file the build writes, and the two connection strings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/Settings.h"
#include "platform/db/ADODB.h"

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

TEST(Settings, TheBuildsSettingsOpenTheDeliveredFiles) {
  const AnsiString folder = BARLABEL_PROGRAM_DIR;
  struct stat st;
  ASSERT_EQ(stat(SettingsFileName(folder).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // readable by its owner only

  TProgramSettings s = ReadProgramSettings(folder);
  ASSERT_EQ(s.MainPassword.size(), 6u);
  EXPECT_EQ(s.MainPassword.find_first_not_of("0123456789"), AnsiString::npos);
  ASSERT_EQ(s.AuxPassword.size(), 11u);
  for (const AnsiString* v : {&s.WebSite, &s.ContactPage, &s.CaptionAddress, &s.AboutText,
                              &s.AboutAddress})
    EXPECT_FALSE(v->empty());
  EXPECT_EQ(s.ContactPage.substr(s.ContactPage.size() - 12), "/contact.asp");

  // Only reading: the delivered files in the program folder are not written by tests.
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

}  // namespace
