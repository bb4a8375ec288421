// Forms: the application object and the forms of the class library, on Qt Widgets.
//
// Offers: TCustomForm/TForm, a top-level window made from a stored layout (ReadLayout,
// LoadLayout; then OnCreate) or by code, with Caption, ClientWidth and ClientHeight, Color,
// Font, BorderStyle, BorderIcons, Position (poScreenCenter and poDesktopCenter centre it when
// first shown), FormStyle (fsStayOnTop), KeyPreview, ActiveControl, Visible, Show (non-modal;
// an open form comes to the front), Hide, Close with OnCloseQuery and OnClose and their close
// action, Release (frees the form once the current event has been handled), OnCreate, OnShow,
// OnHide, OnDestroy; TApplication/Application with Initialize, CreateForm (owned by the
// application, reference filled before the form's constructor runs, the first becomes
// MainForm), Run, Terminate, Terminated, ProcessMessages, Title, ExeName, MessageBox and
// HandleException (the standard error box with the error's own text); the look-up through which
// a stored form refers to a component of another of the application's forms (Form.Component).
// On the desktop: Qt's own texts in simplified Chinese; the forms other than the main form
// share its taskbar entry (they keep out of the taskbar; not transient, so the main window can come
// in front of them); a form without border is a splash window without a taskbar entry,
// named by the application's title; on X11 every window's class is the application's title.
// Leaves out: modal forms (ShowModal), MDI, docking, scrolling, menus, the form designer,
// inherited forms, hints and the application's icon.
//
// Width and Height are the window's outer size, frame and caption bar included, as the class
// library means them; ClientWidth and ClientHeight are the client area inside. The frame is the
// window manager's: once a window is on the screen the layer takes the frame the window system
// reports, before that the last one reported for a window of the same border style, and before
// any the class library's own (caption 26 pixels, border 3, or 4 when sizeable). A form keeps
// the size it was given last when the frame turns out otherwise: its client area when that was
// set, else its outer size. Closing the main form ends Run; Run then frees
// the forms the application owns (the end of the original program's life) and returns.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

class QString;

#include "platform/vcl/Controls.h"
#include "platform/vcl/WinUser.h"

enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition : uint8_t {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter
};
enum TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
extern const TTypeInfo TypeInfoTFormBorderStyle;
extern const TTypeInfo TypeInfoTBorderIcons;
extern const TTypeInfo TypeInfoTPosition;
extern const TTypeInfo TypeInfoTFormStyle;

class TCustomForm : public TWinControl {
  DECLARE_CLASS_INFO
public:
  explicit TCustomForm(TComponent* AOwner);
  // Runs OnDestroy first unless Free already did.
  ~TCustomForm() override;

  // Reads the form's stored layout (code page 936 text; the top object's class must be the
  // form's class or an ancestor of it), then runs OnCreate. A derived form calls it from its
  // constructor, so that its fields and handlers are there. An error in OnCreate goes to the
  // standard error box; one in the layout passes on.
  void ReadLayout(const AnsiString& text);
  // The same from a UTF-8 text file.
  void LoadLayout(const AnsiString& fileName);
  // Runs OnDestroy, then deletes the form.
  void Free();

  bool Visible() const { return TControl::Visible(); }
  void SetVisible(bool value) override;
  // Shows the form without modality and brings it to the front; OnShow runs when it was
  // hidden.
  void Show();
  void Hide() { SetVisible(false); }
  // Asks OnCloseQuery, then OnClose with the close action (caHide by default): caNone keeps the
  // form open, caHide hides it, caFree hides it and releases it. Closing the main form
  // terminates the application.
  void Close();
  // Frees the form once the event being handled is done (a handler of the form may call it).
  void Release();
  // The focus goes to the active control (or stays with the form when it has none).
  void SetFocus() override;

  int32_t ClientWidth() const;
  void SetClientWidth(int32_t value);
  int32_t ClientHeight() const;
  void SetClientHeight(int32_t value);
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  // The client area, where the controls are laid out.
  TRect AlignRect() const override;
  // The window frame around the client area (left, top, right and bottom widths).
  TRect FrameWidths() const { return FFrame; }
  // The window system may have told the frame of the shown window (the form's widget calls it).
  void FrameMayHaveChanged();
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition value) { FPosition = value; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle value);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool value) { FKeyPreview = value; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* value);
  void Notification(TComponent* component, TOperation operation) override;
  // Writes the form's non-visual components, then its controls.
  void GetChildren(const std::function<void(TComponent*)>& proc,
                   TComponent* root) const override;

  // The focus arrived at a control of the form, or left it for another window of the program
  // (the layer's widgets call these): OnExit of the control that had it, OnEnter of the new one;
  // switching to another window and back enters nothing again.
  void FocusEntered(TWinControl* control);
  void FocusLeft(TWinControl* control);
  void ControlGone(TWinControl* control);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
  void UpdateWidget() override;
  void TextChanged() override;

private:
  friend class TApplication;
  QString WindowName() const;
  // Before the window is mapped: its class, and its owner for the window manager.
  void PrepareForDesktop();
  void DoDestroy();
  void UpdateWindowFlags();
  TRect ExpectedFrame() const;
  void TakeFrame(const TRect& frame);
  void SetClientSize(int32_t width, int32_t height, bool keepWidth, bool keepHeight);

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  TFormStyle FFormStyle = fsNormal;
  bool FKeyPreview = false;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FEntered = nullptr;  // the control whose OnEnter ran last
  bool FPlaced = false;     // Position has been applied once
  bool FDestroyed = false;  // OnDestroy has run
  bool FReleased = false;   // a Release is on its way
  TRect FFrame;             // the frame that Width and Height include now
  bool FClientSizedW = false;  // the client width was set last, not the outer width
  bool FClientSizedH = false;
  bool FSizingClient = false;
  // Cleared as the form goes, so that a Release still on its way finds it gone.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The form class that the windows derive from.
class TForm : public TCustomForm {
  DECLARE_CLASS_INFO
public:
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// ---------------------------------------------------------------------------------------------

class TApplication : public TComponent {
  DECLARE_CLASS_INFO
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Makes the Qt application object (and stands for the COM start-up of the original) and
  // loads Qt's own texts in simplified Chinese.
  void Initialize();

  // Creates a form of class T owned by the application. The reference is set before T's
  // constructor runs, so the form's own code sees it (and is cleared again when the
  // constructor raises). The first form made so becomes the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    static_assert(std::is_base_of_v<TCustomForm, T>, "CreateForm makes forms");
    void* memory = ::operator new(sizeof(T));
    Reference = static_cast<T*>(memory);
    try {
      new (memory) T(this);
    } catch (...) {
      Reference = nullptr;
      ::operator delete(memory);
      throw;
    }
    if (!FMainForm) FMainForm = Reference;
  }

  TCustomForm* MainForm() const { return FMainForm; }
  // Shows the main form and handles events until Terminate; then frees the application's forms.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  void ProcessMessages();

  const AnsiString& Title() const { return FTitle; }
  // Also the name of the windows without a caption bar, and of the program on the desktop.
  void SetTitle(const AnsiString& value);
  // The full path of the program's executable.
  AnsiString ExeName() const;

  // A message box (DialogSeams.Show) with the application as owner; answers IDOK, IDYES, ...
  int MessageBox(const AnsiString& Text, const AnsiString& Caption, UINT Flags = MB_OK);
  // The standard error box: the message alone, the error icon and an OK button, the title as
  // caption.
  void HandleException(const AnsiString& message);
  void ShowException(const AnsiString& message) { HandleException(message); }

  void Notification(TComponent* component, TOperation operation) override;

private:
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FRunning = false;
  AnsiString FTitle;
};

// The application object; it lives for the whole program.
extern TApplication* const Application;
