// A program folder of the test's own: fresh copies of the delivered database files and settings
// in a temporary folder, which the windows take as their program folder; message boxes and the
// shell's open of an address are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <vector>

#include "app/Settings.h"
#include "tests/app/BarcodeRows.h"
#include "platform/db/ADODB.h"
#include "platform/shell/ShellAPI.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

class ProgramFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/barlabel-app-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    const std::filesystem::path program = BARLABEL_PROGRAM_DIR;
    for (const char* name : {"BarLabel.ini", "data.mdb", "flag.mdb"})
      std::filesystem::copy_file(program / name, Dir / name);
    SetRunningProgramFolder(Dir.string());
    Settings = ReadProgramSettings(Dir.string());
    Application->Initialize();
    DialogSeams.Show = [this](const TMessageRequest& r) {
      Boxes.push_back(r);
      if (OnBox) OnBox(r);
      return Answer;
    };
    ShellSeams.OpenUrl = [this](const AnsiString& address) {
      Opened.push_back(address);
      return true;
    };
  }

  void TearDown() override {
    // The application's windows go, as at the end of the program.
    while (Application->ComponentCount() > 0) {
      TComponent* c = Application->Components(Application->ComponentCount() - 1);
      if (auto* form = dynamic_cast<TCustomForm*>(c)) form->Free();
      else delete c;
    }
    QCoreApplication::processEvents();
    DialogSeams.Show = nullptr;
    ShellSeams.OpenUrl = nullptr;
    SetRunningProgramFolder("");
    std::filesystem::remove_all(Dir);
  }

  // The rows of table barcode of the copy, each as code and text line.
  std::vector<std::pair<AnsiString, AnsiString>> BarcodeRows() const {
    return BarcodeRowsIn(Dir.string(), Settings.MainPassword);
  }

  // Writes one field of the first row of a table of the auxiliary database copy.
  void SetAuxField(const AnsiString& table, const AnsiString& field, const AnsiString& value) {
    TADOTable t;
    t.SetConnectionString(AuxConnectionString(Dir.string(), Settings.AuxPassword));
    t.SetTableName(table);
    t.Open();
    t.Edit();
    t.FieldByName(field)->SetAsString(value);
    t.Post();
  }

  // A window shown and active, so that the focus and the keys go where a person's would.
  // The form's own window has the focus (Qt counts a window active too while a window that
  // belongs to it has the focus, so that is not enough for a window of the main window).
  static void WaitActive(TCustomForm* form) {
    EXPECT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form->Widget(); }));
  }
  static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  // Lets the windows that released themselves go.
  static void HandleQueuedEvents() { QCoreApplication::processEvents(); }

  std::filesystem::path Dir;
  TProgramSettings Settings;
  std::vector<TMessageRequest> Boxes;
  std::function<void(const TMessageRequest&)> OnBox;
  int Answer = mrOk;
  std::vector<AnsiString> Opened;
};
