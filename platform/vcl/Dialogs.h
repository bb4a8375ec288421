// Dialogs: the message boxes of the class library and of the Windows user interface.
//
// Offers: MessageDlg (icon by message type, any set of standard buttons, answers mrYes,
// mrNo, ...), ShowMessage (the text alone with an OK button and the application's title),
// MessageBox (the Windows call: MB_ button and icon flags, answers IDOK, IDYES, ...), and
// DialogSeams, where every box meets a person: a test puts its own answer there and sees the
// text, caption, icon and buttons instead of a window.
// Leaves out: input boxes, file, font, colour and printer dialogs, help contexts, check boxes in
// boxes, and custom button captions.
//
// The default box is a QMessageBox run modally; closing it without a button answers Cancel
// when it has one, else No when it has one, else its only button.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/rtl/SysUtils.h"
#include "platform/classes/TypInfo.h"
#include "platform/vcl/WinUser.h"

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// The answers; each is the Windows ID of the same button.
constexpr int mrNone = 0;
constexpr int mrOk = IDOK;
constexpr int mrCancel = IDCANCEL;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = IDYES;
constexpr int mrNo = IDNO;

// One message box as it is asked for.
struct TMessageRequest {
  AnsiString Text;     // code page 936
  AnsiString Caption;  // code page 936
  TMsgDlgType Icon = mtCustom;  // mtCustom: no icon
  TMsgDlgButtons Buttons{mbOK};
};

struct TDialogSeamSet {
  // Shows the box and gives the answer (mrOk, mrYes, ...). Empty: the platform's box.
  std::function<int(const TMessageRequest&)> Show;
};
extern TDialogSeamSet DialogSeams;

// Shows a box through DialogSeams.Show or, without one, the platform's box.
int ShowMessageRequest(const TMessageRequest& request);

int MessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
               int32_t HelpCtx);
void ShowMessage(const AnsiString& Msg);
// The Windows call; hWnd, the owner, plays no part.
int MessageBox(HWND hWnd, const char* lpText, const char* lpCaption, UINT uType);
// The request that MessageBox makes of its flags (also Application->MessageBox).
TMessageRequest MessageBoxRequest(const AnsiString& text, const AnsiString& caption, UINT flags);
