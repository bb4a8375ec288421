// The program folder, the settings file and the two connection strings; see Settings.h.
#include "app/Settings.h"

#include "platform/db/IniFiles.h"
#include "platform/vcl/Forms.h"

AnsiString ProgramFolder(const AnsiString& exeName) { return ExtractFileDir(exeName); }

static AnsiString& RunningFolderOverride() {
  static AnsiString folder;
  return folder;
}

AnsiString RunningProgramFolder() {
  const AnsiString& folder = RunningFolderOverride();
  return folder.empty() ? ProgramFolder(Application->ExeName()) : folder;
}

void SetRunningProgramFolder(const AnsiString& folder) { RunningFolderOverride() = folder; }

AnsiString SettingsFileName(const AnsiString& programFolder) {
  return programFolder + PathDelim + "BarLabel.ini";
}

TProgramSettings ReadProgramSettings(const AnsiString& programFolder) {
  TIniFile ini(SettingsFileName(programFolder));
  TProgramSettings s;
  s.MainPassword = ini.ReadString("Database", "MainPassword", "");
  s.AuxPassword = ini.ReadString("Database", "AuxPassword", "");
  s.WebSite = ini.ReadString("Vendor", "WebSite", "");
  // The contact page is a page of the web site; a ContactPage key of older files is not read.
  if (!s.WebSite.empty()) {
    AnsiString site = s.WebSite;
    while (!site.empty() && site.back() == '/') site.pop_back();
    s.ContactPage = site + "/contact.asp";
  }
  s.CaptionAddress = ini.ReadString("Vendor", "CaptionAddress", "");
  s.AboutText = ini.ReadString("Vendor", "AboutText", "");
  s.AboutAddress = ini.ReadString("Vendor", "AboutAddress", "");
  return s;
}

AnsiString MainConnectionString(const AnsiString& programFolder, const AnsiString& password) {
  return AnsiString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + programFolder + PathDelim +
         "data.mdb" + ";Persist Security Info=False;Jet OLEDB:Database Password=" + "'" +
         password + "'";
}

AnsiString AuxConnectionString(const AnsiString& programFolder, const AnsiString& password) {
  return AnsiString("driver={Microsoft Access Driver (*.mdb)};password=") + password + ";DBQ=" +
         programFolder + PathDelim + "flag.mdb";
}
