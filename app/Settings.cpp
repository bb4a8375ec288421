// The program folder, the settings file and the two connection strings; see Settings.h.
#include "app/Settings.h"

#include "platform/db/ADODB.h"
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

static AnsiString PasswordSetting(const AnsiString& programFolder, const char* key) {
  const AnsiString name = SettingsFileName(programFolder);
  TIniFile ini(name);
  if (!ini.Readable()) throw ESettingsError("The settings file '" + name + "' cannot be read");
  if (!ini.ValueExists("Database", key))
    throw ESettingsError("The settings file '" + name + "' has no setting " + key +
                         " in its section [Database]");
  return ini.ReadString("Database", key, "");
}

AnsiString MainPasswordSetting(const AnsiString& programFolder) {
  return PasswordSetting(programFolder, "MainPassword");
}

AnsiString AuxPasswordSetting(const AnsiString& programFolder) {
  return PasswordSetting(programFolder, "AuxPassword");
}

// The file's path and the auxiliary password are quoted where they would not read back as they
// stand; the main password is always enclosed in apostrophes, one inside doubled.
AnsiString MainConnectionString(const AnsiString& programFolder, const AnsiString& password) {
  return AnsiString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
         ConnectionValue(programFolder + PathDelim + "data.mdb", '"') +
         ";Persist Security Info=False;Jet OLEDB:Database Password=" +
         QuoteConnectionValue(password, '\'');
}

AnsiString AuxConnectionString(const AnsiString& programFolder, const AnsiString& password) {
  return AnsiString("driver={Microsoft Access Driver (*.mdb)};password=") +
         ConnectionValue(password, '{') + ";DBQ=" +
         ConnectionValue(programFolder + PathDelim + "flag.mdb", '{');
}
