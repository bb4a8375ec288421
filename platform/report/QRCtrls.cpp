// The text printables of the report (see QRCtrls.h).
#include "platform/report/QRCtrls.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/db/DB.h"

// Text printables for report pages, with the number formatting that a masked database field uses.
// A caption change can refit the label's box from a measuring canvas, in screen pixels and scaled
// by the zoom. Printing asks PrintText for the string, hands a copy to OnPrint, maps the box to
// the device through the report's printer and draws there, so it needs a parent report that has a
// printer. TQRDBText reuses all of this and supplies only another string, taken from its data set.
// FormatFloat picks a section of the mask, parses it and builds the number from decimal digits.
const TTypeInfo TypeInfo_TAlignment{TTypeKind::tkEnumeration,
                                    "TAlignment",
                                    {"taLeftJustify", "taRightJustify", "taCenter"},
                                    {}};

namespace {
constexpr int32_t kScreenPixelsPerInch = 96;
}

// =============================================================================================
// TQRCustomLabel

const TClassInfo& TQRCustomLabel::StaticClassInfo() {
  using C = TQRCustomLabel;
  // Built on the first call, so a derived class can ask for it during static initialisation.
  // TypeInfo_TAlignment must stay above the registrations in this file, because they trigger that
  // first call.
  static const TClassInfo info =
      TClassBuilder<C>("TQRCustomLabel", &TQRPrintable::StaticClassInfo())
          .Property("Alignment", &C::Alignment, &C::SetAlignment, TypeInfo_TAlignment,
                    taLeftJustify)
          .Property("AutoSize", &C::AutoSize, &C::SetAutoSize, true)
          .Property("AutoStretch", &C::AutoStretch, &C::SetAutoStretch, false)
          .Property("Caption", &C::Caption, &C::SetCaption)
          .Property("Transparent", &C::Transparent, &C::SetTransparent, false)
          .Property("WordWrap", &C::WordWrap, &C::SetWordWrap, true)
          .Event("OnPrint", &C::OnPrint);
  return info;
}

TQRCustomLabel::TQRCustomLabel(TComponent* AOwner) : TQRPrintable(AOwner) {}

void TQRCustomLabel::SetCaption(const AnsiString& value) {
  FCaption = value;
  FitToCaption();
  Invalidate();
}

void TQRCustomLabel::SetAlignment(TAlignment value) {
  FAlignment = value;
  Invalidate();
}

void TQRCustomLabel::SetAutoSize(bool value) {
  // The box is not refitted here; it keeps its bounds until FitToCaption next runs.
  FAutoSize = value;
  Invalidate();
}

void TQRCustomLabel::FitToCaption() {
  if (!FAutoSize || !ParentReport()) return;
  const TComponentState state = ComponentState();
  // While the component is being loaded its properties are still arriving, and a refit would
  // replace the bounds that were read.
  if (state.Contains(csReading) || state.Contains(csLoading)) return;

  TCanvas measure;  // a context that only measures, in the label's font at the screen's pixels
  measure.Font()->Assign(*Font());
  const long double zoom = Zoom();
  // One spare pixel is added before scaling: a caption 59 pixels wide at zoom 50 gives (59 + 1) *
  // 50 / 100 = 30. The frame widths below are added unscaled.
  int32_t width = Round((measure.TextWidth(FCaption) + 1) * zoom / 100);
  if (Frame()->DrawLeft) width += Frame()->Width;
  if (Frame()->DrawRight) width += Frame()->Width;
  const int32_t line = Round(measure.TextHeight(FCaption) * zoom / 100);
  int32_t left = Left();
  if (FAlignment == taRightJustify) {
    // Keeps the right edge in place: left 100 and width 80 refitted to width 50 give left 130, so
    // the edge stays at 180.
    left += Width() - width;
  } else if (FAlignment == taCenter) {
    left += (Width() - width) / 2;  // the remainder dropped toward zero
  }
  // The height can grow to fit the line but never shrinks here.
  SetBounds(left, Top(), width, std::max(Height(), line));
}

AnsiString TQRCustomLabel::PrintText() { return FCaption; }

void TQRCustomLabel::Print(int32_t OfsX, int32_t OfsY) {
  AnsiString text = PrintText();
  if (OnPrint && !IsDesigning()) OnPrint(this, text);

  TQuickRep* report = ParentReport();
  TQRPrinter* printer = report ? report->QRPrinter() : nullptr;
  if (!printer) throw Exception("A printable prints only while its report renders a page");
  TCanvas* canvas = printer->Canvas();

  const long double left = OfsX + Size()->Left();
  const long double top = OfsY + Size()->Top();
  const int32_t x0 = printer->XPos(left);
  const int32_t y0 = printer->YPos(top);
  // The far edges are mapped as positions, not as scaled sizes, so boxes that touch in the report
  // get the same device coordinate.
  const int32_t x1 = printer->XPos(left + Size()->Width());
  const int32_t y1 = printer->YPos(top + Size()->Height());
  // A label with nothing to print leaves the page as it is; a transparent one writes its text
  // without filling its box.
  if (text.empty()) return;
  if (!Transparent()) {
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(x0, y0, x1, y1));
  }

  // The font's pixels are the screen's; on the device it keeps its physical size.
  canvas->Font()->Assign(*Font());
  // Must follow Assign, which brings the screen height with it. A height of -16 on a 600 dpi
  // device becomes -16 * 600 / 96 = -100.
  canvas->Font()->SetHeight(MulDiv(Font()->Height(), printer->DpiY(), kScreenPixelsPerInch));
  canvas->Brush()->SetStyle(bsClear);
  // Measured only after the height is set, since the alignment below needs the width in device
  // pixels.
  const int32_t textWidth = canvas->TextWidth(text);
  int32_t x = x0;
  if (FAlignment == taRightJustify) {
    x = x1 - textWidth;
  } else if (FAlignment == taCenter) {
    x = printer->XPos(left + Size()->Width() / 2) - textWidth / 2;
  }
  canvas->TextOut(x, y0, text);
}

// =============================================================================================
// TQRLabel

const TClassInfo& TQRLabel::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TQRLabel>("TQRLabel", &TQRCustomLabel::StaticClassInfo()).Constructor();
  return info;
}

// The comma expression exists to run RegisterClass before main; the variable's value is not used.
static const bool labelRegistered = (RegisterClass(TQRLabel::StaticClassInfo()), true);

TQRLabel::TQRLabel(TComponent* AOwner) : TQRCustomLabel(AOwner) {}

// =============================================================================================
// TQRDBText

const TClassInfo& TQRDBText::StaticClassInfo() {
  using C = TQRDBText;
  static const TClassInfo info = TClassBuilder<C>("TQRDBText", &TQRCustomLabel::StaticClassInfo())
                                     .Property("DataField", &C::DataField, &C::SetDataField)
                                     .Property("DataSet", &C::DataSet, &C::SetDataSet)
                                     .Property("Mask", &C::Mask, &C::SetMask)
                                     .Constructor();
  return info;
}

static const bool dbTextRegistered = (RegisterClass(TQRDBText::StaticClassInfo()), true);

TQRDBText::TQRDBText(TComponent* AOwner) : TQRCustomLabel(AOwner) {}

void TQRDBText::SetDataSet(TDataSet* value) {
  FDataSet = value;
  Invalidate();
}

void TQRDBText::SetDataField(const AnsiString& value) {
  FDataField = value;
  // The field name becomes the caption, so AutoSize fits the box to the name and not to the data
  // that is printed.
  SetCaption(value);
}

AnsiString TQRDBText::PrintText() {
  // An empty result makes Print leave the page untouched, without filling the box.
  if (!FDataSet || FDataField.empty() || !FDataSet->Active()) return AnsiString();
  TField* field = FDataSet->FieldByName(FDataField);
  const bool numeric = field->DataType() == ftInteger || field->DataType() == ftFloat;
  // A null number prints as nothing, not as a formatted zero. The mask is ignored for other field
  // types.
  if (!FMask.empty() && numeric) return field->IsNull() ? AnsiString() : FormatFloat(FMask, field->AsFloat());
  return field->DisplayText();
}

// =============================================================================================
// FormatFloat

namespace {

struct TNumberFormat {
  AnsiString Prefix, Suffix;
  int MinInt = 0;       // '0' placeholders before the point
  int MinFrac = 0;      // '0' placeholders after it
  int MaxFrac = 0;      // all placeholders after it
  bool Thousands = false;
  bool HasDigits = false;
};

// Literal text goes to Prefix until the first placeholder, then to Suffix. "$#,##0.00 kg" gives
// prefix "$", suffix " kg", MinInt 1, MinFrac 2, MaxFrac 2 and Thousands.
TNumberFormat ParseSection(const AnsiString& section) {
  TNumberFormat f;
  bool point = false;
  AnsiString* literal = &f.Prefix;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '"' || c == '\'') {
      const size_t end = section.find(c, i + 1);
      const size_t stop = end == AnsiString::npos ? section.size() : end;
      *literal += section.substr(i + 1, stop - i - 1);
      // Lands on the closing quote, which the loop then steps over; an unclosed quote takes the
      // rest of the section.
      i = stop;
      continue;
    }
    if (c == '0' || c == '#') {
      f.HasDigits = true;
      literal = &f.Suffix;
      f.Suffix.clear();  // text between placeholders is not kept
      if (point) {
        ++f.MaxFrac;
        // The last '0' sets the minimum, counting any '#' before it: "0.0#" gives 1, "0.0#0" gives
        // 3.
        if (c == '0') f.MinFrac = f.MaxFrac;
      } else if (c == '0') {
        ++f.MinInt;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else if (c == ',' && !point) {
      f.Thousands = true;
    } else {
      *literal += c;
    }
  }
  return f;
}

// Splits at semicolons outside quotes. Quotes are kept for ParseSection, and there is at least one
// section, even for an empty format.
std::vector<AnsiString> Sections(const AnsiString& format) {
  std::vector<AnsiString> result(1);
  char quote = 0;
  for (char c : format) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      result.emplace_back();
      continue;
    }
    result.back() += c;
  }
  return result;
}

}  // namespace

AnsiString FormatFloat(const AnsiString& Format, long double Value) {
  const std::vector<AnsiString> sections = Sections(Format);
  size_t which = 0;
  bool sign = Value < 0;
  // An empty negative section falls back to the first one, with a minus sign.
  if (Value < 0 && sections.size() > 1 && !sections[1].empty()) {
    which = 1;
    // The test is on the unrounded value: 0.001 does not take the zero section even if it prints
    // as 0.00.
    sign = false;  // the negative section carries its own sign
  } else if (Value == 0 && sections.size() > 2 && !sections[2].empty()) {
    which = 2;
  }
  const TNumberFormat f = ParseSection(sections[which]);
  // A section without placeholders prints its text alone, without number or sign.
  if (!f.HasDigits) return f.Prefix + f.Suffix;

  // Rounded to the placeholders after the point, halves away from zero.
  long double magnitude = Value < 0 ? -Value : Value;
  constexpr int kGuard = 15;  // digits written beyond the kept ones, then rounded away
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*Lf", f.MaxFrac + kGuard, magnitude);
  AnsiString digits(buffer);
  {
    const size_t dot = digits.find('.');
    AnsiString whole = digits.substr(0, dot) + digits.substr(dot + 1);
    // The first dropped digit decides the rounding: 2.5 under "0" is written as 2 and fifteen
    // decimals, keep is 1, and the '5' turns 2 into 3.
    const int keep = int(whole.size()) - kGuard;
    bool up = whole[size_t(keep)] >= '5';
    whole.resize(size_t(keep));
    for (int i = keep - 1; up && i >= 0; --i) {
      if (whole[size_t(i)] == '9') {
        whole[size_t(i)] = '0';
      } else {
        ++whole[size_t(i)];
        up = false;
      }
    }
    // A carry past the top digit lengthens the number: 99.5 under "0" goes from 99 to 00 and then
    // 100. The point is therefore placed by counting from the right.
    if (up) whole.insert(whole.begin(), '1');
    const size_t intLength = whole.size() - size_t(f.MaxFrac);
    digits = whole.substr(0, intLength) + "." + whole.substr(intLength);
  }
  const size_t dot = digits.find('.');
  AnsiString intPart = digits.substr(0, dot);
  AnsiString fracPart = digits.substr(dot + 1);
  while (intPart.size() > 1 && intPart[0] == '0') intPart.erase(0, 1);
  // A lone zero goes unless MinInt pads it back: 0.5 prints as ".5" under "#.##" and "0.5" under
  // "0.##".
  if (intPart == "0") intPart.clear();
  while (int(intPart.size()) < f.MinInt) intPart.insert(intPart.begin(), '0');
  while (int(fracPart.size()) > f.MinFrac && fracPart.back() == '0') fracPart.pop_back();
  if (f.Thousands) {
    // Works from the right so that earlier positions stay valid: 1234567 becomes 1234,567 and then
    // 1,234,567.
    for (int i = int(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(size_t(i), ",");
  }
  AnsiString number = intPart;
  if (!fracPart.empty()) number += "." + fracPart;
  // A value rounded to zero loses its minus: -0.001 under "0.00" prints "0.00".
  const bool allZero = number.find_first_not_of("0.,") == AnsiString::npos;
  if (sign && !allZero) number.insert(number.begin(), '-');
  // The minus belongs to the number and follows the prefix: -5 under "$0" prints "$-5".
  return f.Prefix + number + f.Suffix;
}
