// UnitPrintBarCodeSet: the label-sheet settings window.
//
// The operator chooses where printing starts on the 13 x 5 label sheet (FlatEdit5, position 1 to
// 65 in reading order) and how many labels are printed (FlatEdit6). Each change of either turns
// it into a cell of the sheet in the hidden range fields (FlatEdit1 to FlatEdit4: start row,
// start column, end row, end column), which are all that a preview request hands over to the
// label sheet report. The window keeps nothing but the texts of its six fields, and frees itself
// whenever it closes, so each new window starts from the stored defaults: the whole sheet.
//
// Keys: F2 anywhere asks for the preview, ESC closes the window, Enter moves from the start field
// to the count field and asks for the preview in the count field.
#pragma once

#include "platform/controls/FlatCtrls.h"
#include "platform/controls/XPCtrls.h"
#include "platform/vcl/Forms.h"

class TFormPrintBarCodeSet : public TForm {
  DECLARE_CLASS_INFO
public:
  // Reads the stored layout.
  explicit TFormPrintBarCodeSet(TComponent* AOwner);

  // The components of the stored layout that the handlers use.
  TFlatPanel* FlatPanel1 = nullptr;
  TFlatPanel* FlatPanel2 = nullptr;
  TFlatEdit* FlatEdit5 = nullptr;  // start position
  TFlatEdit* FlatEdit6 = nullptr;  // count of labels
  TFlatEdit* FlatEdit1 = nullptr;  // start row
  TFlatEdit* FlatEdit2 = nullptr;  // start column
  TFlatEdit* FlatEdit3 = nullptr;  // end row
  TFlatEdit* FlatEdit4 = nullptr;  // end column
  TXP_Button* XP_Button1 = nullptr;  // close
  TXP_Button* XP_Button2 = nullptr;  // preview

  void FormShow(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FlatEdit5KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FlatEdit6KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FlatEdit1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FlatEdit2KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FlatEdit3KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FlatEdit4KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FlatEdit5Change(TObject* Sender);
  void FlatEdit6Change(TObject* Sender);
  // The preview request: checks the range fields, hands them to the report form, runs its build
  // and closes this window. While the build runs (its preview is open) a further request and
  // every request to close the window are ignored.
  void XP_Button2Click(TObject* Sender);
  void XP_Button1Click(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);

  // True while a preview request runs the report's build.
  bool Previewing() const { return FPreviewing; }

private:
  bool FPreviewing = false;
};

// The settings window while it exists.
extern TFormPrintBarCodeSet* FormPrintBarCodeSet;

// A field's text as a whole number: blanks at both ends removed, an optional sign and one or
// more decimal digits, within the signed 32-bit range.
bool ReadWholeNumber(const AnsiString& text, int32_t& value);
