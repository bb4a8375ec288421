// The barcode graphic control: its settings and their checks, painting on a parent and drawing
// on any canvas, and its stored form.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "DrawImage.h"
#include "barcode/BarHL.h"
#include "platform/classes/Classes.h"

namespace {

// Counts the repaint requests of the control.
class TCountingBarcode : public TCustomBarcode {
public:
  using TCustomBarcode::TCustomBarcode;
  // Counts first and then passes the call on, so the inherited behaviour still runs. Calls made
  // while the base constructor runs don't reach this override, and the counter is set to 0 after
  // that constructor, so a new control starts at 0.
  void Invalidate() override {
    ++Invalidations;
    TCustomBarcode::Invalidate();
  }
  int Invalidations = 0;
};

// A parent without a window that records what it is asked to repaint.
class TRecordingParent : public TWinControl {
public:
  using TWinControl::TWinControl;
  // Only records the rectangle and doesn't call the inherited method. The list grows until a test
  // clears it.
  void InvalidateRect(const TRect& r) override { Requests.push_back(r); }
  std::vector<TRect> Requests;
};

// Every setting as its stored form would show it, to see what a write changed.
AnsiString Settings(const TCustomBarcode& bc) {
  // The four switches, and the module width, ratio and rotation, are joined without a separator.
  // That stays unambiguous because a switch prints as 0 or 1 and the accepted values of the other
  // three have one digit. The switches of a new control give "0100". Name, bounds and version are
  // not part of the string.
  return bc.Bar_Caption() + "|" + bc.Bar_CodeAddon() + "|" + std::to_string(bc.Bar_CodeType()) +
         "|" + bc.Bar_Fontname() + "|" + std::to_string(bc.Bar_Fontscaling()) + "|" +
         std::to_string(bc.Bar_HeightPercent()) + "|" + std::to_string(bc.Bar_HighDensity()) +
         std::to_string(bc.Bar_HumanReadable()) + std::to_string(bc.Bar_WidthReduce()) +
         std::to_string(bc.Bar_ZoomSize()) + "|" + std::to_string(bc.Bar_ModuleWidth()) +
         std::to_string(bc.Bar_Ratio()) + std::to_string(bc.Bar_Rotation());
}

// Compares whole images, so a symbol shifted by a single pixel counts as different.
bool SameImage(const QImage& a, const QImage& b) { return a == b; }

}  // namespace

TEST(BarcodeControl, NewControlHasTheEncoderDefaultsAndIs69By66) {
  TCustomBarcode bc(nullptr);
  EXPECT_EQ(bc.Bar_Caption(), "4711");
  EXPECT_EQ(bc.Bar_CodeAddon(), "");
  EXPECT_EQ(bc.Bar_CodeType(), EAN_8);
  EXPECT_EQ(bc.Bar_ModuleWidth(), SC2);
  EXPECT_EQ(bc.Bar_Ratio(), Ratio_3);
  EXPECT_EQ(bc.Bar_Rotation(), rotate_000);
  EXPECT_EQ(bc.Bar_HeightPercent(), 100);
  EXPECT_EQ(bc.Bar_Fontscaling(), 100);
  EXPECT_EQ(bc.Bar_Fontname(), "Arial");
  EXPECT_TRUE(bc.Bar_HumanReadable());
  EXPECT_FALSE(bc.Bar_HighDensity());
  EXPECT_FALSE(bc.Bar_WidthReduce());
  EXPECT_FALSE(bc.Bar_ZoomSize());
  EXPECT_EQ(bc.Code_Version(), "v3.22");
  // Later tests rely on this size as the starting point: they check that DrawAt and a failed paint
  // leave 69 x 66 in place.
  EXPECT_EQ(bc.Width(), 69);
  EXPECT_EQ(bc.Height(), 66);
  EXPECT_EQ(bc.Parent(), nullptr);
}

// Each refusal raises EOverflow with its message, keeps every setting and asks for no repaint.
TEST(BarcodeControl, RefusedWritesRaiseTheirMessageAndKeepTheOldValue) {
  using W = std::function<void(TCustomBarcode&)>;
  // The first row captures this string by reference, so it has to outlive the table. It is 50
  // bytes long; the "8" added there makes 51, one past the limit.
  const AnsiString caption50(50, '7');
  struct { const char* what; W write; const char* message; } cases[] = {
      {"caption of 51", [&](auto& b) { b.SetBar_Caption(caption50 + "8"); },
       "String exceeds maximum length"},
      {"height 19", [](auto& b) { b.SetBar_HeightPercent(19); },
       "Bar_HeightPercent must be in the range 20..200!"},
      {"height 201", [](auto& b) { b.SetBar_HeightPercent(201); },
       "Bar_HeightPercent must be in the range 20..200!"},
      {"height 0", [](auto& b) { b.SetBar_HeightPercent(0); },
       "Bar_HeightPercent must be in the range 20..200!"},
      {"height -5", [](auto& b) { b.SetBar_HeightPercent(-5); },
       "Bar_HeightPercent must be in the range 20..200!"},
      {"height INT_MIN", [](auto& b) { b.SetBar_HeightPercent(INT32_MIN); },
       "Bar_HeightPercent must be in the range 20..200!"},
      {"font 19", [](auto& b) { b.SetBar_Fontscaling(19); },
       "Bar_Fontscaling must be in the range 20..200!"},
      {"font 201", [](auto& b) { b.SetBar_Fontscaling(201); },
       "Bar_Fontscaling must be in the range 20..200!"},
      {"font 0", [](auto& b) { b.SetBar_Fontscaling(0); },
       "Bar_Fontscaling must be in the range 20..200!"},
      {"font -5", [](auto& b) { b.SetBar_Fontscaling(-5); },
       "Bar_Fontscaling must be in the range 20..200!"},
      {"module 10", [](auto& b) { b.SetBar_ModuleWidth(btCodeSizes(10)); },
       "Bar_SC_Size must be in the range 0..9!"},
      {"module 255", [](auto& b) { b.SetBar_ModuleWidth(btCodeSizes(255)); },
       "Bar_SC_Size must be in the range 0..9!"},
      {"rotation 4", [](auto& b) { b.SetBar_Rotation(btCodeRotate(4)); },
       "Bar_Rotate must be in the range rotate_000..rotate_270!"},
      {"ratio 2", [](auto& b) { b.SetBar_Ratio(btCodeRatio(2)); },
       "Bar_Ratio must be in the range 0..1 (Ratio_3 or Ratio_2)!"},
  };
  // A new control for each row keeps the outcome of one refused write from affecting the next.
  for (const auto& c : cases) {
    TCountingBarcode bc(nullptr);
    // The settings get values other than their defaults, such as height 150 instead of 100. A
    // refusal that reset a setting to its default would then show up, not only one that stored the
    // refused value.
    bc.SetBar_Caption("123");
    bc.SetBar_HeightPercent(150);
    bc.SetBar_Fontscaling(50);
    bc.SetBar_ModuleWidth(SC5);
    bc.SetBar_Rotation(rotate_180);
    bc.SetBar_Ratio(Ratio_2);
    const AnsiString before = Settings(bc);
    // Read after the preparation, because those accepted writes ask for repaints themselves.
    const int invalidations = bc.Invalidations;
    try {
      c.write(bc);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EOverflow& e) {
      EXPECT_EQ(e.Message, c.message) << c.what;
    }
    EXPECT_EQ(Settings(bc), before) << c.what;
    EXPECT_EQ(bc.Invalidations, invalidations) << c.what;
  }
}

TEST(BarcodeControl, LimitsThatPass) {
  TCustomBarcode bc(nullptr);
  // 2 bytes plus 48 make exactly 50. Counted as characters, with the first two bytes as one, the
  // text would be only 49 long and wouldn't reach the limit.
  const AnsiString caption50 = "\xC9\xCC" + AnsiString(48, 'A');  // bytes count, not characters
  bc.SetBar_Caption(caption50);
  EXPECT_EQ(bc.Bar_Caption(), caption50);
  // Both ends of the range 20..200 belong to it; 19 and 201 are refused in the test above.
  for (int32_t v : {20, 200}) {
    bc.SetBar_HeightPercent(v);
    bc.SetBar_Fontscaling(v);
    EXPECT_EQ(bc.Bar_HeightPercent(), v);
    EXPECT_EQ(bc.Bar_Fontscaling(), v);
  }
  bc.SetBar_ModuleWidth(SC9);
  bc.SetBar_Rotation(rotate_270);
  bc.SetBar_Ratio(Ratio_2);
  bc.SetBar_CodeType(btCodeTypes(200));  // stored without a check
  EXPECT_EQ(bc.Bar_ModuleWidth(), SC9);
  EXPECT_EQ(bc.Bar_Rotation(), rotate_270);
  EXPECT_EQ(bc.Bar_Ratio(), Ratio_2);
  EXPECT_EQ(bc.Bar_CodeType(), btCodeTypes(200));
  bc.SetBar_Fontname("");
  EXPECT_EQ(bc.Bar_Fontname(), "");
}

// The rows expect the digits to be picked out first and then cut to a length of 5, 2 or 0. "1234"
// has four digits, too few for five, so "12" stays; "a1b2c" yields 1 and 2, hence "12"; a lone "7"
// is dropped. These are also the lengths that EncodeProperty.h expects EAN_13 and UPC_A to encode
// without an error.
TEST(BarcodeControl, AddonKeepsFiveTwoOrNoDigits) {
  struct { const char* written; const char* read; } cases[] = {
      {"1234567", "12345"}, {"12345", "12345"}, {"1234", "12"}, {"123", "12"}, {"12", "12"},
      {"7", ""},            {"", ""},           {"a1b2c", "12"}, {"abc", ""},  {"1 2 3 4 5 6", "12345"},
      {"\xA3\xB1\xA3\xB2", ""},  // full-width digits are no digits
  };
  for (const auto& c : cases) {
    TCustomBarcode bc(nullptr);
    // An add-on is set beforehand so that the rows expecting "" prove that the write cleared it.
    // On a new control the add-on is empty anyway.
    bc.SetBar_CodeAddon("99");
    bc.SetBar_CodeAddon(c.written);
    EXPECT_EQ(bc.Bar_CodeAddon(), c.read) << c.written;
  }
}

TEST(BarcodeControl, EveryWriteAsksForARepaintEvenWithTheSameValue) {
  TCountingBarcode bc(nullptr);
  // The values written are the ones a new control already has, so no setting changes.
  const std::function<void()> writes[] = {
      [&] { bc.SetBar_Caption("4711"); },        [&] { bc.SetBar_CodeAddon(""); },
      [&] { bc.SetBar_CodeType(EAN_8); },        [&] { bc.SetBar_Fontname("Arial"); },
      [&] { bc.SetBar_Fontscaling(100); },       [&] { bc.SetBar_HeightPercent(100); },
      [&] { bc.SetBar_HighDensity(false); },     [&] { bc.SetBar_HumanReadable(true); },
      [&] { bc.SetBar_ModuleWidth(SC2); },       [&] { bc.SetBar_Ratio(Ratio_3); },
      [&] { bc.SetBar_Rotation(rotate_000); },   [&] { bc.SetBar_WidthReduce(false); },
      [&] { bc.SetBar_ZoomSize(false); },
  };
  int i = 0;
  for (const auto& write : writes) {
    const int before = bc.Invalidations;
    write();
    // Exactly one more: neither a skipped repaint nor a second one for the same write passes.
    EXPECT_EQ(bc.Invalidations, before + 1) << "write " << i++;
  }
}

TEST(BarcodeControl, VersionIsRefusedFromAProgram) {
  TCountingBarcode bc(nullptr);
  try {
    bc.SetCode_Version("v9.99");
    FAIL() << "no error";
  } catch (const EOverflow& e) {
    EXPECT_NE(e.Message.find("not allowed"), AnsiString::npos) << e.Message;
    EXPECT_NE(e.Message.find("documentation"), AnsiString::npos) << e.Message;
  }
  EXPECT_EQ(bc.Code_Version(), "v3.22");
  // Holds for the whole life of the control, since nothing but the refused write has touched it.
  EXPECT_EQ(bc.Invalidations, 0);
}

// ---------------------------------------------------------------------------------------------
// Painting and drawing

namespace {

// Draws without a parent and without clipping to the control's bounds. Size may be null when the
// extent isn't wanted.
QImage DrawnAt(TCustomBarcode& bc, int x, int y, TSize* size) {
  QImage image = WhiteImage(400, 300, 96);
  TCanvas canvas(&image);
  bc.DrawAt(&canvas, x, y, size);
  return image;
}

// Uses the same image size and resolution as DrawnAt, so the results of the two can be compared
// pixel for pixel.
QImage PaintedOnParent(TWinControl& parent) {
  QImage image = WhiteImage(400, 300, 96);
  TCanvas canvas(&image);
  parent.PaintControls(&canvas);
  return image;
}

// Right and Bottom lie just outside the rectangle: for Left 30 and Right 99, column 98 is inside
// and column 99 is outside. Pixels of mid grey or lighter are not ink and are ignored.
bool InkOutside(const QImage& image, const TRect& r) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Ink(image, x, y) && (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom))
        return true;
  return false;
}

}  // namespace

// The first paint is clipped to the control's 69 x 66 and takes the drawn size; the parent is
// asked to repaint, and the next paint shows the whole symbol exactly as DrawAt draws it there
// and changes nothing more.
TEST(BarcodeControl, PaintTakesTheDrawnSizeAndSettlesAfterOneMorePaint) {
  for (btCodeRotate rotation : {rotate_000, rotate_090}) {
    TRecordingParent parent(nullptr);
    // The constructor argument makes the parent the owner, which frees the control; SetParent is
    // what makes the parent paint it. Both are needed, and the test must not delete the control.
    auto* bc = new TCustomBarcode(&parent);
    bc->SetParent(&parent);
    bc->SetBar_CodeType(Codabar);
    bc->SetBar_Caption("A1234567890B");
    bc->SetBar_HeightPercent(200);
    bc->SetBar_Rotation(rotation);
    bc->SetBounds(30, 20, 69, 66);

    // Starts at -1 so that an extent DrawAt failed to write can't pass the size checks below.
    TSize measured{-1, -1};
    QImage expected = DrawnAt(*bc, 30, 20, &measured);
    EXPECT_EQ(bc->Width(), 69);  // DrawAt leaves the size alone
    EXPECT_EQ(bc->Height(), 66);
    // The symbol has to exceed the control in both directions. Otherwise the first paint would
    // have nothing to clip and the checks on it would prove nothing.
    ASSERT_GT(measured.cx, 69) << rotation;
    ASSERT_GT(measured.cy, 66) << rotation;
    // A quarter turn must swap width and height, so the extent is compared with that of an upright
    // control with the same settings.
    if (rotation == rotate_090) {
      TCustomBarcode upright(nullptr);
      upright.SetBar_CodeType(Codabar);
      upright.SetBar_Caption("A1234567890B");
      upright.SetBar_HeightPercent(200);
      TSize unrotated;
      // Only the extent is wanted here; the image is dropped.
      DrawnAt(upright, 0, 0, &unrotated);
      EXPECT_EQ(measured.cx, unrotated.cy);
      EXPECT_EQ(measured.cy, unrotated.cx);
    }

    // The writes above may have left requests behind; from here on the list holds only what the
    // paint causes.
    parent.Requests.clear();
    QImage first = PaintedOnParent(parent);
    EXPECT_FALSE(InkOutside(first, Rect(30, 20, 30 + 69, 20 + 66))) << rotation;
    EXPECT_EQ(bc->Width(), measured.cx) << rotation;
    EXPECT_EQ(bc->Height(), measured.cy) << rotation;
    EXPECT_FALSE(parent.Requests.empty()) << rotation;

    parent.Requests.clear();
    // The control now has the measured size, so clipping no longer cuts the symbol.
    QImage second = PaintedOnParent(parent);
    EXPECT_TRUE(SameImage(second, expected)) << rotation;
    // A request at this point would mean that painting keeps causing further paints and never
    // settles.
    EXPECT_TRUE(parent.Requests.empty()) << rotation;
  }
}

TEST(BarcodeControl, DrawAtReportsTheSameExtentAnywhereAndOnlyWhenAsked) {
  TCustomBarcode bc(nullptr);
  bc.SetBar_CodeType(Codabar);
  bc.SetBar_Caption("A123B");
  TSize here, far;
  QImage drawn = DrawnAt(bc, 10, 10, &here);
  {
    // Far smaller than the image in DrawnAt but with the same 96 dpi, so the extent must not
    // depend on the image size or on whether anything lands on it.
    QImage image = WhiteImage(10, 10, 96);
    TCanvas canvas(&image);
    bc.DrawAt(&canvas, -10000, -10000, far);  // the extent as a reference
  }
  EXPECT_EQ(here.cx, far.cx);
  EXPECT_EQ(here.cy, far.cy);
  QImage unasked = DrawnAt(bc, 10, 10, nullptr);  // draws all the same
  EXPECT_TRUE(SameImage(unasked, drawn));
  EXPECT_EQ(bc.Width(), 69);
  EXPECT_EQ(bc.Height(), 66);
}

// A code type past the last one is taken by the write and fails at the draw; the caller's
// extent and the control's size stay as they were.
TEST(BarcodeControl, EncoderErrorsPassThroughDrawAtAndPaint) {
  TRecordingParent parent(nullptr);
  auto* bc = new TCustomBarcode(&parent);
  bc->SetParent(&parent);
  bc->SetBar_CodeType(btCodeTypes(Postnet_FIM + 1));
  // Values no drawing would produce, so an extent written before the error would be noticed.
  TSize extent{-7, -7};
  QImage image = WhiteImage(100, 100, 96);
  TCanvas canvas(&image);
  try {
    bc->DrawAt(&canvas, 0, 0, &extent);
    ADD_FAILURE() << "no error";
  } catch (const EOverflow& e) {
    EXPECT_EQ(e.Message, "Barcode: Unknown Type of Barcode");
  }
  EXPECT_EQ(extent.cx, -7);
  EXPECT_EQ(extent.cy, -7);
  // The error must also leave through the parent's painting, before the control takes a new size.
  EXPECT_THROW(parent.PaintControls(&canvas), EOverflow);
  EXPECT_EQ(bc->Width(), 69);
  EXPECT_EQ(bc->Height(), 66);
}

// ---------------------------------------------------------------------------------------------
// Stored forms

TEST(BarcodeControl, StoredFormOfANewControl) {
  TCustomBarcode bc(nullptr);
  bc.SetName("Barcode1");
  // Settings such as the code type, height and ratio are left out at their defaults, while the
  // caption, the font name, three switches that are False and the version are written even on a
  // new control.
  EXPECT_EQ(WriteComponentText(&bc),
            "object Barcode1: TCustomBarcode\n"
            "  Left = 0\n"
            "  Top = 0\n"
            "  Width = 69\n"
            "  Height = 66\n"
            "  Bar_Caption = '4711'\n"
            "  Bar_Fontname = 'Arial'\n"
            "  Bar_HighDensity = False\n"
            "  Bar_WidthReduce = False\n"
            "  Bar_ZoomSize = False\n"
            "  Code_Version = 'v3.22'\n"
            "end\n");
}

TEST(BarcodeControl, StoredFormRoundTrip) {
  TCustomBarcode bc(nullptr);
  bc.SetName("Barcode1");
  // The quote and the bytes above 127 have to survive being written as a quoted string and read
  // back.
  bc.SetBar_Caption("A'1\xC9\xCC");
  bc.SetBar_CodeAddon("12");
  bc.SetBar_CodeType(Codabar);
  bc.SetBar_Fontname("\xCB\xCE\xCC\xE5");  // 宋体
  bc.SetBar_Fontscaling(20);
  bc.SetBar_HeightPercent(200);
  bc.SetBar_HighDensity(true);
  bc.SetBar_HumanReadable(false);
  bc.SetBar_ModuleWidth(SC0);
  bc.SetBar_Ratio(Ratio_2);
  bc.SetBar_Rotation(rotate_270);
  bc.SetBar_WidthReduce(true);
  bc.SetBar_ZoomSize(true);
  const AnsiString text = WriteComponentText(&bc);
  EXPECT_NE(text.find("  Bar_ModuleWidth = SC0\n"), AnsiString::npos);
  // Written because it differs from its default, True; the form of a new control has no such line.
  EXPECT_NE(text.find("  Bar_HumanReadable = False\n"), AnsiString::npos);

  TCountingBarcode back(nullptr);
  ReadComponentText(text, &back);
  EXPECT_EQ(Settings(back), Settings(bc));
  EXPECT_EQ(back.Name(), "Barcode1");
  EXPECT_GT(back.Invalidations, 0);  // read through the write operations
  // The comparison includes the header line, so the derived counting control must also be written
  // under the class name TCustomBarcode.
  EXPECT_EQ(WriteComponentText(&back), text);

  // SC2 is the default: left out, and a form without it reads back SC2.
  bc.SetBar_ModuleWidth(SC2);
  const AnsiString text2 = WriteComponentText(&bc);
  EXPECT_EQ(text2.find("Bar_ModuleWidth"), AnsiString::npos);
  TCustomBarcode fresh(nullptr);
  ReadComponentText(text2, &fresh);
  EXPECT_EQ(fresh.Bar_ModuleWidth(), SC2);
}

TEST(BarcodeControl, StoredFormsTakeAnyVersionAndRaiseRefusedValues) {
  {
    TCustomBarcode bc(nullptr);
    // While a form is being read, the version is accepted but not stored, so the control keeps its
    // own.
    ReadComponentText("object B: TCustomBarcode\n  Code_Version = 'v1.00'\nend\n", &bc);
    EXPECT_EQ(bc.Code_Version(), "v3.22");
    EXPECT_THROW(bc.SetCode_Version("v3.22"), EOverflow);  // reading is over
  }
  // The refusals of the write operations must reach the caller of the reader with their messages
  // unchanged. The caption in the last row has 51 digits, one too many.
  struct { const char* line; const char* message; } cases[] = {
      {"Bar_HeightPercent = 10", "Bar_HeightPercent must be in the range 20..200!"},
      {"Bar_Fontscaling = 201", "Bar_Fontscaling must be in the range 20..200!"},
      {"Bar_ModuleWidth = 10", "Bar_SC_Size must be in the range 0..9!"},
      {"Bar_Caption = '" "123456789012345678901234567890123456789012345678901'",
       "String exceeds maximum length"},
  };
  for (const auto& c : cases) {
    TComponent owner(nullptr);
    try {
      // With no control passed in, the reader creates one itself and gives it to the owner.
      ReadComponentText(AnsiString("object B: TCustomBarcode\n  ") + c.line + "\nend\n", nullptr,
                        &owner);
      ADD_FAILURE() << c.line << ": no error";
    } catch (const EOverflow& e) {
      EXPECT_EQ(e.Message, c.message) << c.line;
    }
    EXPECT_EQ(owner.ComponentCount(), 0) << c.line;  // the control read is freed again
  }
}
