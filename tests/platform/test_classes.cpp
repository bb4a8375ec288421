// Components, published properties and stored forms: ownership and names, the writer's choice
// of what to store, and the reader's round trip through the write operations.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/classes/Classes.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

namespace {

enum TShape : uint8_t { shCircle, shSquare, shTriangle };
const TTypeInfo TypeInfoTShape{TTypeKind::tkEnumeration, "TShape",
                               {"shCircle", "shSquare", "shTriangle"}, {}};
enum TMark : uint8_t { mkDot, mkCross, mkStar };
using TMarks = TSet<TMark>;
const TTypeInfo TypeInfoTMarks{TTypeKind::tkSet, "TMarks", {"mkDot", "mkCross", "mkStar"}, {}};
const TTypeInfo TypeInfoTShade{TTypeKind::tkInteger, "TShade", {}, {{0xFFFFFF, "shWhite"}}};

// A sub-object stored as Pen.Width and so on.
class TPen : public TPersistent {
  DECLARE_CLASS_INFO
public:
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t v) { FWidth = v; }
  AnsiString Label() const { return FLabel; }
  void SetLabel(const AnsiString& v) { FLabel = v; }

private:
  int32_t FWidth = 1;
  AnsiString FLabel;
};

const TClassInfo& TPen::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPen>("TPen", &TPersistent::StaticClassInfo())
                                     .Property("Width", &TPen::Width, &TPen::SetWidth, 1)
                                     .Property("Label", &TPen::Label, &TPen::SetLabel);
  return info;
}

// A control with one property of each kind. Count refuses negative values, like the checks of
// the real components; every write records whether the component was being read.
class TItem : public TControl {
  DECLARE_CLASS_INFO
public:
  explicit TItem(TComponent* owner) : TControl(owner) { ++Live; }
  ~TItem() override { --Live; }
  static inline int Live = 0;  // items that exist

  int32_t Count() const { return FCount; }
  void SetCount(int32_t v) {
    if (v < 0) throw EOverflow("Count must not be negative!");
    FCount = v;
    WritesWhileReading += ComponentState().Contains(csReading) ? 1 : 0;
  }
  bool Flag() const { return FFlag; }
  void SetFlag(bool v) { FFlag = v; }
  bool Shown() const { return FShown; }
  void SetShown(bool v) { FShown = v; }
  TShape Shape() const { return FShape; }
  void SetShape(TShape v) { FShape = v; }
  TMarks Marks() const { return FMarks; }
  void SetMarks(TMarks v) { FMarks = v; }
  int32_t Shade() const { return FShade; }
  void SetShade(int32_t v) { FShade = v; }
  long double Scale() const { return FScale; }
  void SetScale(long double v) { FScale = v; }
  AnsiString Text() const { return FText; }
  void SetText(const AnsiString& v) { FText = v; }
  TItem* Buddy() const { return FBuddy; }
  void SetBuddy(TItem* v) { FBuddy = v; }
  TPen* Pen() const { return FPen.get(); }
  void Loaded() override {
    TControl::Loaded();
    LoadedWithBuddy = FBuddy != nullptr || LoadedWithBuddy;
    ++LoadedCalls;
  }

  TNotifyEvent OnChange;
  int WritesWhileReading = 0;
  int LoadedCalls = 0;
  bool LoadedWithBuddy = false;

private:
  int32_t FCount = 100;
  bool FFlag = false;
  bool FShown = true;
  TShape FShape = shCircle;
  TMarks FMarks;
  int32_t FShade = 0xFFFFFF;
  long double FScale = 0;
  AnsiString FText;
  TItem* FBuddy = nullptr;
  std::unique_ptr<TPen> FPen = std::make_unique<TPen>();
};

const TClassInfo& TItem::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TItem>("TItem", &TControl::StaticClassInfo())
          .Property("Count", &TItem::Count, &TItem::SetCount, 100)
          .Property("Flag", &TItem::Flag, &TItem::SetFlag)
          .Property("Shown", &TItem::Shown, &TItem::SetShown, true)
          .Property("Shape", &TItem::Shape, &TItem::SetShape, TypeInfoTShape, shCircle)
          .Property("Marks", &TItem::Marks, &TItem::SetMarks, TypeInfoTMarks)
          .Property("Shade", &TItem::Shade, &TItem::SetShade, TypeInfoTShade, 0xFFFFFF)
          .Property("Scale", &TItem::Scale, &TItem::SetScale)
          .Property("Text", &TItem::Text, &TItem::SetText)
          .Property("Buddy", &TItem::Buddy, &TItem::SetBuddy)
          .Property("Pen", &TItem::Pen, nullptr)
          .Event("OnChange", &TItem::OnChange)
          .Constructor();
  return info;
}

// A form: a container with published fields and a handler.
class TTestForm : public TWinControl {
  DECLARE_CLASS_INFO
public:
  explicit TTestForm(TComponent* owner) : TWinControl(owner) {}
  void ItemChange(TObject* sender) { LastSender = sender; }
  void GetChildren(const std::function<void(TComponent*)>& proc,
                   TComponent* root) const override {
    // Like a form: the owned components without a parent first, then the controls.
    if (root == this)
      for (int i = 0; i < ComponentCount(); ++i)
        if (!dynamic_cast<TControl*>(Components(i))) proc(Components(i));
    TWinControl::GetChildren(proc, root);
  }

  TItem* Item1 = nullptr;
  TTestForm* Box1 = nullptr;
  TObject* LastSender = nullptr;
};

const TClassInfo& TTestForm::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TTestForm>("TTestForm", &TWinControl::StaticClassInfo())
          .ComponentField("Item1", &TTestForm::Item1)
          .ComponentField("Box1", &TTestForm::Box1)
          .Method("ItemChange", &TTestForm::ItemChange)
          .Constructor();
  return info;
}

// A control with a brush and a font of its own, stored as Brush.* and Font.* lines.
class TSwatch : public TControl {
  DECLARE_CLASS_INFO
public:
  explicit TSwatch(TComponent* owner) : TControl(owner) {}
  TBrush* Brush() const { return FBrush.get(); }
  TFont* Font() const { return FFont.get(); }

private:
  std::unique_ptr<TBrush> FBrush = std::make_unique<TBrush>();
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};

const TClassInfo& TSwatch::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TSwatch>("TSwatch", &TControl::StaticClassInfo())
                                     .Property("Brush", &TSwatch::Brush, nullptr)
                                     .Property("Font", &TSwatch::Font, nullptr)
                                     .Constructor();
  return info;
}

struct Registered {
  Registered() {
    RegisterClass(TItem::StaticClassInfo());
    RegisterClass(TTestForm::StaticClassInfo());
    RegisterClass(TSwatch::StaticClassInfo());
  }
} registered;

template <class E>
AnsiString MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message;
  }
  return "(no error)";
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TEST(Components, OwnerFreesWhatItOwnsAndFieldsFollowTheNames) {
  auto* form = new TTestForm(nullptr);
  auto* a = new TItem(form);
  auto* b = new TItem(form);
  a->SetName("Item1");
  EXPECT_EQ(form->Item1, a);
  EXPECT_EQ(form->FindComponent("item1"), a);  // names compare without case
  EXPECT_EQ(MessageOf<EComponentError>([&] { b->SetName("ITEM1"); }),
            "A component named ITEM1 already exists");
  EXPECT_EQ(MessageOf<EComponentError>([&] { b->SetName("1st"); }),
            "'1st' is not a valid component name");
  EXPECT_EQ(b->Name(), "");
  a->SetName("Other");
  EXPECT_EQ(form->Item1, nullptr);
  b->SetName("Item1");
  EXPECT_EQ(form->Item1, b);
  delete b;  // leaves the owner and its field
  EXPECT_EQ(form->Item1, nullptr);
  EXPECT_EQ(form->ComponentCount(), 1);

  // A field of another class refuses the component.
  auto* c = new TItem(form);
  EXPECT_THROW(c->SetName("Box1"), EComponentError);
  delete form;  // frees a and c; a sanitizer build sees any leak or double free
}

TEST(Controls, ParentHoldsAndFreesItsControlsAndHearsOfBoundsChanges) {
  struct TRecordingBox : TWinControl {
    using TWinControl::TWinControl;
    void InvalidateRect(const TRect& r) override { Requests.push_back(r); }
    std::vector<TRect> Requests;
  };
  TComponent owner(nullptr);
  auto* box = new TRecordingBox(&owner);
  auto* item = new TItem(&owner);
  item->SetBounds(1, 2, 3, 4);  // no parent: nothing to ask
  item->SetParent(box);
  ASSERT_EQ(box->ControlCount(), 1);
  box->Requests.clear();
  item->SetBounds(1, 2, 3, 4);  // unchanged: no repaint
  EXPECT_TRUE(box->Requests.empty());
  item->SetWidth(10);  // the old and the new area
  ASSERT_EQ(box->Requests.size(), 2u);
  EXPECT_EQ(box->Requests[0].Right, 4);
  EXPECT_EQ(box->Requests[1].Right, 11);
  // Stored bounds near the end of the range: the area stops at the largest coordinate.
  box->Requests.clear();
  item->SetBounds(INT32_MAX - 5, INT32_MIN + 1, 100, 100);
  ASSERT_EQ(box->Requests.size(), 2u);
  EXPECT_EQ(box->Requests[1].Left, INT32_MAX - 5);
  EXPECT_EQ(box->Requests[1].Right, INT32_MAX);
  EXPECT_EQ(box->Requests[1].Bottom, INT32_MIN + 101);
  delete box;  // frees its control, which leaves its owner
  EXPECT_EQ(owner.ComponentCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Stored forms

namespace {

// A form with a nested box, a forward reference, a bound event, a sub-object and each kind of
// value away from its default.
TTestForm* MakeForm() {
  auto* form = new TTestForm(nullptr);
  form->SetName("Form1");
  form->SetBounds(0, 0, 300, 200);
  auto* item = new TItem(form);
  item->SetName("Item1");
  item->SetParent(form);
  item->SetBounds(8, 16, 69, 66);
  item->SetTag(7);
  item->SetCount(0);
  item->SetShown(false);
  item->SetShape(shTriangle);
  item->SetMarks({mkDot, mkStar});
  item->SetShade(0x123456);
  item->SetScale(2.5L);
  item->SetText("it's\r\n\xC9\xCC\xC6\xB7");  // a quote, a line break and 商品
  item->Pen()->SetWidth(3);
  item->OnChange.Bind([form](TObject* s) { form->ItemChange(s); }, "ItemChange");
  auto* box = new TTestForm(form);
  box->SetName("Box1");
  box->SetParent(form);
  box->SetBounds(100, 0, 50, 50);
  auto* inner = new TItem(form);
  inner->SetName("Inner");
  inner->SetParent(box);
  inner->SetCursor(crHandPoint);
  inner->SetHint("a hint");
  item->SetBuddy(inner);
  return form;
}

const char* const kFormText =
    "object Form1: TTestForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  object Item1: TItem\n"
    "    Tag = 7\n"
    "    Left = 8\n"
    "    Top = 16\n"
    "    Width = 69\n"
    "    Height = 66\n"
    "    Count = 0\n"
    "    Flag = False\n"
    "    Shown = False\n"
    "    Shape = shTriangle\n"
    "    Marks = [mkDot, mkStar]\n"
    "    Shade = 1193046\n"
    "    Scale = 2.5\n"
    "    Text = 'it''s'#13#10'\xC9\xCC\xC6\xB7'\n"
    "    Buddy = Inner\n"
    "    Pen.Width = 3\n"
    "    OnChange = ItemChange\n"
    "  end\n"
    "  object Box1: TTestForm\n"
    "    Left = 100\n"
    "    Top = 0\n"
    "    Width = 50\n"
    "    Height = 50\n"
    "    object Inner: TItem\n"
    "      Left = 0\n"
    "      Top = 0\n"
    "      Width = 0\n"
    "      Height = 0\n"
    "      Cursor = crHandPoint\n"
    "      Hint = 'a hint'\n"
    "      Flag = False\n"
    "      Marks = []\n"
    "    end\n"
    "  end\n"
    "end\n";

}  // namespace

// Declaration order with the ancestors first; Name only in the header; defaults left out
// (Tag 0, Count 100, Shown True, Shape shCircle, Shade shWhite, Cursor crDefault, Pen.Width 1);
// a Boolean or a set without a default always written; empty strings, zero floats, unset
// references and unbound events left out; children nested under their parent.
TEST(StoredForms, WriterStoresWhatDiffersFromTheDefaults) {
  std::unique_ptr<TTestForm> form(MakeForm());
  EXPECT_EQ(WriteComponentText(form.get()), kFormText);
}

TEST(StoredForms, ReaderRebuildsTheFormThroughTheWriteOperations) {
  TTestForm form(nullptr);
  ReadComponentText(kFormText, &form);
  EXPECT_EQ(form.Name(), "Form1");
  ASSERT_NE(form.Item1, nullptr);  // the field follows the name
  ASSERT_NE(form.Box1, nullptr);
  TItem* item = form.Item1;
  EXPECT_EQ(item->Parent(), &form);
  EXPECT_EQ(form.Box1->ControlCount(), 1);
  auto* inner = dynamic_cast<TItem*>(form.Box1->Controls(0));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Owner(), &form);  // nested objects belong to the root
  EXPECT_EQ(item->Buddy(), inner);   // a reference to a component read later
  EXPECT_TRUE(item->LoadedWithBuddy);
  EXPECT_EQ(item->LoadedCalls, 1);
  EXPECT_EQ(item->WritesWhileReading, 1);  // Count was set with csReading on
  EXPECT_FALSE(item->ComponentState().Contains(csReading));
  EXPECT_FALSE(item->ComponentState().Contains(csLoading));
  EXPECT_EQ(inner->Cursor(), crHandPoint);
  EXPECT_EQ(inner->Count(), 100);  // left out: the constructor's value
  item->OnChange(item);
  EXPECT_EQ(form.LastSender, item);  // bound to the root's method
  // Everything that was written comes back the same.
  EXPECT_EQ(WriteComponentText(&form), kFormText);
}

TEST(StoredForms, ReaderCreatesATopObjectThroughTheRegistry) {
  TComponent owner(nullptr);
  TComponent* c = ReadComponentText(
      "object Lone: TItem\n  Count = 5\n  Shade = shWhite\n  Pen.Label = 'x' + \n  'y'\nend\n",
      nullptr, &owner);
  auto* item = dynamic_cast<TItem*>(c);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Owner(), &owner);
  EXPECT_EQ(item->Count(), 5);
  EXPECT_EQ(item->Pen()->Label(), "xy");
}

TEST(StoredForms, StringsKeepEveryByte) {
  struct { const char* stored; std::string value; } cases[] = {
      {"''", ""},
      {"'a''b'", "a'b"},
      {"#9'x'#0'y'", std::string("\tx\0y", 4)},
      {"#21830#21697", "\xC9\xCC\xC6\xB7"},  // Unicode code points: 商品 in code page 936
      {"'\xC9\xCC' + '\xC6\xB7'", "\xC9\xCC\xC6\xB7"},
  };
  for (const auto& c : cases) {
    TItem item(nullptr);
    ReadComponentText(AnsiString("object TItem\n  Text = ") + c.stored + "\nend\n", &item);
    EXPECT_EQ(item.Text(), c.value) << c.stored;
  }
  // A lone high byte is no double-byte character: written as a number so the file survives
  // UTF-8; the file round trip keeps all of it.
  TItem item(nullptr);
  item.SetName("Item");
  EXPECT_EQ(item.Name(), "Item");
  item.SetText("\xFF\xC9\xCC!");
  EXPECT_NE(WriteComponentText(&item).find("Text = #255'\xC9\xCC!'"), AnsiString::npos);
  AnsiString file = ::testing::TempDir() + "item.txt";
  SaveComponentFile(file, &item);
  std::ifstream in(file);
  std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(utf8.find("#255'\xE5\x95\x86!'"), std::string::npos);  // 商 in UTF-8
  TItem back(nullptr);
  LoadComponentFile(file, &back);
  EXPECT_EQ(back.Text(), item.Text());
  std::remove(file.c_str());
}

TEST(StoredForms, ReadErrors) {
  // Every child made by a failed read is freed again, also where the error comes once the
  // whole form is read (a reference is resolved only then).
  struct { const char* name; const char* text; const char* message; int left = 0; } cases[] = {
      {"unknown property", "object Form1: TTestForm\n  object A: TItem\n    Colour = 1\n  end\nend\n",
       "Error reading A.Colour: Property Colour does not exist"},
      {"unknown sub-property", "object Form1: TTestForm\n  object A: TItem\n    Pen.Colour = 1\n  end\nend\n",
       "Error reading A.Pen.Colour: Property Pen.Colour does not exist"},
      {"enumeration name", "object Form1: TTestForm\n  object A: TItem\n    Shape = shOval\n  end\nend\n",
       "Error reading A.Shape: Invalid property value"},
      {"string for a number", "object Form1: TTestForm\n  object A: TItem\n    Count = '5'\n  end\nend\n",
       "Error reading A.Count: Invalid property value"},
      {"method the root lacks", "object Form1: TTestForm\n  object A: TItem\n    OnChange = Nope\n  end\nend\n",
       "Error reading A.OnChange: Invalid property value"},
      {"reference to nothing", "object Form1: TTestForm\n  object A: TItem\n    Buddy = Nobody\n  end\nend\n",
       "Error reading A.Buddy: Invalid property value"},
  };
  for (const auto& c : cases) {
    TTestForm form(nullptr);
    EXPECT_EQ(MessageOf<EReadError>([&] { ReadComponentText(c.text, &form); }), c.message)
        << c.name;
    EXPECT_EQ(form.ComponentCount(), c.left) << c.name;
    EXPECT_FALSE(form.ComponentState().Contains(csReading)) << c.name;
  }
  TTestForm form(nullptr);
  EXPECT_EQ(MessageOf<EClassNotFound>([&] {
              ReadComponentText("object Form1: TTestForm\n  object A: TNothing\n  end\nend\n", &form);
            }),
            "Class TNothing not found");
  EXPECT_EQ(MessageOf<EParserError>([&] {
              ReadComponentText("object Form1: TTestForm\n  Left 5\nend\n", &form);
            }),
            "'=' expected on line 2");
  EXPECT_THROW(ReadComponentText("object X: TItem\nend\n", &form), EReadError);  // wrong class
}

// A top object that the reader made is freed with all it made when the reading fails after the
// top object's end: text after it, or a reference that names nothing.
TEST(StoredForms, AFailedReadFreesTheTopObjectItMade) {
  struct { const char* name; const char* text; } cases[] = {
      {"text after the end", "object Lone: TItem\n  object A: TItem\n  end\nend\nobject\n"},
      {"reference to nothing", "object Lone: TItem\n  object A: TItem\n    Buddy = Nobody\n  end\nend\n"},
  };
  for (const auto& c : cases) {
    TComponent owner(nullptr);
    const int before = TItem::Live;
    EXPECT_ANY_THROW(ReadComponentText(c.text, nullptr, &owner)) << c.name;
    EXPECT_EQ(TItem::Live, before) << c.name;
    EXPECT_EQ(owner.ComponentCount(), 0) << c.name;
  }
}

// An error of a write operation leaves the reading as it is, and the child is freed with all
// that was read inside it.
TEST(StoredForms, ARefusedValueRaisesItsOwnErrorOutOfTheReading) {
  TTestForm form(nullptr);
  const char* text =
      "object Form1: TTestForm\n"
      "  object Item1: TItem\n"
      "    Count = 1\n"
      "  end\n"
      "  object Box1: TTestForm\n"
      "    object Inner: TItem\n"
      "    end\n"
      "    object Bad: TItem\n"
      "      Count = -1\n"
      "    end\n"
      "  end\n"
      "end\n";
  try {
    ReadComponentText(text, &form);
    FAIL() << "no error";
  } catch (const EOverflow& e) {
    EXPECT_EQ(e.Message, "Count must not be negative!");
  }
  EXPECT_EQ(form.ComponentCount(), 1);  // Item1 stays; Box1, Inner and Bad are gone
  EXPECT_EQ(form.Box1, nullptr);
  ASSERT_NE(form.Item1, nullptr);
  EXPECT_FALSE(form.Item1->ComponentState().Contains(csLoading));
}

// A font has no stored defaults, so a new one shows all but its size; a brush is left out while
// it is white and solid. What a layout sets reads back through the font's and brush's own write
// operations and is written again the same; Size is read as a height and never written.
TEST(StoredForms, BrushAndFontAreStoredAsSubProperties) {
  TSwatch fresh(nullptr);
  fresh.SetName("S");
  EXPECT_EQ(WriteComponentText(&fresh),
            "object S: TSwatch\n"
            "  Left = 0\n"
            "  Top = 0\n"
            "  Width = 0\n"
            "  Height = 0\n"
            "  Font.Charset = DEFAULT_CHARSET\n"
            "  Font.Color = clWindowText\n"
            "  Font.Height = -11\n"
            "  Font.Name = 'MS Sans Serif'\n"
            "  Font.Style = []\n"
            "end\n");

  const AnsiString layout =
      "object S: TSwatch\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 0\n"
      "  Height = 0\n"
      "  Brush.Color = clBtnFace\n"
      "  Brush.Style = bsClear\n"
      "  Font.Charset = GB2312_CHARSET\n"
      "  Font.Color = 1193046\n"
      "  Font.Height = -14\n"
      "  Font.Name = '\xCB\xCE\xCC\xE5'\n"  // 宋体
      "  Font.Style = [fsBold, fsUnderline]\n"
      "end\n";
  TSwatch s(nullptr);
  ReadComponentText(layout, &s);
  EXPECT_EQ(s.Brush()->Color(), clBtnFace);
  EXPECT_EQ(s.Brush()->Style(), bsClear);  // after the colour, which made it solid
  EXPECT_EQ(s.Font()->Charset(), GB2312_CHARSET);
  EXPECT_EQ(s.Font()->Color(), 0x123456);
  EXPECT_EQ(s.Font()->Height(), -14);
  EXPECT_EQ(s.Font()->Name(), "\xCB\xCE\xCC\xE5");
  EXPECT_EQ(s.Font()->Style(), fsBold | fsUnderline);
  EXPECT_EQ(WriteComponentText(&s), layout);

  TSwatch sized(nullptr);
  ReadComponentText("object TSwatch\n  Font.Size = 9\nend\n", &sized);
  EXPECT_EQ(sized.Font()->Height(), -12);
  EXPECT_EQ(WriteComponentText(&sized).find("Font.Size"), AnsiString::npos);
}
