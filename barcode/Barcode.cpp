// The report printable barcode (see Barcode.h).
#include "barcode/Barcode.h"

#include "platform/db/DB.h"
#include "platform/vcl/Graphics.h"

namespace {

// Both SetBar_Caption and StoreCaption cut to this length, so a stored caption and a newly fetched
// text are compared in the same shortened form.
constexpr size_t kMaxCaption = 50;  // bytes of the code text that the engine takes

// True when the bars follow one another from left to right. The answer picks the axis along which
// Alignment moves the symbol and AutoSize resizes the control; every other rotation works on the
// vertical axis.
bool Across(btCodeRotate rotation) { return rotation == rotate_000 || rotation == rotate_180; }

}  // namespace

// The published part in the order of the stored form: for the ordinal properties the stored
// default is the value of a new printable; AutoSize, Bar_PrintEmpty and Bar_FontScaling are
// always written.
const TClassInfo& TQRBarcode::StaticClassInfo() {
  using C = TQRBarcode;
  // Built on the first call, so the registration below can ask for it during static
  // initialization; the base class's info is fetched first in the same way.
  static const TClassInfo info =
      TClassBuilder<C>("TQRBarcode", &TQRDBText::StaticClassInfo())
          .Property("AutoSize", &C::AutoSize, &C::SetAutoSize)
          .Property("Bar_Caption", &C::Bar_Caption, &C::SetBar_Caption)
          .Property("Bar_CodeAddon", &C::Bar_CodeAddon, &C::SetBar_CodeAddon)
          .Property("Bar_CodeType", &C::Bar_CodeType, &C::SetBar_CodeType, TypeInfo_btCodeTypes,
                    EAN_8)
          .Property("Bar_HeightPercent", &C::Bar_HeightPercent, &C::SetBar_HeightPercent, 100)
          .Property("Bar_HumanReadable", &C::Bar_HumanReadable, &C::SetBar_HumanReadable, true)
          .Property("Bar_ModuleWidth", &C::Bar_ModuleWidth, &C::SetBar_ModuleWidth,
                    TypeInfo_btCodeSizes, SC2)
          .Property("Bar_Ratio", &C::Bar_Ratio, &C::SetBar_Ratio, TypeInfo_btCodeRatio, Ratio_3)
          .Property("Bar_Rotation", &C::Bar_Rotation, &C::SetBar_Rotation, TypeInfo_btCodeRotate,
                    rotate_000)
          .Field("Bar_PrintEmpty", &C::Bar_PrintEmpty)
          .Property("Bar_Fontname", &C::Bar_Fontname, &C::SetBar_Fontname)
          .Property("Bar_FontScaling", &C::Bar_FontScaling, &C::SetBar_FontScaling)
          .Property("Code_Version", &C::Code_Version, &C::SetCode_Version)
          .Constructor();
  return info;
}

// The variable exists only to run RegisterClass before main; the comma expression supplies its
// value.
static const bool registered = (RegisterClass(TQRBarcode::StaticClassInfo()), true);

// The engine must exist before anything else, as every Bar_ property reads and writes through it.
// Its size is copied before Bar_ZoomSize goes on, so the control starts with the engine's initial
// size. Being owned, the engine is freed with this component.
TQRBarcode::TQRBarcode(TComponent* AOwner) : TQRDBText(AOwner) {
  FBarcode = new TCustomBarcode(this);  // owned, never given a parent
  SetWidth(FBarcode->Width());
  SetHeight(FBarcode->Height());
  FBarcode->SetBar_ZoomSize(true);
}

// ---------------------------------------------------------------------------------------------
// The forwarding properties. A write that the engine refuses raises before BarChanged.

void TQRBarcode::SetAutoSize(bool value) {
  // AutoSize overrides Alignment when the symbol is placed and lets Paint set the control's
  // length, so a change needs a fresh paint.
  TQRDBText::SetAutoSize(value);
  BarChanged();
}

AnsiString TQRBarcode::Bar_Caption() const { return FBarcode->Bar_Caption(); }

void TQRBarcode::SetBar_Caption(const AnsiString& value) {
  FBarcode->SetBar_Caption(value.substr(0, kMaxCaption));
  BarChanged();
}

AnsiString TQRBarcode::Bar_CodeAddon() const { return FBarcode->Bar_CodeAddon(); }

void TQRBarcode::SetBar_CodeAddon(const AnsiString& value) {
  FBarcode->SetBar_CodeAddon(value);
  BarChanged();
}

btCodeTypes TQRBarcode::Bar_CodeType() const { return FBarcode->Bar_CodeType(); }

void TQRBarcode::SetBar_CodeType(btCodeTypes value) {
  FBarcode->SetBar_CodeType(value);
  BarChanged();
}

int32_t TQRBarcode::Bar_HeightPercent() const { return FBarcode->Bar_HeightPercent(); }

void TQRBarcode::SetBar_HeightPercent(int32_t value) {
  FBarcode->SetBar_HeightPercent(value);
  BarChanged();
}

bool TQRBarcode::Bar_HumanReadable() const { return FBarcode->Bar_HumanReadable(); }

void TQRBarcode::SetBar_HumanReadable(bool value) {
  FBarcode->SetBar_HumanReadable(value);
  BarChanged();
}

btCodeSizes TQRBarcode::Bar_ModuleWidth() const { return FBarcode->Bar_ModuleWidth(); }

void TQRBarcode::SetBar_ModuleWidth(btCodeSizes value) {
  FBarcode->SetBar_ModuleWidth(value);
  BarChanged();
}

btCodeRatio TQRBarcode::Bar_Ratio() const { return FBarcode->Bar_Ratio(); }

void TQRBarcode::SetBar_Ratio(btCodeRatio value) {
  FBarcode->SetBar_Ratio(value);
  BarChanged();
}

btCodeRotate TQRBarcode::Bar_Rotation() const { return FBarcode->Bar_Rotation(); }

void TQRBarcode::SetBar_Rotation(btCodeRotate value) {
  FBarcode->SetBar_Rotation(value);
  BarChanged();
}

AnsiString TQRBarcode::Bar_Fontname() const { return FBarcode->Bar_Fontname(); }

void TQRBarcode::SetBar_Fontname(const AnsiString& value) {
  FBarcode->SetBar_Fontname(value);
  BarChanged();
}

int32_t TQRBarcode::Bar_FontScaling() const { return FBarcode->Bar_Fontscaling(); }

void TQRBarcode::SetBar_FontScaling(int32_t value) {
  FBarcode->SetBar_Fontscaling(value);
  BarChanged();
}

AnsiString TQRBarcode::Code_Version() const { return FBarcode->Code_Version(); }

void TQRBarcode::SetCode_Version(const AnsiString&) {}

// Nothing is measured here: the control's size follows a changed setting only when Paint next
// runs.
void TQRBarcode::BarChanged() { Invalidate(); }

// ---------------------------------------------------------------------------------------------
// Text, print and paint

bool TQRBarcode::StoreCaption(const AnsiString& text) {
  const AnsiString caption = text.substr(0, kMaxCaption);
  // The comparison uses the cut text; a 60-byte text compared whole would never match its stored
  // 50 bytes, and every print would ask for a repaint.
  if (Bar_Caption() == caption) return false;
  FBarcode->SetBar_Caption(caption);
  return true;
}

AnsiString TQRBarcode::GetPrintText() {
  // All three conditions must hold before the field is looked up. Since Print and Paint store what
  // they fetch in Bar_Caption, the fallback returns the text stored last.
  TDataSet* dataSet = DataSet();
  if (dataSet && !DataField().empty() && dataSet->Active())
    return dataSet->FieldByName(DataField())->DisplayText();
  return Bar_Caption();
}

void TQRBarcode::Print(int32_t OfsX, int32_t OfsY) {
  AnsiString text = GetPrintText();
  // The handler runs before the text is stored, so whatever it leaves in text is what gets
  // encoded. It is not called at design time.
  if (OnPrint && !IsDesigning()) OnPrint(this, text);
  if (StoreCaption(text)) BarChanged();
  // Tested after storing, so it judges the current text. Leaving here skips the background fill as
  // well, and comes before the check for a printer.
  if (Bar_Caption().empty() && !Bar_PrintEmpty) return;

  TQuickRep* report = ParentReport();
  TQRPrinter* printer = report ? report->QRPrinter() : nullptr;
  if (!printer) throw Exception("A printable prints only while its report renders a page");
  TCanvas* canvas = printer->Canvas();

  // Report positions are summed in floating point and converted once.
  const long double left = OfsX + Size()->Left();
  const long double top = OfsY + Size()->Top();
  canvas->Brush()->SetColor(Color());
  // The far edges are converted from the summed position, not by adding a converted width, so
  // printables that share an edge round it to the same device unit.
  canvas->FillRect(Rect(printer->XPos(left), printer->YPos(top),
                        printer->XPos(left + Size()->Width()),
                        printer->YPos(top + Size()->Height())));

  if (AutoSize() || Alignment() == taLeftJustify) {
    FBarcode->DrawAt(canvas, printer->XPos(left), printer->YPos(top));
    return;
  }

  TSize drawn;
  FBarcode->DrawAt(canvas, -10000, -10000, &drawn);  // measures: nothing reaches the page
  const bool right = Alignment() == taRightJustify;
  int32_t x, y;
  // Alignment acts along the symbol's length: taRightJustify means the right edge here and the
  // bottom edge for an upright symbol. With a rectangle from 200 to 500 and a drawn width of 120,
  // right gives x = 380 and centred gives 350 - 60 = 290.
  if (Across(Bar_Rotation())) {
    x = right ? printer->XPos(left + Size()->Width()) - drawn.cx
              : printer->XPos(left + Size()->Width() / 2) - drawn.cx / 2;
    y = printer->YPos(top);
  } else {
    x = printer->XPos(left);
    y = right ? printer->YPos(top + Size()->Height()) - drawn.cy
              : printer->YPos(top + Size()->Height() / 2) - drawn.cy / 2;
  }
  FBarcode->DrawAt(canvas, x, y);
}

void TQRBarcode::Paint() {
  TCanvas* canvas = Canvas();
  // Without a painter nothing happens at all: the caption is not stored and the size stays as it
  // is.
  if (!canvas || !canvas->Painter()) return;
  canvas->Brush()->SetColor(Color());
  // Filled before the mapping mode changes, because Width and Height are in pixels.
  canvas->FillRect(Rect(0, 0, Width(), Height()));
  // This paint draws the caption it stores, so it asks for no repaint of its own: one would
  // come back here without end whenever the stored caption differs from the text (a text cut
  // to 50 bytes, a Codabar text that the encoding upper-cases).
  StoreCaption(GetPrintText());

  // One logical unit is Zoom / 100 pixels.
  const int32_t zoom = Zoom();
  HDC dc = canvas->Handle();
  // The mode must be set first, since the extent calls have no effect in MM_TEXT. At zoom 50 the
  // viewport extent is 48 against a window extent of 96, so 96 logical units cover 48 pixels.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 96, 96, nullptr);
  const int32_t v = MulDiv(96, zoom, 100);
  SetViewportExtEx(dc, v, v, nullptr);

  const bool across = Across(Bar_Rotation());
  TSize drawn;
  if (AutoSize() || Alignment() == taLeftJustify) {
    FBarcode->DrawAt(canvas, 0, 0, &drawn);
    // The drawn size is in logical units and the control's size in pixels, hence the scaling: 240
    // units at zoom 50 make 120 pixels.
    if (AutoSize()) {
      if (across) {
        SetWidth(MulDiv(drawn.cx, zoom, 100));
      } else {
        SetHeight(MulDiv(drawn.cy, zoom, 100));
      }
    }
  } else {
    FBarcode->DrawAt(canvas, -10000, -10000, &drawn);
    // The reverse conversion, as DrawAt takes logical units. A control 300 pixels wide at zoom 150
    // is 200 units; a symbol of 120 then starts at 80 when right-justified and at 40 when centred.
    // A symbol longer than the control gets a negative start.
    const int32_t width = MulDiv(Width(), 100, zoom);
    const int32_t height = MulDiv(Height(), 100, zoom);
    const bool right = Alignment() == taRightJustify;
    int32_t x = 0, y = 0;
    if (across) {
      x = right ? width - drawn.cx : (width - drawn.cx) / 2;
    } else {
      y = right ? height - drawn.cy : (height - drawn.cy) / 2;
    }
    FBarcode->DrawAt(canvas, x, y, &drawn);
  }
  // With or without AutoSize, the side across the symbol's length takes the drawn size, so a
  // height set by hand on a horizontal symbol lasts only until the next paint.
  if (across) {
    SetHeight(MulDiv(drawn.cy, zoom, 100));
  } else {
    SetWidth(MulDiv(drawn.cx, zoom, 100));
  }
  // Returns the device context to pixel units for whatever is drawn on it next.
  SetMapMode(dc, MM_TEXT);
}
