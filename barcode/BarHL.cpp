// The barcode graphic control (see BarHL.h).
#include "barcode/BarHL.h"

#include <cstring>

// Makes the encoder a component that stored forms can hold: the type tables and the class info
// give the component system the names, accessors and defaults of the properties. The control keeps
// no setting itself. A setter checks the value where a limit applies, writes it into
// FBarcode->Params and calls Invalidate; the getters read the same record, and so does the
// encoder. A refused value throws before the write, so the old setting stays and no repaint is
// asked for.
const TTypeInfo TypeInfo_btCodeTypes{
    TTypeKind::tkEnumeration,
    "btCodeTypes",
    {"EAN_8", "EAN_13", "UPC_A", "UPC_E", "CODE39", "CODE25i", "CODE25iP", "CODE128_A",
     "CODE128_B", "CODE128_C", "MSI_Plessey", "Codabar", "Postnet", "Postnet_FIM"},
    {}};
const TTypeInfo TypeInfo_btCodeSizes{
    TTypeKind::tkEnumeration,
    "btCodeSizes",
    {"SC0", "SC1", "SC2", "SC3", "SC4", "SC5", "SC6", "SC7", "SC8", "SC9"},
    {}};
// Ratio_3 is value 0 and Ratio_2 value 1, the order that the range check in SetBar_Ratio relies
// on.
const TTypeInfo TypeInfo_btCodeRatio{TTypeKind::tkEnumeration, "btCodeRatio",
                                     {"Ratio_3", "Ratio_2"}, {}};
const TTypeInfo TypeInfo_btCodeRotate{TTypeKind::tkEnumeration,
                                      "btCodeRotate",
                                      {"rotate_000", "rotate_090", "rotate_180", "rotate_270"},
                                      {}};

namespace {

// SetBar_Caption makes no other length check before it copies, so this limit plus the zero byte
// must fit the Code buffer of TBarcodeParams.
constexpr size_t kMaxCaption = 50;  // bytes of the code text, before its zero byte
constexpr const char* kVersion = "v3.22";

// 20 and 200 pass; everything below 20 (negative values too) and above 200 is refused.
bool PercentOutOfRange(int32_t value) { return static_cast<uint32_t>(value) - 20u > 180u; }

}  // namespace

// The published part in the order of the stored form. Stored defaults are the values of a new
// control; the Booleans without one are always written, the strings whenever not empty.
const TClassInfo& TCustomBarcode::StaticClassInfo() {
  using C = TCustomBarcode;
  // The defaults given here must equal what the TBarcodeParams constructor sets. A property that
  // holds its default is left out of a stored form, so with a mismatch a reloaded control would
  // come back with a different value.
  static const TClassInfo info =
      TClassBuilder<C>("TCustomBarcode", &TGraphicControl::StaticClassInfo())
          .Property("Bar_Caption", &C::Bar_Caption, &C::SetBar_Caption)
          .Property("Bar_CodeAddon", &C::Bar_CodeAddon, &C::SetBar_CodeAddon)
          .Property("Bar_CodeType", &C::Bar_CodeType, &C::SetBar_CodeType, TypeInfo_btCodeTypes,
                    EAN_8)
          .Property("Bar_Fontname", &C::Bar_Fontname, &C::SetBar_Fontname)
          .Property("Bar_Fontscaling", &C::Bar_Fontscaling, &C::SetBar_Fontscaling, 100)
          .Property("Bar_HeightPercent", &C::Bar_HeightPercent, &C::SetBar_HeightPercent, 100)
          .Property("Bar_HighDensity", &C::Bar_HighDensity, &C::SetBar_HighDensity)
          .Property("Bar_HumanReadable", &C::Bar_HumanReadable, &C::SetBar_HumanReadable, true)
          .Property("Bar_ModuleWidth", &C::Bar_ModuleWidth, &C::SetBar_ModuleWidth,
                    TypeInfo_btCodeSizes, SC2)
          .Property("Bar_Ratio", &C::Bar_Ratio, &C::SetBar_Ratio, TypeInfo_btCodeRatio, Ratio_3)
          .Property("Bar_Rotation", &C::Bar_Rotation, &C::SetBar_Rotation, TypeInfo_btCodeRotate,
                    rotate_000)
          .Property("Bar_WidthReduce", &C::Bar_WidthReduce, &C::SetBar_WidthReduce)
          .Property("Bar_ZoomSize", &C::Bar_ZoomSize, &C::SetBar_ZoomSize)
          .Property("Code_Version", &C::Code_Version, &C::SetCode_Version)
          .Event("OnDragDrop", &C::OnDragDrop)
          .Event("OnDragOver", &C::OnDragOver)
          .Event("OnEndDrag", &C::OnEndDrag)
          .Event("OnMouseDown", &C::OnMouseDown)
          .Event("OnMouseMove", &C::OnMouseMove)
          .Event("OnMouseUp", &C::OnMouseUp)
          .Constructor();
  return info;
}

// The comma expression turns the call into an initialiser, so the class is registered while the
// program starts and stored forms can create it by name. Keep it below the type tables, which are
// initialised in order of definition and which the class info uses.
static const bool registered = (RegisterClass(TCustomBarcode::StaticClassInfo()), true);

TCustomBarcode::TCustomBarcode(TComponent* AOwner)
    : TGraphicControl(AOwner), FBarcode(new TLLBarcode) {
  // Only a starting size; the first Paint replaces it with the drawn one.
  SetWidth(69);
  SetHeight(66);
}

TCustomBarcode::~TCustomBarcode() { delete FBarcode; }

// ---------------------------------------------------------------------------------------------
// Drawing

void TCustomBarcode::Paint() {
  TSize extent;
  FBarcode->Draw(Canvas(), 0, 0, extent);
  // The extent is known only once Draw has returned, so a changed setting reaches Width and Height
  // with the next paint, not when its setter returns.
  SetWidth(extent.cx);
  SetHeight(extent.cy);
}

void TCustomBarcode::DrawAt(TCanvas* Canvas, int32_t X, int32_t Y, TSize* Size) {
  TSize extent;
  FBarcode->Draw(Canvas, X, Y, extent);
  // Copied out only after the draw, so the caller's Size keeps its old content if Draw throws.
  if (Size) *Size = extent;
}

// ---------------------------------------------------------------------------------------------
// The settings. Every write that passes its check stores into the record and asks for a
// repaint, also when the value is the one already there.

AnsiString TCustomBarcode::Bar_Caption() const { return FBarcode->Params->Code; }

void TCustomBarcode::SetBar_Caption(const AnsiString& value) {
  // Counts bytes, not characters: 50 bytes pass and put the zero byte at index 50, 51 are refused.
  // A zero byte inside the text ends the caption for the getter and for the encoder.
  if (value.size() > kMaxCaption) throw EOverflow("String exceeds maximum length");
  std::memcpy(FBarcode->Params->Code, value.data(), value.size());
  FBarcode->Params->Code[value.size()] = '\0';
  Invalidate();
}

// Returns what was kept, not what was written: after writing "12-34" it reads "12".
AnsiString TCustomBarcode::Bar_CodeAddon() const { return FBarcode->Params->Addon; }

// Only the digits count; five or more keep the first five, two to four the first two, fewer
// than two leave no add-on.
void TCustomBarcode::SetBar_CodeAddon(const AnsiString& value) {
  char digits[5];
  size_t n = 0;
  for (char c : value)
    if (c >= '0' && c <= '9' && n < sizeof digits) digits[n++] = c;
  // Encode accepts add-on lengths of 0, 2 and 5 and throws for others, so the text is cut to one
  // of these here. "12-34" yields four digits and keeps "12", "1234567" keeps "12345", and "7"
  // keeps nothing, which clears the add-on.
  size_t keep = n >= 5 ? 5 : n >= 2 ? 2 : 0;
  std::memcpy(FBarcode->Params->Addon, digits, keep);
  FBarcode->Params->Addon[keep] = '\0';
  Invalidate();
}

btCodeTypes TCustomBarcode::Bar_CodeType() const { return FBarcode->Params->CodeType; }

// Caption and add-on stay stored when the type changes; Encode prepares its text for whatever type
// is set when it runs, and uses the add-on for EAN_13 and UPC_A only.
void TCustomBarcode::SetBar_CodeType(btCodeTypes value) {
  FBarcode->Params->CodeType = value;  // a type past the last one fails at the next draw
  Invalidate();
}

AnsiString TCustomBarcode::Bar_Fontname() const { return FBarcode->Params->FontName; }

void TCustomBarcode::SetBar_Fontname(const AnsiString& value) {
  FBarcode->Params->FontName = value;
  Invalidate();
}

int32_t TCustomBarcode::Bar_Fontscaling() const { return FBarcode->Params->FontScaling; }

void TCustomBarcode::SetBar_Fontscaling(int32_t value) {
  // One unsigned comparison covers both ends: 200 gives 180 and passes, while 19 wraps round to
  // 4294967295 and is refused.
  if (PercentOutOfRange(value))
    throw EOverflow("Bar_Fontscaling must be in the range 20..200!");
  FBarcode->Params->FontScaling = value;
  Invalidate();
}

int32_t TCustomBarcode::Bar_HeightPercent() const { return FBarcode->Params->HeightPercent; }

void TCustomBarcode::SetBar_HeightPercent(int32_t value) {
  if (PercentOutOfRange(value))
    throw EOverflow("Bar_HeightPercent must be in the range 20..200!");
  FBarcode->Params->HeightPercent = value;
  Invalidate();
}

bool TCustomBarcode::Bar_HighDensity() const { return FBarcode->Params->HighDensity; }

void TCustomBarcode::SetBar_HighDensity(bool value) {
  FBarcode->Params->HighDensity = value;
  Invalidate();
}

bool TCustomBarcode::Bar_HumanReadable() const { return FBarcode->Params->HumanReadable; }

void TCustomBarcode::SetBar_HumanReadable(bool value) {
  FBarcode->Params->HumanReadable = value;
  Invalidate();
}

btCodeSizes TCustomBarcode::Bar_ModuleWidth() const { return FBarcode->Params->ModuleWidth; }

void TCustomBarcode::SetBar_ModuleWidth(btCodeSizes value) {
  // The unsigned cast makes a lower bound needless: a value of -1 becomes 255 and fails the same
  // test as 10.
  if (static_cast<uint8_t>(value) > SC9)
    throw EOverflow("Bar_SC_Size must be in the range 0..9!");
  FBarcode->Params->ModuleWidth = value;
  Invalidate();
}

btCodeRatio TCustomBarcode::Bar_Ratio() const { return FBarcode->Params->Ratio; }

void TCustomBarcode::SetBar_Ratio(btCodeRatio value) {
  if (static_cast<uint8_t>(value) > Ratio_2)
    throw EOverflow("Bar_Ratio must be in the range 0..1 (Ratio_3 or Ratio_2)!");
  FBarcode->Params->Ratio = value;
  Invalidate();
}

btCodeRotate TCustomBarcode::Bar_Rotation() const { return FBarcode->Params->Rotation; }

void TCustomBarcode::SetBar_Rotation(btCodeRotate value) {
  if (static_cast<uint8_t>(value) > rotate_270)
    throw EOverflow("Bar_Rotate must be in the range rotate_000..rotate_270!");
  // A quarter turn exchanges the drawn width and height, so the control's own size swaps at the
  // next paint.
  FBarcode->Params->Rotation = value;
  Invalidate();
}

bool TCustomBarcode::Bar_WidthReduce() const { return FBarcode->Params->WidthReduce; }

void TCustomBarcode::SetBar_WidthReduce(bool value) {
  FBarcode->Params->WidthReduce = value;
  Invalidate();
}

bool TCustomBarcode::Bar_ZoomSize() const { return FBarcode->Params->ZoomSize; }

void TCustomBarcode::SetBar_ZoomSize(bool value) {
  FBarcode->Params->ZoomSize = value;
  Invalidate();
}

AnsiString TCustomBarcode::Code_Version() const { return kVersion; }

// Every stored form holds the version (its read is never empty), so reading one takes the value
// and drops it; a program may not set it.
void TCustomBarcode::SetCode_Version(const AnsiString&) {
  // The value is not looked at: outside form reading even writing "v3.22" itself throws.
  if (ComponentState().Contains(csReading)) return;
  throw EOverflow(
      "Setting the version property is not allowed. The documentation tells how to obtain the "
      "latest version.");
}
