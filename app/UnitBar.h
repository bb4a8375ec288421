// UnitBar: the main window, where the operator types the product code and the text line of the
// labels and asks for them to be printed.
//
// TFormBar owns the one connection to the main database and connects it while it is created.
// A print request (the print button, F2, Enter in the name field) writes both texts into the
// working row of table barcode and shows the label-sheet settings window; F3 opens the About
// window; ESC and the Exit button offer the vendor's web site and close the window, which ends
// the program.
#pragma once

#include "platform/controls/FlatCtrls.h"
#include "platform/controls/XPCtrls.h"
#include "platform/db/ADODB.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TFormBar : public TForm {
  DECLARE_CLASS_INFO
public:
  // Reads the stored layout; its OnCreate connects the main database.
  explicit TFormBar(TComponent* AOwner);

  TToolBar* ToolBar1 = nullptr;
  TXP_Button* XP_Button1 = nullptr;
  TXP_Button* XP_Button3 = nullptr;
  TFlatGroupBox* FlatGroupBox1 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label1 = nullptr;
  TFlatEdit* FlatEdit1 = nullptr;
  TFlatEdit* FlatEdit2 = nullptr;
  TXP_Button* XP_Button4 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TADOConnection* ADOConnection1 = nullptr;
  TADOQuery* ADOQuery1 = nullptr;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FlatEdit1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FlatEdit2KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void XP_Button4Click(TObject* Sender);
  void XP_Button3Click(TObject* Sender);
  void XP_Button1Click(TObject* Sender);
  void FlatGroupBox1Click(TObject* Sender);

private:
  // Opens the vendor's web site in the default browser; the result is ignored.
  void OpenWebSite();
  AnsiString FSettingsFault;  // set when a password setting kept the main database unconnected
};

extern TFormBar* FormBar;
