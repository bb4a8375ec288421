// UnitAbout: the About window, with the product title read from the auxiliary database, the
// vendor's line of text and web address, and a button that opens the vendor's contact page.
//
// The main window makes it on first use and shows it without modality; it frees itself when it
// closes, and FormAbout is empty again. Its box of vendor details is filled from the same row of
// table xiaoshouauthor but is never shown.
#pragma once

#include "platform/controls/XPCtrls.h"
#include "platform/db/ADODB.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TFormAbout : public TForm {
  DECLARE_CLASS_INFO
public:
  // Reads the stored layout and puts the vendor's line of text and web address under the title.
  explicit TFormAbout(TComponent* AOwner);

  TXP_GroupBox* XP_GroupBox2 = nullptr;
  TLabel* Label18 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label16 = nullptr;
  TXP_GroupBox* XP_GroupBox1 = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label13 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label8 = nullptr;
  TXP_Button* XP_Button2 = nullptr;
  TXP_Button* XP_Button1 = nullptr;
  TADOTable* ADOTable3 = nullptr;

  void FormShow(TObject* Sender);
  void XP_Button2Click(TObject* Sender);
  void XP_Button1Click(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void Label6Click(TObject* Sender);
  void Label6MouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void Label6MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                     int32_t Y);

private:
  // Opens an address in the default browser; the result is ignored.
  void OpenAddress(const AnsiString& address);
};

extern TFormAbout* FormAbout;
