// The standard controls on Qt widgets (see StdCtrls.h).
#include "platform/vcl/StdCtrls.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>
#include <QPushButton>

#include "platform/gdi/QtGdi.h"
#include "platform/rtl/Charset.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/QtControls.h"

// =============================================================================================
// TCustomLabel

const TClassInfo& TCustomLabel::StaticClassInfo() {
  using C = TCustomLabel;
  // A local static is built on the first call and shared afterwards. The parent's StaticClassInfo
  // is an argument of the builder, so the whole ancestor chain exists before this entry does. Font
  // has a getter and no setter.
  static const TClassInfo info =
      TClassBuilder<C>("TCustomLabel", &TGraphicControl::StaticClassInfo())
          .Property("Align", &C::Align, &C::SetAlign, TypeInfoTAlign, alNone)
          .Property("AutoSize", &C::AutoSize, &C::SetAutoSize, true)
          .Property("Caption", &C::Caption, &C::SetCaption)
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clBtnFace)
          .Property("Enabled", &C::Enabled, &C::SetEnabled, true)
          .Property("Font", &C::Font, nullptr)
          .Property("ParentColor", &C::ParentColor, &C::SetParentColor, true)
          .Property("ParentFont", &C::ParentFont, &C::SetParentFont, true)
          .Property("Transparent", &C::Transparent, &C::SetTransparent, false)
          .Property("Visible", &C::Visible, &C::SetVisible, true)
          .Event("OnClick", &C::OnClick)
          .Event("OnMouseDown", &C::OnMouseDown)
          .Event("OnMouseMove", &C::OnMouseMove)
          .Event("OnMouseUp", &C::OnMouseUp);
  return info;
}

const TClassInfo& TLabel::StaticClassInfo() {
  // Adds no properties, only Constructor(), which the entry of TCustomLabel lacks. The TEdit,
  // TButton and TBitBtn entries follow the same pattern.
  static const TClassInfo info =
      TClassBuilder<TLabel>("TLabel", &TCustomLabel::StaticClassInfo()).Constructor();
  return info;
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // The size holds until AdjustBounds first measures the caption; with AutoSize off it stays until
  // someone sets another.
  SetBounds(0, 0, 65, 17);
}

// Switching on measures at once. Switching off leaves the label at its last size, because
// AdjustBounds then returns early.
void TCustomLabel::SetAutoSize(bool value) {
  FAutoSize = value;
  AdjustBounds();
}

void TCustomLabel::SetTransparent(bool value) {
  FTransparent = value;
  Invalidate();
}

void TCustomLabel::Loaded() {
  // The base goes first because AdjustBounds does nothing while csLoading is set; the call after
  // it makes up for the measuring skipped during loading.
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::Changed() {
  // The size is brought up to date before the base reacts to the change, so the base already sees
  // the new bounds.
  AdjustBounds();
  TGraphicControl::Changed();
}

void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || ComponentState().Contains(csLoading)) return;
  // Measuring uses a canvas of its own, not the control's, so it can happen outside Paint. That
  // canvas starts with its own font, hence the Assign before TextExtent. Paint assigns the same
  // font, which keeps the measured and the drawn text equal in size.
  TCanvas measure;
  measure.Font()->Assign(*Font());
  TSize size = measure.TextExtent(Caption());
  SetBounds(Left(), Top(), size.cx, size.cy);
}

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  if (!FTransparent) FillSolid(canvas, ClientRect(), Color());
  canvas->Font()->Assign(*Font());
  // A clear brush lets TextOut draw the characters without filling behind them, which a
  // transparent label depends on. It is set after FillSolid has laid down the colour.
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut(0, 0, Caption());
}

// =============================================================================================
// TCustomEdit

const TClassInfo& TCustomEdit::StaticClassInfo() {
  using C = TCustomEdit;
  // The defaults given for Color (clWindow) and TabStop (true) are the values the constructor
  // sets; change them in both places together.
  static const TClassInfo info =
      TClassBuilder<C>("TCustomEdit", &TWinControl::StaticClassInfo())
          .Property("AutoSelect", &C::AutoSelect, &C::SetAutoSelect, true)
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clWindow)
          .Property("Enabled", &C::Enabled, &C::SetEnabled, true)
          .Property("Font", &C::Font, nullptr)
          .Property("MaxLength", &C::MaxLength, &C::SetMaxLength, 0)
          .Property("ParentColor", &C::ParentColor, &C::SetParentColor, false)
          .Property("ParentFont", &C::ParentFont, &C::SetParentFont, true)
          .Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly, false)
          .Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1)
          .Property("TabStop", &C::TabStop, &C::SetTabStop, true)
          .Property("Text", &C::Text, &C::SetText)
          .Property("Visible", &C::Visible, &C::SetVisible, true)
          .Event("OnChange", &C::OnChange)
          .Event("OnClick", &C::OnClick)
          .Event("OnEnter", &C::OnEnter)
          .Event("OnExit", &C::OnExit)
          .Event("OnKeyDown", &C::OnKeyDown);
  return info;
}

const TClassInfo& TEdit::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TEdit>("TEdit", &TCustomEdit::StaticClassInfo()).Constructor();
  return info;
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

void TCustomEdit::SetMaxLength(int32_t value) {
  // The limit is only stored here; TextChanged applies it, counting bytes of the text and not
  // characters.
  FMaxLength = value;
  Changed();
}

void TCustomEdit::SetReadOnly(bool value) {
  FReadOnly = value;
  Changed();
}

void TCustomEdit::Change() { OnChange(this); }

void TCustomEdit::DoEnter() {
  // A click that brings the focus goes on to the widget, which puts the caret at the click.
  if (FAutoSelect) SelectAll();
  // The base comes last so that an OnEnter handler finds the selection made and can still replace
  // it.
  TWinControl::DoEnter();
}

namespace {
// QLineEdit selects its text by itself when Tab brings the focus; whether a field selects is
// the field's AutoSelect (TCustomEdit::DoEnter), so the widget takes such an entry as any other.
class TEditWidget : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void focusInEvent(QFocusEvent* event) override {
    // A QFocusEvent's reason cannot be changed, so the base gets a new event with a neutral one.
    // The return keeps it from handling the same entry twice.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
      QFocusEvent entry(QEvent::FocusIn, Qt::OtherFocusReason);
      QLineEdit::focusInEvent(&entry);
      return;
    }
    QLineEdit::focusInEvent(event);
  }
};

// The text of a field is code page 936: a character that the code page does not hold is not
// taken, typed or pasted, so that the field shows what is stored and printed.
class TCodePageValidator : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    // The whole resulting text is judged, not just the new character, so one unsuitable character
    // rejects the entire paste. The answer is never Intermediate, as no later typing could make
    // such a character fit.
    return Cp936Holds(input.toStdString()) ? Acceptable : Invalid;
  }
};

}  // namespace

QWidget* TCustomEdit::CreateWidget(QWidget* parentWidget) {
  auto* edit = new TEditWidget(parentWidget);
  edit->setFrame(true);
  // The edit is the validator's parent and deletes it along with itself.
  edit->setValidator(new TCodePageValidator(edit));
  // textEdited reports the user's edits only, so setText from this class does not come back here.
  // Naming edit as the context ends the connection when the widget goes.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
    Guarded([&] {
      // What the operator typed; SetText would write it back into the field.
      FFromWidget = true;
      try {
        SetText(AStr(text));
      } catch (...) {
        // Without this reset, an exception from an OnChange handler would leave the flag set, and
        // TextChanged would no longer pass texts set by code to the widget.
        FFromWidget = false;
        throw;
      }
      FFromWidget = false;
    });
  });
  return edit;
}

QString TCustomEdit::StyleSheet() const {
  // The background comes from the virtual BackgroundColor, not from Color, so a derived field can
  // vary it without rewriting the sheet.
  return QString("QLineEdit { background-color: %1; color: %2; }")
      .arg(CssColor(BackgroundColor()), CssColor(Font()->Color()));
}

void TCustomEdit::UpdateWidget() {
  TWinControl::UpdateWidget();
  auto* edit = static_cast<QLineEdit*>(Widget());
  QString text = QStr(Text());
  // setText moves the caret to the end and drops the selection, so it is skipped when an update
  // concerns something else, such as the colour or ReadOnly.
  if (edit->text() != text) {
    QSignalBlocker block(edit);
    edit->setText(text);
  }
  edit->setReadOnly(FReadOnly);
  edit->setStyleSheet(StyleSheet());
}

void TCustomEdit::TextChanged() {
  if (HandleAllocated() && !FFromWidget) {
    auto* edit = static_cast<QLineEdit*>(Widget());
    QSignalBlocker block(edit);
    edit->setText(QStr(Text()));
  }
  // The byte limit cuts what was typed, as the original's field does not take more.
  if (FMaxLength > 0 && static_cast<int32_t>(Text().size()) > FMaxLength) {
    // Whole characters only: a double-byte character that does not fit goes entirely.
    size_t keep = 0;
    const AnsiString& t = Text();
    while (keep < t.size()) {
      // A byte from 0x81 up leads a double-byte character unless it is the last byte, which counts
      // alone. With a limit of 5 and two letters followed by two double-byte characters (6 bytes),
      // keep goes 1, 2, 4; the next step would reach 6, so 4 bytes stay.
      size_t n = static_cast<unsigned char>(t[keep]) >= 0x81 && keep + 1 < t.size() ? 2 : 1;
      if (keep + n > static_cast<size_t>(FMaxLength)) break;
      keep += n;
    }
    FFromWidget = false;  // the field shows the cut text
    SetText(t.substr(0, keep));
    // The SetText above brings the shortened text through TextChanged again, and that pass runs
    // Change. Going on here would report the change twice.
    return;
  }
  // Text set while the component is loading does not run OnChange.
  if (!ComponentState().Contains(csLoading)) Change();
}

// Byte offsets of the text against character offsets of the widget.
static int32_t CharsToBytes(const AnsiString& text, int chars) {
  // For "a中b", 2 characters give 3 bytes, since 中 takes two in code page 936.
  QString s = QStr(text).left(chars);
  return static_cast<int32_t>(AStr(s).size());
}
// The reverse way: 3 bytes of "a中b" give 2 characters. Zero or negative offsets give 0, and an
// offset past the end gives the full length.
static int BytesToChars(const AnsiString& text, int32_t bytes) {
  if (bytes <= 0) return 0;
  return static_cast<int>(QStr(text.substr(0, static_cast<size_t>(bytes))).size());
}

void TCustomEdit::SelectAll() {
  // The fields are written even when a widget exists, but SelStart and SelLength read them only
  // while there is none; otherwise the widget's own selection counts.
  FSelStart = 0;
  FSelLength = static_cast<int32_t>(Text().size());
  if (HandleAllocated()) static_cast<QLineEdit*>(Widget())->selectAll();
}

int32_t TCustomEdit::SelStart() const {
  auto* self = const_cast<TCustomEdit*>(this);
  if (!self->HandleAllocated()) return FSelStart;
  auto* edit = static_cast<QLineEdit*>(self->Widget());
  // selectionStart is -1 when nothing is selected, so the caret position stands in for it.
  int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  return CharsToBytes(Text(), start);
}

int32_t TCustomEdit::SelLength() const {
  auto* self = const_cast<TCustomEdit*>(this);
  if (!self->HandleAllocated()) return FSelLength;
  auto* edit = static_cast<QLineEdit*>(self->Widget());
  if (!edit->hasSelectedText()) return 0;
  return static_cast<int32_t>(AStr(edit->selectedText()).size());
}

void TCustomEdit::SetSelStart(int32_t value) {
  FSelStart = value;
  // Setting the start drops any selection, in the field and in the widget alike, so callers set
  // SelStart first and SelLength after it.
  FSelLength = 0;
  if (HandleAllocated()) static_cast<QLineEdit*>(Widget())->setCursorPosition(BytesToChars(Text(), value));
}

void TCustomEdit::SetSelLength(int32_t value) {
  FSelLength = value;
  if (HandleAllocated()) {
    int start = BytesToChars(Text(), SelStart());
    // Both ends are converted from the start of the text and then subtracted, because a byte
    // length alone does not tell the character count. In "a中b", start 1 and length 2 become
    // characters 1 to 2, a selection of one.
    int end = BytesToChars(Text(), SelStart() + value);
    static_cast<QLineEdit*>(Widget())->setSelection(start, end - start);
  }
}

AnsiString TCustomEdit::SelText() const {
  int32_t start = SelStart(), length = SelLength();
  // A caret at or behind the end has nothing after it; answering here keeps substr within the
  // text.
  if (start >= static_cast<int32_t>(Text().size())) return AnsiString();
  return Text().substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

// =============================================================================================
// TCustomButton

const TClassInfo& TCustomButton::StaticClassInfo() {
  using C = TCustomButton;
  static const TClassInfo info =
      TClassBuilder<C>("TCustomButton", &TWinControl::StaticClassInfo())
          .Property("Caption", &C::Caption, &C::SetCaption)
          .Property("Enabled", &C::Enabled, &C::SetEnabled, true)
          .Property("Font", &C::Font, nullptr)
          .Property("ParentFont", &C::ParentFont, &C::SetParentFont, true)
          .Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1)
          .Property("TabStop", &C::TabStop, &C::SetTabStop, true)
          .Property("Visible", &C::Visible, &C::SetVisible, true)
          .Event("OnClick", &C::OnClick)
          .Event("OnEnter", &C::OnEnter)
          .Event("OnExit", &C::OnExit)
          .Event("OnKeyDown", &C::OnKeyDown);
  return info;
}

const TClassInfo& TButton::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TButton>("TButton", &TCustomButton::StaticClassInfo()).Constructor();
  return info;
}

const TClassInfo& TBitBtn::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TBitBtn>("TBitBtn", &TCustomButton::StaticClassInfo()).Constructor();
  return info;
}

TCustomButton::TCustomButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

QWidget* TCustomButton::CreateWidget(QWidget* parentWidget) {
  auto* button = new QPushButton(parentWidget);
  // Enter clicks the focused button as Space does (Qt gives Enter only to dialogs' buttons).
  button->setAutoDefault(true);
  // Click runs inside Guarded, like the edit's handler, so exceptions from OnClick code meet
  // Guarded before Qt's signal code.
  QObject::connect(button, &QPushButton::clicked, button, [this] { Guarded([&] { Click(); }); });
  return button;
}

QString TCustomButton::StyleSheet() const { return QString(); }

void TCustomButton::UpdateWidget() {
  TWinControl::UpdateWidget();
  auto* button = static_cast<QPushButton*>(Widget());
  button->setText(QStr(Caption()));
  QString css = StyleSheet();
  // The font's colour is applied only in this fallback; a derived button that returns its own
  // sheet must set the text colour there.
  if (css.isEmpty())
    css = QString("QPushButton { color: %1; }").arg(CssColor(Font()->Color()));
  button->setStyleSheet(css);
}

// =============================================================================================
// TCustomGroupBox

const TClassInfo& TCustomGroupBox::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCustomGroupBox>("TCustomGroupBox", &TWinControl::StaticClassInfo());
  return info;
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 105);
  SetColor(clBtnFace);
}

void TCustomGroupBox::SetFrameColor(TColor value) {
  FFrameColor = value;
  Invalidate();
}

// The caption straddles the top line, so the inner area starts below its full height. At 185 x 105
// with a caption 13 high the result is (1, 13, 184, 104); without a caption the top is 1, just
// inside the line.
TRect TCustomGroupBox::AlignRect() const {
  int32_t top = 1;
  if (!Caption().empty()) {
    TCanvas measure;
    measure.Font()->Assign(*Font());
    top = measure.TextHeight(Caption());
  }
  return Rect(1, top, Width() - 1, Height() - 1);
}

// The order matters: background, frame, then the caption's patch, which must cover a piece of the
// finished top line before the text goes on it.
void TCustomGroupBox::PaintWindow(TCanvas* canvas) {
  FillSolid(canvas, ClientRect(), Color());
  int32_t top = 0, textWidth = 0, textHeight = 0;
  if (!Caption().empty()) {
    canvas->Font()->Assign(*Font());
    textWidth = canvas->TextWidth(Caption());
    textHeight = canvas->TextHeight(Caption());
    // The line runs through the middle of the caption: a text 13 high puts it at y = 6. Without a
    // caption it stays at 0.
    top = textHeight / 2;
  }
  const int32_t w = Width(), h = Height();
  FillSolid(canvas, Rect(0, top, w, top + 1), FFrameColor);
  FillSolid(canvas, Rect(0, h - 1, w, h), FFrameColor);
  FillSolid(canvas, Rect(0, top, 1, h), FFrameColor);
  FillSolid(canvas, Rect(w - 1, top, w, h), FFrameColor);
  if (textWidth > 0) {
    // The patch leaves two pixels on each side of the text: a caption 40 wide clears x from 6 to
    // 50 and is drawn from 8 to 48.
    FillSolid(canvas, Rect(6, 0, 10 + textWidth, textHeight), Color());
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(8, 0, Caption());
  }
}
