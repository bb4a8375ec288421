// The forms and the application object on Qt Widgets (see Forms.h).
#include "platform/vcl/Forms.h"

#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTranslator>
#include <QWindow>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/QtGdi.h"
#include "platform/rtl/Charset.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/QtControls.h"
#include "platform/Register.h"

const TTypeInfo TypeInfoTFormBorderStyle{
    TTypeKind::tkEnumeration,
    "TFormBorderStyle",
    {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
    {}};
const TTypeInfo TypeInfoTBorderIcons{TTypeKind::tkSet,
                                     "TBorderIcons",
                                     {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
                                     {}};
const TTypeInfo TypeInfoTPosition{TTypeKind::tkEnumeration,
                                  "TPosition",
                                  {"poDesigned", "poDefault", "poDefaultPosOnly",
                                   "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter",
                                   "poMainFormCenter", "poOwnerFormCenter"},
                                  {}};
const TTypeInfo TypeInfoTFormStyle{TTypeKind::tkEnumeration,
                                   "TFormStyle",
                                   {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"},
                                   {}};

// Raises a window above the others and makes it the active one (the offscreen platform of the
// tests only activates).
static void BringToFront(QWidget* w) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
  w->activateWindow();
}

// =============================================================================================
// TCustomForm

const TClassInfo& TCustomForm::StaticClassInfo() {
  using C = TCustomForm;
  static const TClassInfo info =
      TClassBuilder<C>("TCustomForm", &TWinControl::StaticClassInfo())
          .Property("ActiveControl", &C::ActiveControl, &C::SetActiveControl)
          .Property("BorderIcons", &C::BorderIcons, &C::SetBorderIcons, TypeInfoTBorderIcons,
                    TBorderIcons{biSystemMenu, biMinimize, biMaximize}.ToInt())
          .Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, TypeInfoTFormBorderStyle,
                    bsSizeable)
          .Property("Caption", &C::Caption, &C::SetCaption)
          .Property("ClientHeight", &C::ClientHeight, &C::SetClientHeight)
          .NotStored()
          .Property("ClientWidth", &C::ClientWidth, &C::SetClientWidth)
          .NotStored()
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clBtnFace)
          .Property("Enabled", &C::Enabled, &C::SetEnabled, true)
          .Property("Font", &C::Font, nullptr)
          .Property("FormStyle", &C::FormStyle, &C::SetFormStyle, TypeInfoTFormStyle, fsNormal)
          .Property("KeyPreview", &C::KeyPreview, &C::SetKeyPreview, false)
          .Property("Position", &C::Position, &C::SetPosition, TypeInfoTPosition, poDesigned)
          .Property("Visible", &C::Visible, &C::SetVisible, false)
          .Event("OnClick", &C::OnClick)
          .Event("OnClose", &C::OnClose)
          .Event("OnCloseQuery", &C::OnCloseQuery)
          .Event("OnCreate", &C::OnCreate)
          .Event("OnDestroy", &C::OnDestroy)
          .Event("OnHide", &C::OnHide)
          .Event("OnKeyDown", &C::OnKeyDown)
          .Event("OnMouseDown", &C::OnMouseDown)
          .Event("OnShow", &C::OnShow);
  return info;
}

const TClassInfo& TForm::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TForm>("TForm", &TCustomForm::StaticClassInfo()).Constructor();
  return info;
}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  RegisterLayerClasses();
  TControl::SetVisible(false);
  SetParentColor(false);
  SetParentFont(false);
  SetColor(clBtnFace);
  FFrame = ExpectedFrame();
  SetBounds(0, 0, 320, 240);
}

// ---------------------------------------------------------------------------------------------
// Outer size and client area

namespace {
// The frame last reported by the window system for a window with a caption bar, sizeable or
// not; empty until one was shown.
TRect ReportedFrame[2];
bool FrameReported[2] = {false, false};

bool SameRect(const TRect& a, const TRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

bool HasFrame(TFormBorderStyle style) { return style != bsNone; }
bool Sizeable(TFormBorderStyle style) { return style == bsSizeable || style == bsSizeToolWin; }

// The frame a shown window has, once the window system knows it.
bool ShownFrame(QWidget* w, TRect& frame) {
  if (!w || !w->isVisible() || !w->windowHandle()) return false;
  const QMargins m = w->windowHandle()->frameMargins();
  if (m.isNull()) return false;
  frame = Rect(m.left(), m.top(), m.right(), m.bottom());
  return true;
}
}  // namespace

TRect TCustomForm::ExpectedFrame() const {
  if (!HasFrame(FBorderStyle)) return Rect(0, 0, 0, 0);
  const bool sizeable = Sizeable(FBorderStyle);
  if (FrameReported[sizeable]) return ReportedFrame[sizeable];
  // The class library's window metrics: a 26-pixel caption bar and a 3-pixel border, 4 when
  // the window is sizeable; a tool window's caption is 18 pixels.
  const int32_t border = sizeable ? 4 : 3;
  const bool tool = FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin;
  return Rect(border, border + (tool ? 18 : 26), border, border);
}

int32_t TCustomForm::ClientWidth() const { return Width() - FFrame.Left - FFrame.Right; }
int32_t TCustomForm::ClientHeight() const { return Height() - FFrame.Top - FFrame.Bottom; }

void TCustomForm::SetClientWidth(int32_t value) {
  SetClientSize(value, ClientHeight(), true, FClientSizedH);
}

void TCustomForm::SetClientHeight(int32_t value) {
  SetClientSize(ClientWidth(), value, FClientSizedW, true);
}

void TCustomForm::SetClientSize(int32_t width, int32_t height, bool keepWidth, bool keepHeight) {
  FSizingClient = true;
  SetBounds(Left(), Top(), width + FFrame.Left + FFrame.Right,
            height + FFrame.Top + FFrame.Bottom);
  FSizingClient = false;
  FClientSizedW = keepWidth;
  FClientSizedH = keepHeight;
}

void TCustomForm::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (!FSizingClient) {
    if (AWidth != Width()) FClientSizedW = false;
    if (AHeight != Height()) FClientSizedH = false;
  }
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

TRect TCustomForm::AlignRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

void TCustomForm::FrameMayHaveChanged() {
  TRect frame;
  if (!HandleAllocated() || !ShownFrame(Widget(), frame)) return;
  const bool sizeable = Sizeable(FBorderStyle);
  if (HasFrame(FBorderStyle)) {
    ReportedFrame[sizeable] = frame;
    FrameReported[sizeable] = true;
  }
  TakeFrame(frame);
}

void TCustomForm::TakeFrame(const TRect& frame) {
  if (SameRect(frame, FFrame)) return;
  // The size given last stays: the client area when it was set, else the outer size.
  const int32_t clientW = ClientWidth(), clientH = ClientHeight();
  const bool keepW = FClientSizedW, keepH = FClientSizedH;
  FFrame = frame;
  if (keepW || keepH)
    SetClientSize(keepW ? clientW : ClientWidth(), keepH ? clientH : ClientHeight(), keepW, keepH);
  else if (HandleAllocated())
    UpdateWidget();
  AlignControls();
}

TCustomForm::~TCustomForm() {
  *FAlive = false;
  DoDestroy();
}

void TCustomForm::DoDestroy() {
  if (FDestroyed) return;
  FDestroyed = true;
  Guarded([&] { OnDestroy(this); });
}

void TCustomForm::Free() {
  DoDestroy();
  delete this;
}

void TCustomForm::ReadLayout(const AnsiString& text) {
  ReadComponentText(text, this);
  Guarded([&] { OnCreate(this); });
}

void TCustomForm::LoadLayout(const AnsiString& fileName) {
  LoadComponentFile(fileName, this);
  Guarded([&] { OnCreate(this); });
}

void TCustomForm::SetVisible(bool value) {
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) {
    TControl::SetVisible(value);
    return;
  }
  if (value == Visible()) return;
  if (!value) {
    TControl::SetVisible(false);
    if (QWidget* w = HandleAllocated() ? Widget() : nullptr) w->hide();
    OnHide(this);
    return;
  }
  TControl::SetVisible(true);
  // The show handler runs with the form already visible to its controls (they may take the
  // focus); what it raises is shown, and the window still opens.
  Guarded([&] { OnShow(this); });
  if (!Visible()) return;
  QWidget* w = Widget();
  if (!FPlaced) {
    FPlaced = true;
    if (FPosition == poScreenCenter || FPosition == poDesktopCenter ||
        FPosition == poMainFormCenter || FPosition == poOwnerFormCenter) {
      if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        w->move(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2);
      }
    } else {
      w->move(Left(), Top());
    }
  }
  UpdateWindowFlags();
  PrepareForDesktop();
  w->show();
  // The program's other windows share its main window's taskbar entry: one program shows.
  if (Application->MainForm() && Application->MainForm() != this) BelongToMainForm(w);
  BringToFront(w);
  if (FActiveControl && FActiveControl->CanFocus())
    FActiveControl->Widget()->setFocus(Qt::OtherFocusReason);
}

void TCustomForm::PrepareForDesktop() {
  QWidget* w = Widget();
  const bool isMain = Application->MainForm() == this;
  // The native window now, unmapped, so that what the window manager reads is there when it
  // maps it.
  w->winId();
  SetWindowClass(w);
  if (isMain) w->setWindowIconText(QStr(Application->Title()));
}

void TCustomForm::Show() {
  SetVisible(true);
  if (Visible() && HandleAllocated()) BringToFront(Widget());
}

void TCustomForm::Close() {
  if (ComponentState().Contains(csDestroying)) return;
  bool canClose = true;
  OnCloseQuery(this, canClose);
  if (!canClose) return;
  TCloseAction action = caHide;
  OnClose(this, action);
  if (action == caNone) return;
  if (Application->MainForm() == this) {
    Hide();
    Application->Terminate();
    return;
  }
  switch (action) {
    case caFree:
      Hide();
      Release();
      break;
    case caMinimize:
      if (HandleAllocated()) Widget()->showMinimized();
      break;
    default:
      Hide();
      break;
  }
}

void TCustomForm::Release() {
  if (FReleased) return;
  FReleased = true;
  EnsureGuiApplication();
  std::shared_ptr<bool> alive = FAlive;
  QMetaObject::invokeMethod(
      qApp,
      [this, alive] {
        if (*alive) Free();
      },
      Qt::QueuedConnection);
}

void TCustomForm::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  if (!HandleAllocated()) return;
  BringToFront(Widget());
  if (FActiveControl && FActiveControl->CanFocus())
    FActiveControl->Widget()->setFocus(Qt::OtherFocusReason);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  FBorderStyle = value;
  // A window on the screen keeps the frame the window system reports.
  if (!(HandleAllocated() && Widget()->isVisible())) TakeFrame(ExpectedFrame());
  UpdateWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  FBorderIcons = value;
  UpdateWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  FFormStyle = value;
  UpdateWindowFlags();
}

void TCustomForm::SetActiveControl(TWinControl* value) { FActiveControl = value; }

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove && component == FActiveControl) FActiveControl = nullptr;
  if (operation == opRemove && component == FEntered) FEntered = nullptr;
}

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& proc,
                              TComponent* root) const {
  if (root == this)
    for (int i = 0; i < ComponentCount(); ++i)
      if (!dynamic_cast<TControl*>(Components(i))) proc(Components(i));
  TWinControl::GetChildren(proc, root);
}

void TCustomForm::FocusEntered(TWinControl* control) {
  SetActiveControl(control);
  if (FEntered == control) return;
  TWinControl* previous = FEntered;
  FEntered = control;
  if (previous) Guarded([&] { previous->DoExit(); });
  Guarded([&] { control->DoEnter(); });
}

void TCustomForm::FocusLeft(TWinControl* control) {
  if (FEntered != control) return;
  FEntered = nullptr;
  Guarded([&] { control->DoExit(); });
}

void TCustomForm::ControlGone(TWinControl* control) {
  if (FEntered == control) FEntered = nullptr;
  if (FActiveControl == control) FActiveControl = nullptr;
}

namespace {
// The widget of a form: it tells the form when the window system may have put a frame round it.
class TFormWidget : public TControlWidget {
public:
  using TControlWidget::TControlWidget;

protected:
  bool event(QEvent* event) override {
    const bool handled = TControlWidget::event(event);
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Expose:
      case QEvent::WindowActivate:
        if (auto* form = dynamic_cast<TCustomForm*>(Control())) form->FrameMayHaveChanged();
        break;
      default:
        break;
    }
    return handled;
  }
};
}  // namespace

QWidget* TCustomForm::CreateWidget(QWidget*) {
  auto* w = new TFormWidget(this, nullptr);
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  return w;
}

void TCustomForm::UpdateWindowFlags() {
  if (!HandleAllocated()) return;
  QWidget* w = Widget();
  Qt::WindowFlags f = Qt::Window;
  if (FBorderStyle == bsNone) {
    f |= Qt::FramelessWindowHint;
    // Without a caption bar a window other than the main one needs no taskbar entry of its own.
    if (Application->MainForm() != this) f = Qt::SplashScreen | Qt::FramelessWindowHint;
  } else {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) f |= Qt::Tool;
    if (FBorderIcons.Contains(biSystemMenu))
      f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (FBorderIcons.Contains(biMinimize) && FBorderStyle != bsDialog)
      f |= Qt::WindowMinimizeButtonHint;
    if (FBorderIcons.Contains(biMaximize) &&
        (FBorderStyle == bsSizeable || FBorderStyle == bsSingle))
      f |= Qt::WindowMaximizeButtonHint;
  }
  if (FFormStyle == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
  bool shown = w->isVisible();
  if (w->windowFlags() != f) {
    w->setWindowFlags(f);
    if (shown) w->show();
  }
}

QString TCustomForm::WindowName() const {
  // A caption that no caption bar shows is the form's own affair (often its name): such a
  // window carries the application's title.
  return FBorderStyle == bsNone ? QStr(Application->Title()) : QStr(Caption());
}

void TCustomForm::UpdateWidget() {
  TWinControl::UpdateWidget();
  QWidget* w = Widget();
  w->setWindowTitle(WindowName());
  // The widget is the client area; the window manager puts the frame round it.
  const QSize client(std::max(ClientWidth(), 1), std::max(ClientHeight(), 1));
  bool fixed = FBorderStyle != bsSizeable && FBorderStyle != bsSizeToolWin;
  if (fixed) {
    w->setFixedSize(client);
  } else {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->resize(client);
  }
  UpdateWindowFlags();
}

void TCustomForm::TextChanged() {
  if (HandleAllocated()) Widget()->setWindowTitle(WindowName());
}

// ---------------------------------------------------------------------------------------------
// The desktop: window class and owner of a window

namespace {
// The connection to the X server; null on another window system (offscreen among them).
xcb_connection_t* X11Connection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}
}  // namespace

void SetWindowClass(QWidget* w) {
  // WM_CLASS: the program's file name as the instance, the application's title as the class,
  // by which a desktop groups the program's windows and names its taskbar entry. Read by the
  // window manager when the window is mapped, so it is written before.
  xcb_connection_t* c = X11Connection();
  if (!c) return;
  QString instance = QStr(Application->ExeName());
  instance = instance.mid(instance.lastIndexOf('/') + 1);
  const QByteArray value = instance.toUtf8() + '\0' + QStr(Application->Title()).toUtf8() + '\0';
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()),
                      XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, uint32_t(value.size()),
                      value.constData());
}

// On the original platform every form is owned by the application's hidden window: the program
// has one taskbar entry, and the main window can still be brought in front of the settings
// window or the preview. A window that is transient for the main window would stay above it for
// good (a maximised preview would hide it entirely), so the other windows are not made
// transient; they keep out of the taskbar and the pager instead (_NET_WM_STATE_SKIP_TASKBAR,
// _NET_WM_STATE_SKIP_PAGER) and share the main window's window group, as Qt gives every window
// of the program. The window is mapped already: the state is asked of the window manager with
// the client message of the EWMH.
void BelongToMainForm(QWidget* w) {
  TCustomForm* main = Application->MainForm();
  if (!main || !w || (main->HandleAllocated() && main->Widget() == w)) return;
  w->winId();
  xcb_connection_t* c = X11Connection();
  if (!c) return;
  const auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
  };
  const xcb_atom_t state = atom("_NET_WM_STATE");
  const xcb_atom_t skipTaskbar = atom("_NET_WM_STATE_SKIP_TASKBAR");
  const xcb_atom_t skipPager = atom("_NET_WM_STATE_SKIP_PAGER");
  if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = xcb_window_t(w->winId());
  event.type = state;
  event.data.data32[0] = 1;  // _NET_WM_STATE_ADD
  event.data.data32[1] = skipTaskbar;
  event.data.data32[2] = skipPager;
  event.data.data32[3] = 1;  // from an application
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

void FormCloseRequest(TCustomForm* form) {
  Guarded([&] { form->Close(); });
}

// =============================================================================================
// TApplication

const TClassInfo& TApplication::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TApplication>("TApplication", &TComponent::StaticClassInfo());
  return info;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  // A stored form's reference to another form's component, "Form.Component", finds the form
  // among the application's forms by its name.
  RegisterFindGlobalComponent([this](const AnsiString& name) -> TComponent* {
    return dynamic_cast<TCustomForm*>(FindComponent(name));
  });
}

TApplication::~TApplication() = default;

// The user interface is in simplified Chinese, so Qt's own texts (the preview window and its
// tool tips, the print dialog, the buttons of message boxes) are too, whatever the system's
// language: Qt's translations as the system installs them.
static void LoadQtTranslations() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  auto* translator = new QTranslator(qApp);
  if (translator->load(QLocale(QLocale::Chinese, QLocale::China), "qt", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

void TApplication::Initialize() {
  EnsureGuiApplication();
  qApp->setQuitOnLastWindowClosed(false);
  LoadQtTranslations();
  if (FTitle.empty()) {
    AnsiString exe = ExeName();
    size_t slash = exe.rfind('/');
    FTitle = slash == AnsiString::npos ? exe : exe.substr(slash + 1);
  }
}

void TApplication::SetTitle(const AnsiString& value) {
  FTitle = value;
  // Windows without a caption bar carry the title (TCustomForm::WindowName).
  if (!QCoreApplication::instance()) return;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* fw = dynamic_cast<TFormWidget*>(w))
      if (auto* form = dynamic_cast<TCustomForm*>(fw->Control())) form->TextChanged();
}

void TApplication::Run() {
  Initialize();
  FRunning = true;
  if (FMainForm) {
    TCustomForm* main = FMainForm;
    Guarded([&] { main->Show(); });
    if (!FTerminated && FMainForm) QApplication::exec();
  }
  FRunning = false;
  // The end of the program: the application frees what it owns, newest first.
  while (ComponentCount() > 0) {
    TComponent* c = Components(ComponentCount() - 1);
    if (auto* form = dynamic_cast<TCustomForm*>(c)) form->Free();
    else delete c;
  }
  FMainForm = nullptr;
  FTerminated = false;
}

void TApplication::Terminate() {
  FTerminated = true;
  // Ends the main loop and every loop running inside it (a preview's, a message box's).
  if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
  EnsureGuiApplication();
  QCoreApplication::processEvents();
}

AnsiString TApplication::ExeName() const {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return AnsiString();
  return Utf8ToCp936(AnsiString(path, static_cast<size_t>(n)));
}

int TApplication::MessageBox(const AnsiString& Text, const AnsiString& Caption, UINT Flags) {
  return ShowMessageRequest(MessageBoxRequest(Text, Caption, Flags));
}

void TApplication::HandleException(const AnsiString& message) {
  TMessageRequest r;
  r.Text = message;
  r.Caption = FTitle;
  r.Icon = mtError;
  r.Buttons = {mbOK};
  ShowMessageRequest(r);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == FMainForm) FMainForm = nullptr;
}

TApplication* const Application = new TApplication(nullptr);
