// The main window (see UnitBar.h).
#include "app/UnitBar.h"

#include "app/Resources.h"
#include "app/Settings.h"
#include "app/UnitAbout.h"
#include "app/UnitPrintBarCodeSet.h"
#include "platform/shell/ShellAPI.h"
#include "platform/vcl/Dialogs.h"

TFormBar* FormBar = nullptr;

const TClassInfo& TFormBar::StaticClassInfo() {
  using C = TFormBar;
  static const TClassInfo info = TClassBuilder<C>("TFormBar", &TForm::StaticClassInfo())
                                     .ComponentField("ToolBar1", &C::ToolBar1)
                                     .ComponentField("XP_Button1", &C::XP_Button1)
                                     .ComponentField("XP_Button3", &C::XP_Button3)
                                     .ComponentField("FlatGroupBox1", &C::FlatGroupBox1)
                                     .ComponentField("Label6", &C::Label6)
                                     .ComponentField("Label2", &C::Label2)
                                     .ComponentField("Label1", &C::Label1)
                                     .ComponentField("FlatEdit1", &C::FlatEdit1)
                                     .ComponentField("FlatEdit2", &C::FlatEdit2)
                                     .ComponentField("XP_Button4", &C::XP_Button4)
                                     .ComponentField("StatusBar1", &C::StatusBar1)
                                     .ComponentField("ADOConnection1", &C::ADOConnection1)
                                     .ComponentField("ADOQuery1", &C::ADOQuery1)
                                     .Method("FormCreate", &C::FormCreate)
                                     .Method("FormShow", &C::FormShow)
                                     .Method("FormKeyDown", &C::FormKeyDown)
                                     .Method("FlatEdit1KeyDown", &C::FlatEdit1KeyDown)
                                     .Method("FlatEdit2KeyDown", &C::FlatEdit2KeyDown)
                                     .Method("XP_Button4Click", &C::XP_Button4Click)
                                     .Method("XP_Button3Click", &C::XP_Button3Click)
                                     .Method("XP_Button1Click", &C::XP_Button1Click)
                                     .Method("FlatGroupBox1Click", &C::FlatGroupBox1Click);
  return info;
}

TFormBar::TFormBar(TComponent* AOwner) : TForm(AOwner) {
  ReadLayout(FormLayout("UnitBar"));
  // The stored caption ends in two blanks; the vendor's address follows them.
  SetCaption(Caption() + ReadProgramSettings(RunningProgramFolder()).CaptionAddress);
}

// Connects the main database; a failure is reported once and the window goes on without it.
void TFormBar::FormCreate(TObject*) {
  try {
    ADOConnection1->SetConnected(false);
    ADOConnection1->SetConnectionString("");
    const AnsiString folder = RunningProgramFolder();
    ADOConnection1->SetConnectionString(MainConnectionString(folder, MainPasswordSetting(folder)));
    ADOConnection1->SetConnected(true);
  } catch (const ESettingsError& e) {
    FSettingsFault = e.Message;
    MessageDlg("提示：数据库连接出错！", mtError, TMsgDlgButtons{mbYes}, 0);
  } catch (...) {
    MessageDlg("提示：数据库连接出错！", mtError, TMsgDlgButtons{mbYes}, 0);
  }
}

// Focuses the code field and opens the barcode query, whose first row is the working row.
void TFormBar::FormShow(TObject*) {
  FlatEdit1->SetFocus();
  ADOQuery1->Close();
  ADOQuery1->SQL()->Clear();
  ADOQuery1->SQL()->Add("select * from barcode");
  // Without its password setting the connection string was never set: the query's error names
  // the settings file and the setting rather than an empty connection string.
  if (!FSettingsFault.empty()) throw ESettingsError(FSettingsFault);
  ADOQuery1->Open();
}

// F2 prints, F3 opens the About window, ESC exits; the key goes on to the focused control.
void TFormBar::FormKeyDown(TObject* Sender, WORD& Key, TShiftState) {
  switch (Key) {
    case VK_F2: XP_Button4Click(Sender); break;
    case VK_F3: XP_Button3Click(Sender); break;
    case VK_ESCAPE: XP_Button1Click(Sender); break;
    default: break;
  }
}

// Enter in the code field moves on to the name field.
void TFormBar::FlatEdit1KeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_RETURN) FlatEdit2->SetFocus();
}

// Enter in the name field is the print request.
void TFormBar::FlatEdit2KeyDown(TObject* Sender, WORD& Key, TShiftState) {
  if (Key == VK_RETURN) XP_Button4Click(Sender);
}

// The print request: stores the code and the text line in the working row and shows the
// label-sheet settings window, made anew when it has freed itself. A database error ends the
// request here, before the settings window is shown.
void TFormBar::XP_Button4Click(TObject*) {
  if (FlatEdit1->Text().empty()) {
    ShowMessage("提示:请填写要打印的条形码号码!");
    FlatEdit1->SetFocus();
    return;
  }
  ADOQuery1->Edit();
  ADOQuery1->FieldByName("编号")->SetAsString(FlatEdit1->Text());
  ADOQuery1->FieldByName("售价")->SetAsString(FlatEdit2->Text());
  ADOQuery1->Post();
  if (!FormPrintBarCodeSet) Application->CreateForm(FormPrintBarCodeSet);
  FormPrintBarCodeSet->Show();
}

// The About window, made on first use; one that is open comes to the front.
void TFormBar::XP_Button3Click(TObject*) {
  if (!FormAbout) Application->CreateForm(FormAbout);
  FormAbout->Show();
}

// Offers the vendor's web site, then closes the window whatever the answer.
void TFormBar::XP_Button1Click(TObject*) {
  if (Application->MessageBox("温馨提示：是否要连接到Lumaro软件网站查看软件更新?",
                              Application->Title(), MB_YESNO | MB_ICONINFORMATION) == IDYES)
    OpenWebSite();
  Close();
}

void TFormBar::FlatGroupBox1Click(TObject*) { OpenWebSite(); }

void TFormBar::OpenWebSite() {
  const AnsiString site = ReadProgramSettings(RunningProgramFolder()).WebSite;
  ShellExecute(Handle(), nullptr, site.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
