// Settings: where the program's database files lie, how they are opened, and the settings the
// program reads from its settings file.
//
// Offers: ProgramFolder, the settings file BarLabel.ini of the program folder (TProgramSettings:
// the two database passwords and the vendor's web addresses and line of text), and the
// connection strings of the main database data.mdb and the auxiliary database flag.mdb.
// The build writes BarLabel.ini, readable only by its owner; nothing here writes it, and no
// password is ever shown or logged.
#pragma once

#include "platform/rtl/SysUtils.h"

// The folder of the program's executable: everything before its last separator, without it,
// except that the root folder keeps it. No other folder is looked at.
AnsiString ProgramFolder(const AnsiString& exeName);

struct TProgramSettings {
  AnsiString MainPassword;    // of data.mdb
  AnsiString AuxPassword;     // of flag.mdb
  AnsiString WebSite;         // opened by the exit question and the entry panel
  AnsiString ContactPage;     // the web site's page /contact.asp, opened by the About window's
                              // site button; empty without a web site
  AnsiString CaptionAddress;  // shown at the end of the main window's caption
  AnsiString AboutText;       // the About window's line of vendor text
  AnsiString AboutAddress;    // the web address under it
};

// The program folder of the running program: the folder of its executable
// (ProgramFolder(Application->ExeName())), unless SetRunningProgramFolder gave another. Tests give
// a temporary folder that holds copies of the delivered files; an empty text restores the
// executable's folder.
AnsiString RunningProgramFolder();
void SetRunningProgramFolder(const AnsiString& folder);

AnsiString SettingsFileName(const AnsiString& programFolder);
// Reads the settings file of the program folder; a setting that it lacks is empty.
TProgramSettings ReadProgramSettings(const AnsiString& programFolder);

// A settings file that cannot be read, or that lacks a setting the program cannot go without.
class ESettingsError : public Exception {
public:
  using Exception::Exception;
};
// The password of data.mdb or flag.mdb. Raises ESettingsError, naming the settings file and the
// setting, when the file cannot be read or does not hold the setting.
AnsiString MainPasswordSetting(const AnsiString& programFolder);
AnsiString AuxPasswordSetting(const AnsiString& programFolder);

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<folder>/data.mdb;Persist Security Info=False;
// Jet OLEDB:Database Password='<password>'"
// "driver={Microsoft Access Driver (*.mdb)};password=<password>;DBQ=<folder>/flag.mdb"
// The path and the auxiliary password stand bare while they read back as they are, else are
// quoted ("..." and {...}); in the main password an apostrophe is doubled. Any password and any
// folder name thus reach the data-access layer unchanged.
AnsiString MainConnectionString(const AnsiString& programFolder, const AnsiString& password);
AnsiString AuxConnectionString(const AnsiString& programFolder, const AnsiString& password);
