// The About window (see UnitAbout.h).
#include "app/UnitAbout.h"

#include "app/Resources.h"
#include "app/Settings.h"
#include "platform/shell/ShellAPI.h"

// Shows vendor and product details in a window that lives from one opening to its closing. The
// constructor loads the stored layout and takes two captions from the settings file; showing the
// window then fills the remaining labels from the auxiliary database. Two clicks open web
// addresses, both through OpenAddress. Closing frees the form, and its destruction clears the
// global pointer, which the main window tests to decide whether to make a new one.
TFormAbout* FormAbout = nullptr;

const TClassInfo& TFormAbout::StaticClassInfo() {
  using C = TFormAbout;
  // Built once, on the first call, and shared by all instances. The texts tie names to members, so
  // a renamed member keeps working only while its text still matches the stored layout.
  static const TClassInfo info = TClassBuilder<C>("TFormAbout", &TForm::StaticClassInfo())
                                     .ComponentField("XP_GroupBox2", &C::XP_GroupBox2)
                                     .ComponentField("Label18", &C::Label18)
                                     .ComponentField("Label2", &C::Label2)
                                     .ComponentField("Label16", &C::Label16)
                                     .ComponentField("XP_GroupBox1", &C::XP_GroupBox1)
                                     .ComponentField("Label10", &C::Label10)
                                     .ComponentField("Label5", &C::Label5)
                                     .ComponentField("Label3", &C::Label3)
                                     .ComponentField("Label4", &C::Label4)
                                     .ComponentField("Label13", &C::Label13)
                                     .ComponentField("Label6", &C::Label6)
                                     .ComponentField("Label8", &C::Label8)
                                     .ComponentField("XP_Button2", &C::XP_Button2)
                                     .ComponentField("XP_Button1", &C::XP_Button1)
                                     .ComponentField("ADOTable3", &C::ADOTable3)
                                     .Method("FormShow", &C::FormShow)
                                     .Method("XP_Button2Click", &C::XP_Button2Click)
                                     .Method("XP_Button1Click", &C::XP_Button1Click)
                                     .Method("FormClose", &C::FormClose)
                                     .Method("FormDestroy", &C::FormDestroy)
                                     .Method("FormKeyDown", &C::FormKeyDown)
                                     .Method("Label6Click", &C::Label6Click)
                                     .Method("Label6MouseMove", &C::Label6MouseMove)
                                     .Method("Label6MouseUp", &C::Label6MouseUp);
  return info;
}

TFormAbout::TFormAbout(TComponent* AOwner) : TForm(AOwner) {
  // The layout must be read first: it makes the labels that the next lines write to, and its
  // stored captions would otherwise replace the ones set here.
  ReadLayout(FormLayout("UnitAbout"));
  // A setting the file lacks comes back empty, so its label is blank and the window still opens.
  const TProgramSettings settings = ReadProgramSettings(RunningProgramFolder());
  Label2->SetCaption(settings.AboutText);
  Label16->SetCaption(settings.AboutAddress);
}

// Fills the labels from the first row of xiaoshouauthor, then focuses the site button. An error
// stops here: the labels not yet filled keep their stored captions.
void TFormAbout::FormShow(TObject*) {
  const AnsiString folder = RunningProgramFolder();
  // The connection string and table name can be changed only while the table is closed.
  ADOTable3->Close();
  // Unlike the constructor's reading, this one raises ESettingsError when the auxiliary password
  // setting is missing.
  ADOTable3->SetConnectionString(
      AuxConnectionString(folder, AuxPasswordSetting(folder)));
  ADOTable3->SetTableName("xiaoshouauthor");
  ADOTable3->Open();
  struct Line {
    TLabel* label;
    const char* field;
    const char* prefix;
  };
  // Each caption is the prefix followed by the field's text: a QQ field of 123 gives "Q    Q：123".
  // Label18, the title, has no prefix and is filled last.
  const Line lines[] = {
      {Label10, "供应商", "供应商："}, {Label5, "联系人", "联系人："},
      {Label3, "地址", "地  址："},    {Label4, "电话", "        "},
      {Label13, "QQ", "Q    Q："},     {Label6, "主页", "主  页："},
      {Label8, "email", "E-Mail："},   {Label18, "软件名称", ""},
  };
  for (const Line& line : lines)
    line.label->SetCaption(line.prefix + ADOTable3->FieldByName(line.field)->AsString());
  XP_Button2->SetFocus();
}

void TFormAbout::XP_Button2Click(TObject*) {
  OpenAddress(ReadProgramSettings(RunningProgramFolder()).ContactPage);
}

void TFormAbout::XP_Button1Click(TObject*) { Close(); }

// caFree destroys the form on closing instead of merely hiding it, which leads to FormDestroy.
void TFormAbout::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

// Without this reset the main window would call Show on a freed form the next time.
void TFormAbout::FormDestroy(TObject*) { FormAbout = nullptr; }

// ESC closes the window whichever button has the focus; other keys go to that button.
void TFormAbout::FormKeyDown(TObject* Sender, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE) XP_Button1Click(Sender);
}

void TFormAbout::Label6Click(TObject*) {
  // The settings are read again at each click, so a changed address takes effect while the window
  // is open.
  OpenAddress(ReadProgramSettings(RunningProgramFolder()).WebSite);
}

void TFormAbout::Label6MouseMove(TObject*, TShiftState, int32_t, int32_t) {
  Label6->SetCursor(crHandPoint);
}

void TFormAbout::Label6MouseUp(TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
  Label6->SetCursor(crHandPoint);
}

void TFormAbout::OpenAddress(const AnsiString& address) {
  // A null verb asks the shell for the default action on the address.
  ShellExecute(Handle(), nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
