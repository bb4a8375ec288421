// The message boxes on QMessageBox, behind DialogSeams (see Dialogs.h).
#include "platform/vcl/Dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

#include "platform/gdi/QtGdi.h"
#include "platform/vcl/Forms.h"

// Turns each kind of message call into one TMessageRequest and gets back the answer of the button
// pressed. MessageDlg, ShowMessage and MessageBox only fill in the request; ShowMessageRequest
// then hands it to DialogSeams.Show when that is set, else to a modal QMessageBox. The seam is
// read anew for each box, so setting or clearing it takes effect from the next one.
TDialogSeamSet DialogSeams;

namespace {

struct TButtonMap {
  TMsgDlgBtn Button;
  QMessageBox::StandardButton Qt;
  int Answer;
};
const TButtonMap Buttons[] = {
    {mbYes, QMessageBox::Yes, mrYes},          {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},             {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};

int PlatformBox(const TMessageRequest& request) {
  // A QMessageBox is a widget and needs the application object to exist first.
  EnsureGuiApplication();
  QMessageBox box;
  box.setWindowTitle(QStr(request.Caption));
  box.setText(QStr(request.Text));
  switch (request.Icon) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: box.setIcon(QMessageBox::NoIcon); break;
  }
  // Pairs each button added with its answer, so that the button clicked can be looked up after
  // exec().
  std::vector<std::pair<QAbstractButton*, int>> made;
  for (const TButtonMap& b : Buttons)
    if (request.Buttons.Contains(b.Button)) made.push_back({box.addButton(b.Qt), b.Answer});
  // An empty set still gets a way out: OK is added, and being the only button it also becomes the
  // escape answer, mrOk.
  if (made.empty()) made.push_back({box.addButton(QMessageBox::Ok), mrOk});
  // Escape and the close box: Cancel, else No, else the only button.
  int escape = request.Buttons.Contains(mbCancel) ? mrCancel
               : request.Buttons.Contains(mbNo)   ? mrNo
               : made.size() == 1                 ? made[0].second
                                                  : mrCancel;
  for (auto& [button, answer] : made)
    if (answer == escape) box.setEscapeButton(button);
  box.exec();
  // When the loop ends without a click, as Application->Terminate() can make it, no button matches
  // and the escape answer is returned.
  for (auto& [button, answer] : made)
    if (box.clickedButton() == button) return answer;
  return escape;
}

}  // namespace

int ShowMessageRequest(const TMessageRequest& request) {
  if (DialogSeams.Show) return DialogSeams.Show(request);
  return PlatformBox(request);
}

int MessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
               int32_t /*HelpCtx*/) {
  // Indexed by the message type, so the order must stay that of TMsgDlgType; mtCustom, value 4,
  // lies past the end and takes the application's title instead.
  static const char* const captions[] = {"Warning", "Error", "Information", "Confirm"};
  TMessageRequest r;
  r.Text = Msg;
  r.Caption = DlgType == mtCustom ? Application->Title() : AnsiString(captions[DlgType]);
  r.Icon = DlgType;
  r.Buttons = Buttons;
  return ShowMessageRequest(r);
}

void ShowMessage(const AnsiString& Msg) {
  TMessageRequest r;
  r.Text = Msg;
  r.Caption = Application->Title();
  ShowMessageRequest(r);
}

TMessageRequest MessageBoxRequest(const AnsiString& text, const AnsiString& caption, UINT flags) {
  TMessageRequest r;
  r.Text = text;
  r.Caption = caption;
  // The icon is in bits 4 to 7 and the button set in bits 0 to 3: 0x24 splits into 0x20, the
  // question icon, and 4, Yes and No. Higher bits are ignored.
  switch (flags & 0xF0) {
    case MB_ICONHAND: r.Icon = mtError; break;
    case MB_ICONQUESTION: r.Icon = mtConfirmation; break;
    case MB_ICONEXCLAMATION: r.Icon = mtWarning; break;
    case MB_ICONASTERISK: r.Icon = mtInformation; break;
    default: r.Icon = mtCustom; break;
  }
  switch (flags & 0x0F) {
    case MB_OKCANCEL: r.Buttons = {mbOK, mbCancel}; break;
    case MB_YESNOCANCEL: r.Buttons = {mbYes, mbNo, mbCancel}; break;
    case MB_YESNO: r.Buttons = {mbYes, mbNo}; break;
    default: r.Buttons = {mbOK}; break;
  }
  return r;
}

int MessageBox(HWND, const char* lpText, const char* lpCaption, UINT uType) {
  return ShowMessageRequest(
      MessageBoxRequest(lpText ? lpText : "", lpCaption ? lpCaption : "Error", uType));
}
