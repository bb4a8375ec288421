// The label-sheet settings window (see UnitPrintBarCodeSet.h).
#include "app/UnitPrintBarCodeSet.h"

#include <cstdint>

#include "app/Resources.h"
#include "app/UnitPrintBarCode.h"
#include "platform/vcl/Dialogs.h"

TFormPrintBarCodeSet* FormPrintBarCodeSet = nullptr;

namespace {

// The label query of the sheet: the code, then the text line.
const char* const kLabelQuery = "select 编号,售价  from barcode  ";

// After a message about a visible field: the focus goes there with all its text selected.
void FocusAndSelect(TFlatEdit* field) {
  field->SetFocus();
  field->SelectAll();
}

// A position 1 to 65 of the sheet (or, unchecked, any number) as its cell; div and mod truncate
// toward zero.
AnsiString RowOf(int64_t position) { return IntToStr((position - 1) / 5 + 1); }
AnsiString ColumnOf(int64_t position) {
  return position % 5 == 0 ? AnsiString("5") : IntToStr(position % 5);
}

}  // namespace

bool ReadWholeNumber(const AnsiString& text, int32_t& value) {
  const AnsiString t = Trim(text);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i == t.size()) return false;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    if (v > int64_t(INT32_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

const TClassInfo& TFormPrintBarCodeSet::StaticClassInfo() {
  using C = TFormPrintBarCodeSet;
  static const TClassInfo info =
      TClassBuilder<C>("TFormPrintBarCodeSet", &TForm::StaticClassInfo())
          .ComponentField("FlatPanel1", &C::FlatPanel1)
          .ComponentField("FlatPanel2", &C::FlatPanel2)
          .ComponentField("FlatEdit5", &C::FlatEdit5)
          .ComponentField("FlatEdit6", &C::FlatEdit6)
          .ComponentField("FlatEdit1", &C::FlatEdit1)
          .ComponentField("FlatEdit2", &C::FlatEdit2)
          .ComponentField("FlatEdit3", &C::FlatEdit3)
          .ComponentField("FlatEdit4", &C::FlatEdit4)
          .ComponentField("XP_Button1", &C::XP_Button1)
          .ComponentField("XP_Button2", &C::XP_Button2)
          .Method("FormShow", &C::FormShow)
          .Method("FormKeyDown", &C::FormKeyDown)
          .Method("FlatEdit5KeyDown", &C::FlatEdit5KeyDown)
          .Method("FlatEdit6KeyDown", &C::FlatEdit6KeyDown)
          .Method("FlatEdit1KeyDown", &C::FlatEdit1KeyDown)
          .Method("FlatEdit2KeyDown", &C::FlatEdit2KeyDown)
          .Method("FlatEdit3KeyDown", &C::FlatEdit3KeyDown)
          .Method("FlatEdit4KeyDown", &C::FlatEdit4KeyDown)
          .Method("FlatEdit5Change", &C::FlatEdit5Change)
          .Method("FlatEdit6Change", &C::FlatEdit6Change)
          .Method("XP_Button2Click", &C::XP_Button2Click)
          .Method("XP_Button1Click", &C::XP_Button1Click)
          .Method("FormClose", &C::FormClose)
          .Method("FormDestroy", &C::FormDestroy);
  return info;
}

TFormPrintBarCodeSet::TFormPrintBarCodeSet(TComponent* AOwner) : TForm(AOwner) {
  ReadLayout(FormLayout("UnitPrintBarCodeSet"));
}

void TFormPrintBarCodeSet::FormShow(TObject*) { FlatEdit5->SetFocus(); }

// The form sees every key first; the key goes on to the focused field unchanged.
void TFormPrintBarCodeSet::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE) Close();
  if (Key == VK_F2) XP_Button2Click(this);
}

void TFormPrintBarCodeSet::FlatEdit5KeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_RETURN) FlatEdit6->SetFocus();
}

void TFormPrintBarCodeSet::FlatEdit6KeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_RETURN) XP_Button2Click(this);
}

void TFormPrintBarCodeSet::FlatEdit1KeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_RETURN) FlatEdit2->SetFocus();
}

void TFormPrintBarCodeSet::FlatEdit2KeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_RETURN) FlatEdit3->SetFocus();
}

void TFormPrintBarCodeSet::FlatEdit3KeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_RETURN) FlatEdit4->SetFocus();
}

void TFormPrintBarCodeSet::FlatEdit4KeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_RETURN) XP_Button2Click(this);
}

// The start position gives the start cell; the end cell stays where it is.
void TFormPrintBarCodeSet::FlatEdit5Change(TObject*) {
  const AnsiString text = FlatEdit5->Text();
  if (text.empty()) return;
  int32_t s = 0;
  if (!ReadWholeNumber(text, s)) {
    ShowMessage("提示:个数必须是整数1~65！");
    FocusAndSelect(FlatEdit5);
    return;
  }
  if (s < 1 || s > 65) {
    ShowMessage("提示:个数必须是1~65的整数！");
    FocusAndSelect(FlatEdit5);
    return;
  }
  FlatEdit1->SetText(RowOf(s));
  FlatEdit2->SetText(ColumnOf(s));
}

// The count gives the end cell, from the start position that stands in the start field now.
void TFormPrintBarCodeSet::FlatEdit6Change(TObject*) {
  const AnsiString text = FlatEdit6->Text();
  if (text.empty()) return;
  int32_t n = 0;
  if (!ReadWholeNumber(text, n)) {
    ShowMessage("提示:打印个数必须是整数1~65！");
    FocusAndSelect(FlatEdit6);
    return;
  }
  if (n < 1 || n > 65) {
    ShowMessage("提示:打印个数必须是1~65的整数！");
    FocusAndSelect(FlatEdit6);
    return;
  }
  // Read without the start's range check; a text that is no number raises the conversion error.
  const int64_t s = StrToInt(FlatEdit5->Text());
  if (s + n > 66) {
    ShowMessage("提示:目前您选择的打印起始位置是第:" + FlatEdit5->Text() + "个,因此最多只能打印:" +
                IntToStr(66 - s) + "个!");
    FocusAndSelect(FlatEdit5);
    return;
  }
  const int64_t e = s + n - 1;
  FlatEdit4->SetText(ColumnOf(e));
  FlatEdit3->SetText(RowOf(e));
}

void TFormPrintBarCodeSet::XP_Button2Click(TObject*) {
  // One preview at a time: the request that runs the build is still waiting for its preview.
  if (FPreviewing) return;

  // 1. to 3. The range fields; their messages leave the focus where it is.
  TFlatEdit* const fields[4] = {FlatEdit1, FlatEdit2, FlatEdit3, FlatEdit4};
  int32_t v[4] = {};
  for (int i = 0; i < 4; ++i) {
    const AnsiString text = fields[i]->Text();
    if (text.empty()) return;
    if (!ReadWholeNumber(text, v[i])) {
      ShowMessage(i % 2 == 0 ? "提示:行数必须是整数1~13！" : "提示:列数必须是整数1~5！");
      return;
    }
  }
  if (v[2] < v[0]) {
    ShowMessage("提示:第二个行数必须大于或等于第一个行数");
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const bool row = i % 2 == 0;
    if (row && (v[i] < 1 || v[i] > 13)) {
      ShowMessage("提示:行数必须是1~13的整数！");
      return;
    }
    if (!row && (v[i] < 1 || v[i] > 5)) {
      ShowMessage("提示:列数必须是1~5的整数！");
      return;
    }
  }

  // 4. and 5. The hand-over.
  if (!PrintBarCode) PrintBarCode = new TPrintBarCode(Application);
  PrintBarCode->FlatEdit1->SetText(FlatEdit1->Text());
  PrintBarCode->FlatEdit2->SetText(FlatEdit2->Text());
  PrintBarCode->FlatEdit3->SetText(FlatEdit3->Text());
  PrintBarCode->FlatEdit4->SetText(FlatEdit4->Text());
  PrintBarCode->Edit2->SetText("preview");
  PrintBarCode->Edit1->SetText(kLabelQuery);

  // 6. The build runs until the operator has closed the preview. An error inside it passes on
  // to the standard error box, and this window stays open.
  FPreviewing = true;
  try {
    PrintBarCode->BitBtn1Click(PrintBarCode);
  } catch (...) {
    FPreviewing = false;
    throw;
  }
  FPreviewing = false;

  // 7.
  Close();
}

void TFormPrintBarCodeSet::XP_Button1Click(TObject*) { Close(); }

// Every close frees the window, except while its preview request waits for the preview: then the
// window stays as it is.
void TFormPrintBarCodeSet::FormClose(TObject*, TCloseAction& Action) {
  Action = FPreviewing ? caNone : caFree;
}

void TFormPrintBarCodeSet::FormDestroy(TObject*) { FormPrintBarCodeSet = nullptr; }
