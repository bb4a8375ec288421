// The control bases and their widgets (see Controls.h and QtControls.h).
#include "platform/vcl/Controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <exception>

#include "platform/gdi/QtGdi.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/QtControls.h"
#include "platform/vcl/WinUser.h"

// Each identifier is paired with its own value, because the values are negative and have gaps
// (crHandPoint is -21, crHourGlass is -11) and so cannot follow from a position in a list.
const TTypeInfo TypeInfoTCursor{TTypeKind::tkInteger,
                                "TCursor",
                                {},
                                {{crDefault, "crDefault"},
                                 {crNone, "crNone"},
                                 {crArrow, "crArrow"},
                                 {crCross, "crCross"},
                                 {crIBeam, "crIBeam"},
                                 {crHourGlass, "crHourGlass"},
                                 {crHandPoint, "crHandPoint"}}};

// The names stand in the order of TAlign's enumerators, so position and value agree: alBottom is 2
// and sits at index 2. A new alignment has to go to the same place in both.
const TTypeInfo TypeInfoTAlign{TTypeKind::tkEnumeration,
                               "TAlign",
                               {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"},
                               {}};

// =============================================================================================
// TControl

const TClassInfo& TControl::StaticClassInfo() {
  // Built on the first call, which first asks for the base class's info, so the order in which
  // static objects start up does not matter.
  static const TClassInfo info =
      TClassBuilder<TControl>("TControl", &TComponent::StaticClassInfo())
          .Property("Left", &TControl::Left, &TControl::SetLeft)
          .Property("Top", &TControl::Top, &TControl::SetTop)
          .Property("Width", &TControl::Width, &TControl::SetWidth)
          .Property("Height", &TControl::Height, &TControl::SetHeight)
          .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, TypeInfoTCursor, crDefault)
          .Property("Hint", &TControl::Hint, &TControl::SetHint);
  return info;
}

// The control has a font object of its own from the start; a parent's font is copied into it by
// Assign, not shared.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(new TFont) {}

TControl::~TControl() {
  // The derived parts are already gone here, so within RemoveControl the virtual Invalidate is
  // TControl's own and the cast to TWinControl gives null. A windowed control has therefore dealt
  // with its widget in its own destructor.
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // The old area has to be asked for before the fields change, since BoundsRect reads them; the
  // Invalidate below then covers the new area.
  if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
  // An aligned control cannot keep bounds of its own choice: the parent lays its children out
  // again. When the parent's AlignControls itself made this call, its FAligning flag ends the
  // second call at once.
  if (FParent && FAlign != alNone) FParent->AlignControls();
}

void TControl::SetAlign(TAlign value) {
  if (value == FAlign) return;
  FAlign = value;
  if (FParent) FParent->AlignControls();
}

void TControl::SetParent(TWinControl* value) {
  if (value == FParent) return;
  if (value == this) throw EComponentError("A control cannot have itself as its parent");
  // RemoveControl clears FParent, so InsertControl finds the control free. With a null value the
  // control simply stays without a parent.
  if (FParent) FParent->RemoveControl(this);
  if (value) value->InsertControl(this);
}

void TControl::SetVisible(bool value) {
  if (value == FVisible) return;
  // When hiding, this is the request that counts, because a window-less control's Invalidate does
  // nothing once FVisible is false. When showing, it is skipped and the Invalidate after the
  // change asks for the area.
  if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
  FVisible = value;
  Invalidate();
  Changed();
  if (FParent && FAlign != alNone) FParent->AlignControls();
}

void TControl::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Changed();
}

void TControl::SetCursor(TCursor value) {
  if (value == FCursor) return;
  FCursor = value;
  Changed();
}

void TControl::SetText(const AnsiString& value) {
  if (value == FText) return;
  FText = value;
  TextChanged();
}

void TControl::SetColor(TColor value) {
  // Cleared before the comparison, so that setting the very colour the control has taken from its
  // parent still fixes it against later changes of the parent.
  FParentColor = false;
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TControl::SetParentColor(bool value) {
  FParentColor = value;
  // Turning the flag on takes the parent's colour at once; turning it off keeps the present
  // colour.
  if (value) InheritParentLook();
}

void TControl::SetFont(const TFont* value) {
  FFont->Assign(*value);
  FParentFont = false;
  FontChanged();
}

void TControl::SetParentFont(bool value) {
  FParentFont = value;
  if (value) InheritParentLook();
}

void TControl::FontChanged() { Changed(); }

void TControl::Click() { OnClick(this); }

void TControl::Invalidate() {
  if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::SetParentComponent(TComponent* value) {
  // A value that is not a windowed control, null included, leaves the present parent as it is.
  if (auto* parent = dynamic_cast<TWinControl*>(value)) SetParent(parent);
}

void TControl::Loaded() {
  TComponent::Loaded();
  // InsertControl skips this step for a control that is still being read, so the parent's font and
  // colour are taken here, when the stored ParentFont and ParentColor are known.
  InheritParentLook();
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  // The topmost control need not be a form; the cast then gives null, so callers have to test the
  // result.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::Changed() { Invalidate(); }

void TControl::InheritParentLook() {
  if (!FParent) return;
  bool changed = false;
  if (FParentColor && FColor != FParent->FColor) {
    FColor = FParent->FColor;
    changed = true;
  }
  if (FParentFont) {
    // Unlike the colour, the font is copied without a comparison, so a control with ParentFont on
    // reports a change each time. In a windowed control Changed hands the look on to its children,
    // and so it travels down the tree.
    FFont->Assign(*FParent->FFont);
    changed = true;
  }
  if (changed) Changed();
}

// =============================================================================================
// TGraphicControl

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TGraphicControl>("TGraphicControl", &TControl::StaticClassInfo());
  return info;
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>();
  return FCanvas.get();
}

void TGraphicControl::Paint() {}

// =============================================================================================
// TWinControl

const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClassInfo());
  return info;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Nothing reaches this control from its widget any more, whatever Qt sends while it goes.
  if (FEvents) FEvents->Detach();
  // This must happen here and not later: ParentForm follows FParent, which the base destructor is
  // about to clear.
  if (TCustomForm* form = ParentForm(); form && form != this) form->ControlGone(this);
  if (auto* w = dynamic_cast<TControlWidget*>(FWidget)) w->Detach();
  // The list is read afresh on each round, because deleting one child may take others out of it.
  // Removing the child first clears its FParent, so its destructor does not call back here, and
  // frees its widget from this one, so that only the child deletes it.
  while (!FControls.empty()) {
    TControl* c = FControls.back();
    RemoveControl(c);
    delete c;
  }
  // The widget goes before its event filter, as Qt may still send it events while it is being
  // destroyed.
  delete FWidget;
  delete FEvents;
}

void TWinControl::InsertControl(TControl* control) {
  if (control->FParent == this) return;
  if (control->FParent) control->FParent->RemoveControl(control);
  // The list and FParent are set before anything else, because InheritParentLook and Invalidate
  // both work through the parent.
  FControls.push_back(control);
  control->FParent = this;
  if (!control->ComponentState().Contains(csReading)) control->InheritParentLook();
  // A child gets its widget now only if this control has one; otherwise CreateHandle makes it
  // later, together with this control's own.
  if (auto* win = dynamic_cast<TWinControl*>(control); win && FWidget) {
    if (win->FWidget) {
      win->FWidget->setParent(FWidget);
      // Qt hides a widget when it is given a new parent, and its place was relative to the old
      // one, so bounds and visibility are set again.
      win->UpdateWidget();
    } else {
      win->CreateHandle(FWidget);
    }
  }
  control->Invalidate();
  if (control->FAlign != alNone) AlignControls();
}

void TWinControl::RemoveControl(TControl* control) {
  if (control->FParent != this) return;
  // Asked for while FParent still points here, since a window-less child reaches the screen only
  // through its parent. The child is not deleted; from here on it belongs to the caller.
  control->Invalidate();
  FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
  control->FParent = nullptr;
  // The child's widget leaves this one's, so that it never goes with it.
  if (auto* win = dynamic_cast<TWinControl*>(control); win && win->FWidget) {
    // A widget without a parent is a window of its own in Qt, so it is hidden before it is let go
    // and does not turn up on the screen.
    win->FWidget->hide();
    win->FWidget->setParent(nullptr);
  }
}

void TWinControl::PaintControls(TCanvas* canvas) {
  QPainter* painter = canvas->Painter();
  if (!painter) return;
  // A child may change the list while it paints (its size, or others'): walk a copy.
  std::vector<TControl*> controls = FControls;
  for (TControl* c : controls) {
    auto* graphic = dynamic_cast<TGraphicControl*>(c);
    if (!graphic || !c->Visible() ||
        std::find(FControls.begin(), FControls.end(), c) == FControls.end())
      continue;
    // For a child at 10, 20 that is 30 wide and 15 high, its own point 0, 0 lands on 10, 20 here,
    // and drawing past 30, 15 is cut off. IntersectClip keeps the clip already set, so a partial
    // repaint stays partial.
    painter->save();
    painter->translate(c->Left(), c->Top());
    painter->setClipRect(0, 0, c->Width(), c->Height(), Qt::IntersectClip);
    TCanvas* own = graphic->Canvas();
    own->Attach(painter);
    try {
      graphic->Paint();
    } catch (...) {
      // The canvas must let go of the painter on this path too, because the painter ends when the
      // exception reaches paintEvent, while the child keeps its canvas.
      own->Attach(nullptr);
      painter->restore();
      throw;
    }
    own->Attach(nullptr);
    painter->restore();
  }
}

// Repaint requests are worked out in 64 bits and held to the 32-bit range, so that stored bounds
// near its ends do not overflow.
static int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

TRect TControl::BoundsRect() const {
  // With Left 2147483600 and Width 100 the sum is 2147483700, past the 32-bit range, so Right
  // becomes 2147483647 instead of wrapping to a negative edge.
  return Rect(FLeft, FTop, Clamp32(int64_t(FLeft) + FWidth), Clamp32(int64_t(FTop) + FHeight));
}

void TWinControl::InvalidateRect(const TRect& rect) {
  if (FWidget) {
    // QRect takes a width and a height, not edges: 10, 20, 40, 60 becomes a place at 10, 20 with a
    // size of 30 by 40.
    FWidget->update(QRect(rect.Left, rect.Top, Clamp32(int64_t(rect.Right) - rect.Left),
                          Clamp32(int64_t(rect.Bottom) - rect.Top)));
    return;
  }
  // The rectangle moves into the parent's coordinates at each step up: 5, 5, 15, 15 in a control
  // at 100, 50 becomes 105, 55, 115, 65. The request ends at the first control with a widget, or
  // is dropped at a hidden one or at the top.
  if (Parent() && Visible())
    Parent()->InvalidateRect(Rect(Clamp32(int64_t(rect.Left) + Left()),
                                  Clamp32(int64_t(rect.Top) + Top()),
                                  Clamp32(int64_t(rect.Right) + Left()),
                                  Clamp32(int64_t(rect.Bottom) + Top())));
}

void TWinControl::Invalidate() { InvalidateRect(ClientRect()); }

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc,
                              TComponent* root) const {
  // Only direct children are handed out, and those with another owner are passed over.
  for (TControl* c : FControls)
    if (c->Owner() == root) proc(c);
}

void TWinControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Compared before the base call, which overwrites the old size. A mere move needs no new layout,
  // since the children's places are relative to this control.
  bool resized = AWidth != Width() || AHeight != Height();
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FWidget) UpdateWidget();
  if (resized) AlignControls();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  AlignControls();
}

// ---------------------------------------------------------------------------------------------
// The widget

QWidget* TWinControl::Widget() {
  if (!FWidget) {
    // This climbs to the topmost control, whose CreateHandle then goes down through all its
    // children. Asking one control for its widget therefore makes the widgets of the whole tree.
    QWidget* parentWidget = Parent() ? Parent()->Widget() : nullptr;
    if (!FWidget) CreateHandle(parentWidget);  // the parent may have made it meanwhile
  }
  return FWidget;
}

HWND TWinControl::Handle() { return reinterpret_cast<HWND>(Widget()); }

void TWinControl::Update() {
  if (!FWidget || !FWidget->isVisible()) return;
  // The window system maps and exposes a new window through events; only those are handled,
  // never input. A reparenting window manager maps a new window some time after the show
  // returns, and what is painted before that is lost, so the paint waits, for at most a
  // second, until the window is really on the screen.
  QWindow* window = FWidget->window()->windowHandle();
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The wait ends when the window is exposed, when there is no window to wait for, or after 1000
    // ms; with pauses of 5 ms that is at most about 200 rounds.
    if (!window || window->isExposed() || waited.elapsed() >= 1000) break;
    QThread::msleep(5);
  }
  FWidget->repaint();
  // Hands the painted surface to the window system now.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TWinControl::CreateHandle(QWidget* parentWidget) {
  // Qt needs its application object before the first widget is made.
  EnsureGuiApplication();
  FWidget = CreateWidget(parentWidget);
  FEvents = new TControlEvents(this);
  FWidget->installEventFilter(FEvents);
  UpdateWidget();
  for (TControl* c : FControls) {
    auto* win = dynamic_cast<TWinControl*>(c);
    if (!win) continue;
    if (!win->FWidget) {
      win->CreateHandle(FWidget);
    } else {
      win->FWidget->setParent(FWidget);
      win->UpdateWidget();
    }
  }
  // Qt can chain only widgets of the same window, so the tab order is set once, from the top,
  // after every widget below has been made.
  if (!Parent()) UpdateTabOrder();
}

QWidget* TWinControl::CreateWidget(QWidget* parentWidget) {
  return new TControlWidget(this, parentWidget);
}

void TWinControl::UpdateWidget() {
  if (!FWidget) return;
  if (Parent()) {
    // A negative size counts as 0 for a child. A window of its own gets at least 1 by 1, and its
    // place and visibility are left alone here.
    FWidget->setGeometry(Left(), Top(), std::max(Width(), 0), std::max(Height(), 0));
    FWidget->setVisible(Visible());
  } else {
    FWidget->resize(std::max(Width(), 1), std::max(Height(), 1));
  }
  FWidget->setEnabled(Enabled());
  FWidget->setFont(QtFontOf(Font()));
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (Cursor()) {
    case crHandPoint: shape = Qt::PointingHandCursor; break;
    case crIBeam: shape = Qt::IBeamCursor; break;
    case crCross: shape = Qt::CrossCursor; break;
    case crHourGlass: shape = Qt::WaitCursor; break;
    case crNone: shape = Qt::BlankCursor; break;
    default: break;
  }
  // Without a cursor of its own the widget shows that of its parent widget, which differs from
  // crArrow: that one falls to the default case above and sets the arrow.
  if (Cursor() == crDefault) FWidget->unsetCursor();
  else FWidget->setCursor(shape);
  if (AcceptsFocus())
    FWidget->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
  else
    FWidget->setFocusPolicy(Qt::NoFocus);
  FWidget->update();
}

void TWinControl::PaintWindow(TCanvas* canvas) { FillSolid(canvas, ClientRect(), Color()); }

void TWinControl::Changed() {
  // UpdateWidget ends with a repaint request, so none is made here. Without a widget the settings
  // are just stored and the children told.
  if (FWidget) UpdateWidget();
  ChildrenChanged();
}

void TWinControl::InheritParentLook() { TControl::InheritParentLook(); }

// The children that follow this control's font or colour take them again.
void TWinControl::ChildrenChanged() {
  for (TControl* c : std::vector<TControl*>(FControls))
    if (c->FParentFont || c->FParentColor) c->InheritParentLook();
}

// ---------------------------------------------------------------------------------------------
// Alignment

void TWinControl::AlignControls() {
  // Each SetBounds below makes the aligned child call its parent's AlignControls again; the flag
  // stops that from recursing.
  if (FAligning || ComponentState().Contains(csLoading)) return;
  FAligning = true;
  TRect area = AlignRect();
  // These edges close in as children are placed. In an area of 200 by 100, a top child 22 high, a
  // bottom child 18 high and a left child 50 wide leave the client child 150 by 60 at 50, 22.
  int32_t left = area.Left, top = area.Top, right = area.Right, bottom = area.Bottom;
  auto place = [&](TAlign which) {
    for (TControl* c : std::vector<TControl*>(FControls)) {
      // A hidden child takes no room; SetVisible lays the children out again when it is shown.
      if (c->FAlign != which || !c->Visible()) continue;
      switch (which) {
        case alTop:
          c->SetBounds(left, top, right - left, c->Height());
          // The height is read again after SetBounds, so the next child starts below what this one
          // really took.
          top += c->Height();
          break;
        case alBottom:
          c->SetBounds(left, bottom - c->Height(), right - left, c->Height());
          bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(left, top, c->Width(), bottom - top);
          left += c->Width();
          break;
        case alRight:
          c->SetBounds(right - c->Width(), top, c->Width(), bottom - top);
          right -= c->Width();
          break;
        case alClient:
          c->SetBounds(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
          break;
        default:
          break;
      }
    }
  };
  try {
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) place(a);
  } catch (...) {
    // Left set, the flag would block every later layout of this control.
    FAligning = false;
    throw;
  }
  FAligning = false;
}

// ---------------------------------------------------------------------------------------------
// Focus and keys

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return FWidget && FWidget->hasFocus(); }

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  TCustomForm* form = ParentForm();
  if (form && form != this) form->SetActiveControl(this);
  // The form has already noted the active control, so on a hidden form nothing is lost by leaving
  // the widget alone.
  if (FWidget && FWidget->isVisible()) FWidget->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetTabOrder(int32_t value) {
  FTabOrder = value;
  if (FWidget) {
    // Changing one control's order moves its place in the chain of the whole window, so the chain
    // is built again from the topmost control.
    TWinControl* top = this;
    while (top->Parent()) top = top->Parent();
    top->UpdateTabOrder();
  }
}

void TWinControl::SetTabStop(bool value) {
  if (value == FTabStop) return;
  FTabStop = value;
  Changed();
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) { OnKeyDown(this, Key, Shift); }

void TWinControl::DoEnter() { OnEnter(this); }

void TWinControl::DoExit() { OnExit(this); }

void TWinControl::UpdateTabOrder() {
  // The focusable widgets in tab order: the children of a control by their TabOrder (ties in
  // the order they were inserted), each container's own children where the container stands.
  std::vector<QWidget*> chain;
  std::function<void(TWinControl*)> walk = [&](TWinControl* parent) {
    std::vector<TWinControl*> children;
    for (TControl* c : parent->FControls)
      if (auto* win = dynamic_cast<TWinControl*>(c)) children.push_back(win);
    std::stable_sort(children.begin(), children.end(), [](TWinControl* a, TWinControl* b) {
      // A negative order, the initial -1 included, sorts last: orders 2, -1, 0 come out as 0, 2,
      // -1.
      auto key = [](TWinControl* w) { return w->FTabOrder < 0 ? INT32_MAX : w->FTabOrder; };
      return key(a) < key(b);
    });
    for (TWinControl* w : children) {
      if (!w->FWidget) continue;
      // A container that takes no focus is left out of the chain itself, but its children still
      // join it through the walk below.
      if (w->AcceptsFocus()) chain.push_back(w->FWidget);
      walk(w);
    }
  };
  walk(this);
  // Qt links two widgets per call, so the pairs go in order: first to second, then second to
  // third.
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// =============================================================================================
// The Qt side

void HandleCurrentException() {
  try {
    // Rethrows the exception being handled, so this function may be called only from within a
    // catch block; elsewhere the bare throw ends the program.
    throw;
  } catch (const Exception& e) {
    Application->HandleException(e.Message);
  } catch (const std::exception& e) {
    Application->HandleException(e.what());
  } catch (...) {
    Application->HandleException("Unknown error");
  }
}

void Guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    HandleCurrentException();
  }
}

WORD VirtualKeyOf(const QKeyEvent* event) {
  int k = event->key();
  // Letters and digits have their character codes as virtual keys, so Key_C gives 'C', whatever
  // the Shift state. F5 gives VK_F1 + 4.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return WORD('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return WORD('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return WORD(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; handlers get VK_TAB and tell the two apart by
    // ssShift.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    // Zero means no virtual key: eventFilter then leaves the event to Qt and no key handler runs.
    default: return 0;
  }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState s;
  if (modifiers & Qt::ShiftModifier) s.Include(ssShift);
  if (modifiers & Qt::AltModifier) s.Include(ssAlt);
  if (modifiers & Qt::ControlModifier) s.Include(ssCtrl);
  if (buttons & Qt::LeftButton) s.Include(ssLeft);
  if (buttons & Qt::RightButton) s.Include(ssRight);
  if (buttons & Qt::MiddleButton) s.Include(ssMiddle);
  return s;
}

QFont QtFontOf(const TFont* font) { return QtFontOf(*LogFontOf(font->Handle())); }

QString CssColor(TColor color) {
  return QtColorOf(ColorToRGB(color)).name(QColor::HexRgb);
}

void FillSolid(TCanvas* canvas, const TRect& r, TColor color) {
  // The canvas's brush keeps this colour afterwards.
  canvas->Brush()->SetColor(color);
  canvas->FillRect(r);
}

// ---------------------------------------------------------------------------------------------

TControlWidget::TControlWidget(TWinControl* control, QWidget* parent)
    : QWidget(parent), FControl(control) {
  // Without tracking, Qt reports moves only while a button is held, and OnMouseMove would miss the
  // rest.
  setMouseTracking(true);
}

void TControlWidget::paintEvent(QPaintEvent*) {
  if (!FControl) return;
  QPainter painter(this);
  TCanvas canvas(&painter);
  try {
    FControl->PaintWindow(&canvas);
    FControl->PaintControls(&canvas);
  } catch (...) {
    // The error box waits until the paint is over: a modal box inside a paint would paint
    // this window again from within its own paint.
    std::exception_ptr error = std::current_exception();
    // The lambda's copy of the exception pointer keeps the exception alive until the event loop
    // runs it. It is tied to qApp and not to this widget, so it still runs if the widget is gone
    // by then.
    QMetaObject::invokeMethod(
        qApp, [error] { Guarded([&] { std::rethrow_exception(error); }); }, Qt::QueuedConnection);
  }
}

// The graphic child that takes the mouse at a point: the topmost visible and enabled one.
TControl* TControlWidget::TargetAt(const QPoint& pos) const {
  if (!FControl) return nullptr;
  // Runs backwards because PaintControls paints in list order, which puts the last child on top.
  for (int i = FControl->ControlCount() - 1; i >= 0; --i) {
    TControl* c = FControl->Controls(i);
    if (!dynamic_cast<TGraphicControl*>(c) || !c->Visible() || !c->Enabled()) continue;
    const TRect r = c->BoundsRect();
    // The right and bottom edges are outside: a child at Left 10 with Width 20 takes x from 10 to
    // 29, so neighbours do not share a pixel.
    if (pos.x() >= r.Left && pos.x() < r.Right && pos.y() >= r.Top && pos.y() < r.Bottom)
      return c;
  }
  return nullptr;
}

static TMouseButton ButtonOf(Qt::MouseButton b) {
  return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
}

void TControlWidget::mousePressEvent(QMouseEvent* event) {
  if (!FControl) return;
  QPoint pos = event->position().toPoint();
  TControl* target = TargetAt(pos);
  // The target is kept so that the moves and the release that follow go to the same control, even
  // when the mouse has left its bounds.
  FPressed = target;
  FPressedSelf = !target;
  TControl* c = target ? target : static_cast<TControl*>(FControl);
  int x = target ? pos.x() - target->Left() : pos.x();
  int y = target ? pos.y() - target->Top() : pos.y();
  Guarded([&] {
    c->OnMouseDown(c, ButtonOf(event->button()),
                   ShiftStateOf(event->modifiers(), event->buttons()), x, y);
  });
}

void TControlWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!FControl) return;
  QPoint pos = event->position().toPoint();
  TControl* pressed = FPressed;
  bool self = FPressedSelf;
  // Cleared before any handler runs, because a handler may free the child or this widget; the
  // local copies serve the rest of the method.
  FPressed = nullptr;
  FPressedSelf = false;
  QPointer<TControlWidget> alive(this);
  if (pressed) {
    // The press went to a child: so do the release and, over it, the click.
    bool still = false;
    // Only pointers are compared here, since a child that left the list after the press may have
    // been deleted and must not be touched.
    for (int i = 0; i < FControl->ControlCount(); ++i) still |= FControl->Controls(i) == pressed;
    if (!still) return;
    int x = pos.x() - pressed->Left(), y = pos.y() - pressed->Top();
    Guarded([&] {
      pressed->OnMouseUp(pressed, ButtonOf(event->button()),
                         ShiftStateOf(event->modifiers(), event->buttons()), x, y);
    });
    // OnMouseUp may have changed everything, so the widget, the control and the child under the
    // mouse are looked up again. A release outside the child, or of another button, gives no
    // click.
    if (alive && FControl && TargetAt(pos) == pressed && event->button() == Qt::LeftButton)
      Guarded([&] { pressed->Click(); });
  } else if (self) {
    TWinControl* c = FControl;
    Guarded([&] {
      c->OnMouseUp(c, ButtonOf(event->button()),
                   ShiftStateOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
    });
    if (alive && FControl && rect().contains(pos) && !TargetAt(pos) &&
        event->button() == Qt::LeftButton)
      Guarded([&] { c->Click(); });
  }
}

void TControlWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!FControl) return;
  QPoint pos = event->position().toPoint();
  TControl* target = FPressed ? FPressed : TargetAt(pos);
  TControl* c = target ? target : static_cast<TControl*>(FControl);
  int x = target ? pos.x() - target->Left() : pos.x();
  int y = target ? pos.y() - target->Top() : pos.y();
  // A graphic child has no widget to carry a cursor, so the container's cursor is switched while
  // the mouse is over the child.
  if (target && target->Cursor() == crHandPoint) setCursor(Qt::PointingHandCursor);
  else if (target) unsetCursor();
  Guarded([&] { c->OnMouseMove(c, ShiftStateOf(event->modifiers(), event->buttons()), x, y); });
}

void TControlWidget::closeEvent(QCloseEvent* event) {
  // The form decides (OnCloseQuery, OnClose and its close action); the widget itself is never
  // closed by Qt, it is hidden or freed by the form.
  event->ignore();
  if (!FControl || FControl->Parent()) return;
  if (auto* form = dynamic_cast<TCustomForm*>(FControl)) FormCloseRequest(form);
}

// ---------------------------------------------------------------------------------------------

bool TControlEvents::eventFilter(QObject* watched, QEvent* event) {
  if (!FControl || watched != FControl->FWidget) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      // A key that a child left unhandled comes up to its parents: only the control that had
      // it first (the focused one, or the one it was sent to) sees it. That control hands the
      // key to its widget itself (below), so the parents' part of it runs while delivering
      // holds it, and a handler that moved the focus to another window or hid this one does not
      // make the parents take the key for their own.
      static const QEvent* delivering = nullptr;
      if (event == delivering) return false;
      QWidget* focus = QApplication::focusWidget();
      QWidget* self = FControl->FWidget;
      // The focus lies in a widget further down, which had the key first, so this control's
      // handlers are passed over.
      if (focus && focus != self && self->isAncestorOf(focus)) return false;
      auto* ke = static_cast<QKeyEvent*>(event);
      WORD key = VirtualKeyOf(ke);
      if (key == 0) return false;
      TShiftState shift = ShiftStateOf(ke->modifiers());
      QPointer<QWidget> alive(self);
      TWinControl* control = FControl;
      TCustomForm* form = control->ParentForm();
      // With KeyPreview on the form sees the key first; a form without a focused control gets
      // its keys itself.
      if (form && (form->KeyPreview() || form == control))
        Guarded([&] { form->KeyDown(key, shift); });
      if (!alive || !FControl) return true;
      // A form that handles its own keys has already had its KeyDown above and must not get it
      // twice. The key is tested again because the form's handler may have set it to 0.
      if (key != 0 && form != control) Guarded([&] { control->KeyDown(key, shift); });
      if (!alive || !FControl) return true;
      // A handler that cleared the key keeps it from the widget.
      if (key != 0) {
        // A handler inside the delivery may run an event loop of its own and deliver another key,
        // so the outer event is put back afterwards.
        const QEvent* outer = delivering;
        delivering = event;
        // This comes back into the filter with the same event, which the test on delivering lets
        // through to the widget. Returning true then stops Qt's first delivery, so the widget sees
        // the key once.
        QCoreApplication::sendEvent(watched, event);
        delivering = outer;
      }
      event->accept();  // delivered: Qt passes it up no further
      return true;
    }
    case QEvent::FocusIn: {
      TWinControl* control = FControl;
      TCustomForm* form = control->ParentForm();
      if (form && form != control) form->FocusEntered(control);
      return false;
    }
    case QEvent::FocusOut: {
      // Another window taking the focus (a message box, another form) leaves the control
      // entered, as it stays the form's active control.
      auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      TWinControl* control = FControl;
      TCustomForm* form = control->ParentForm();
      if (form && form != control) form->FocusLeft(control);
      return false;
    }
    default:
      return false;
  }
}
