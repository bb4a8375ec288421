// Forms and controls on Qt Widgets: a window read from its stored layout, the keys with the
// form's preview, buttons clicked by the keyboard, the mouse on graphic children, the focus
// colour of flat edits, closing and freeing, the main loop, the message-box and shell seams, the
// standard error box, and the JPEG picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/FlatCtrls.h"
#include "platform/controls/XPCtrls.h"
#include "platform/db/ADODB.h"
#include "platform/shell/ShellAPI.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/dbctrls/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// After the platform's headers, which hold TRUE and FALSE of their own.
#include <jpeglib.h>

namespace {

// A window in the manner of the program's: components as published fields, handlers as
// published methods, all of it bound by the stored layout.
class TTestWindow : public TForm {
  DECLARE_CLASS_INFO
public:
  TTestWindow(TComponent* owner, const AnsiString& layout) : TForm(owner) { ReadLayout(layout); }

  void FormCreate(TObject*) { Log.push_back("create"); }
  void FormShow(TObject*) {
    Log.push_back("show");
    FlatEdit1->SetFocus();
  }
  void FormKeyDown(TObject*, WORD& key, TShiftState) {
    Log.push_back("form " + std::to_string(key));
    if (key == VK_F3) key = 0;  // kept from the control
  }
  void FlatEdit1KeyDown(TObject*, WORD& key, TShiftState) {
    Log.push_back("edit " + std::to_string(key));
    if (key == VK_RETURN) FlatEdit2->SetFocus();
  }
  void FlatEdit1Change(TObject*) { Log.push_back("change " + FlatEdit1->Text()); }
  void XP_Button1Click(TObject*) {
    Log.push_back("click");
    if (RaiseInClick) throw EConvertError("'abc' is not a valid integer value");
  }
  void FlatGroupBox1Click(TObject*) { Log.push_back("box"); }
  void Label1Click(TObject*) { Log.push_back("label"); }
  void FormClose(TObject*, TCloseAction& action) {
    Log.push_back("close");
    action = CloseAction;
  }
  void FormDestroy(TObject*) {
    if (DestroyedFlag) *DestroyedFlag = true;
  }

  TFlatGroupBox* FlatGroupBox1 = nullptr;
  TLabel* Label1 = nullptr;
  TFlatEdit* FlatEdit1 = nullptr;
  TFlatEdit* FlatEdit2 = nullptr;
  TXP_Button* XP_Button1 = nullptr;
  TDBGrid* DBGrid1 = nullptr;
  TDataSource* DataSource1 = nullptr;
  TADOQuery* ADOQuery1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;

  std::vector<std::string> Log;
  bool RaiseInClick = false;
  TCloseAction CloseAction = caFree;
  bool* DestroyedFlag = nullptr;
};

const TClassInfo& TTestWindow::StaticClassInfo() {
  using C = TTestWindow;
  static const TClassInfo info = TClassBuilder<C>("TTestWindow", &TForm::StaticClassInfo())
                                     .ComponentField("FlatGroupBox1", &C::FlatGroupBox1)
                                     .ComponentField("Label1", &C::Label1)
                                     .ComponentField("FlatEdit1", &C::FlatEdit1)
                                     .ComponentField("FlatEdit2", &C::FlatEdit2)
                                     .ComponentField("XP_Button1", &C::XP_Button1)
                                     .ComponentField("DBGrid1", &C::DBGrid1)
                                     .ComponentField("DataSource1", &C::DataSource1)
                                     .ComponentField("ADOQuery1", &C::ADOQuery1)
                                     .ComponentField("StatusBar1", &C::StatusBar1)
                                     .Method("FormCreate", &C::FormCreate)
                                     .Method("FormShow", &C::FormShow)
                                     .Method("FormKeyDown", &C::FormKeyDown)
                                     .Method("FlatEdit1KeyDown", &C::FlatEdit1KeyDown)
                                     .Method("FlatEdit1Change", &C::FlatEdit1Change)
                                     .Method("XP_Button1Click", &C::XP_Button1Click)
                                     .Method("FlatGroupBox1Click", &C::FlatGroupBox1Click)
                                     .Method("Label1Click", &C::Label1Click)
                                     .Method("FormClose", &C::FormClose)
                                     .Method("FormDestroy", &C::FormDestroy);
  return info;
}

const char* const kLayout = R"(object TestWindow: TTestWindow
  Left = 10
  Top = 10
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = '测试窗口'
  ClientHeight = 220
  ClientWidth = 320
  Color = clSilver
  Font.Charset = GB2312_CHARSET
  Font.Color = clWindowText
  Font.Height = -14
  Font.Name = '宋体'
  Font.Style = []
  KeyPreview = True
  Position = poDesktopCenter
  OnClose = FormClose
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  OnShow = FormShow
  object ADOQuery1: TADOQuery
    SQL.Strings = (
      'select 编号,售价'
      '  from barcode  ')
    Left = 8
    Top = 8
  end
  object DataSource1: TDataSource
    DataSet = ADOQuery1
    Left = 40
    Top = 8
  end
  object FlatGroupBox1: TFlatGroupBox
    Left = 0
    Top = 20
    Width = 320
    Height = 160
    Color = 14380288
    ColorBorder = clBlack
    TabOrder = 1
    OnClick = FlatGroupBox1Click
    object Label1: TLabel
      Left = 10
      Top = 10
      Caption = '编号：'
      Font.Charset = GB2312_CHARSET
      Font.Color = clYellow
      Font.Height = -21
      Font.Name = '宋体'
      Font.Style = [fsBold]
      ParentFont = False
      OnClick = Label1Click
    end
    object FlatEdit1: TFlatEdit
      Left = 100
      Top = 10
      Width = 150
      Height = 27
      TabOrder = 1
      OnChange = FlatEdit1Change
      OnKeyDown = FlatEdit1KeyDown
    end
    object FlatEdit2: TFlatEdit
      Left = 100
      Top = 50
      Width = 150
      Height = 27
      TabOrder = 0
      Text = 'Lumaro软件'
    end
    object XP_Button1: TXP_Button
      Left = 100
      Top = 100
      Width = 150
      Height = 30
      Caption = '【打印条码】 F2'
      TabOrder = 2
      OnClick = XP_Button1Click
    end
  end
  object DBGrid1: TDBGrid
    Left = 0
    Top = 180
    Width = 320
    Height = 20
    DataSource = DataSource1
    TabOrder = 0
    Visible = False
    Columns = <
      item
        FieldName = 'a'
        Width = 40
      end
      item
        FieldName = 'b'
      end>
  end
  object StatusBar1: TStatusBar
    Height = 19
  end
end
)";

// Every box the code asks for, answered with Answer.
struct TBoxRecorder {
  TBoxRecorder() {
    DialogSeams.Show = [this](const TMessageRequest& r) {
      Requests.push_back(r);
      if (OnShow) OnShow(r);
      return Answer;
    };
  }
  ~TBoxRecorder() { DialogSeams.Show = nullptr; }
  std::vector<TMessageRequest> Requests;
  int Answer = mrOk;
  std::function<void(const TMessageRequest&)> OnShow;
};

class FormsTest : public ::testing::Test {
protected:
  void SetUp() override { Application->Initialize(); }
  // A window shown and active, so that the focus and the keys go where a person's would.
  TTestWindow* ShowWindow() {
    auto* w = new TTestWindow(nullptr, kLayout);
    w->Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->Widget()));
    return w;
  }
  static QWidget* W(TWinControl* c) { return c->Widget(); }
  TBoxRecorder Boxes;
};

QColor PixelOf(TWinControl* c, int x, int y) { return c->Widget()->grab().toImage().pixelColor(x, y); }

}  // namespace

// ---------------------------------------------------------------------------------------------

TEST_F(FormsTest, LayoutBuildsNestedControlsWithFieldsHandlersAndInheritedLook) {
  auto* w = new TTestWindow(nullptr, kLayout);
  EXPECT_EQ(w->Log, (std::vector<std::string>{"create"}));
  ASSERT_NE(w->FlatEdit1, nullptr);
  EXPECT_EQ(w->FlatEdit1->Parent(), w->FlatGroupBox1);
  EXPECT_EQ(w->FlatGroupBox1->Parent(), w);
  EXPECT_EQ(w->FlatEdit1->Owner(), w);
  EXPECT_EQ(w->Caption(), "测试窗口");
  EXPECT_EQ(w->ClientWidth(), 320);
  EXPECT_FALSE(w->Visible());
  EXPECT_EQ(w->FlatEdit2->Text(), "Lumaro软件");
  EXPECT_EQ(w->FlatGroupBox1->Color(), TColor(14380288));
  EXPECT_EQ(w->FlatGroupBox1->ColorBorder(), clBlack);
  // Fonts: the edit takes the form's, the label keeps its own; an auto-sized label fits it.
  EXPECT_EQ(w->FlatEdit1->Font()->Height(), -14);
  EXPECT_EQ(w->FlatEdit1->Font()->Name(), "宋体");
  EXPECT_EQ(w->Label1->Font()->Height(), -21);
  EXPECT_EQ(w->Label1->Font()->Color(), clYellow);
  EXPECT_GT(w->Label1->Width(), 40);
  // The list, the collection and the data source.
  EXPECT_EQ(w->ADOQuery1->SQL()->Text(), "select 编号,售价\n  from barcode  \n");
  EXPECT_EQ(w->DataSource1->DataSet(), w->ADOQuery1);
  ASSERT_EQ(w->DBGrid1->Columns()->Count(), 2);
  EXPECT_EQ(w->DBGrid1->Columns()->Items(0)->Width(), 40);
  EXPECT_EQ(w->DBGrid1->Columns()->Items(1)->FieldName(), "b");
  EXPECT_EQ(w->DBGrid1->Columns()->Items(1)->Width(), 64);  // no field open
  // The status bar keeps to the bottom of the client area.
  EXPECT_EQ(w->StatusBar1->Top(), 220 - 19);
  EXPECT_EQ(w->StatusBar1->Width(), 320);

  // Written again, the layout keeps the list, the collection and the handlers.
  AnsiString text = WriteComponentText(w);
  EXPECT_NE(text.find("SQL.Strings = (\n      'select 编号,售价'\n      '  from barcode  ')"),
            AnsiString::npos);
  EXPECT_NE(text.find("Columns = <\n      item\n        FieldName = 'a'\n        Width = 40\n"),
            AnsiString::npos);
  EXPECT_NE(text.find("OnKeyDown = FlatEdit1KeyDown"), AnsiString::npos);

  // The byte limit of a field keeps whole characters.
  w->FlatEdit2->SetMaxLength(3);
  w->FlatEdit2->SetText("编号1");
  EXPECT_EQ(w->FlatEdit2->Text(), "编");
  EXPECT_EQ(static_cast<QLineEdit*>(W(w->FlatEdit2))->text(), QString::fromUtf8(u8"编"));
  w->Free();
}

TEST_F(FormsTest, ShowRunsOnShowFocusesTheActiveControlAndCentres) {
  TTestWindow* w = ShowWindow();
  EXPECT_EQ(w->Log, (std::vector<std::string>{"create", "show"}));
  EXPECT_TRUE(w->FlatEdit1->Focused());
  EXPECT_EQ(w->ActiveControl(), w->FlatEdit1);
  QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_NEAR(W(w)->x() + 160, screen.center().x(), 2);
  EXPECT_EQ(W(w)->windowTitle(), QString::fromUtf8(u8"测试窗口"));
  // A hidden control cannot take the focus.
  EXPECT_THROW(w->DBGrid1->SetFocus(), EInvalidOperation);
  w->Free();
}

TEST_F(FormsTest, KeyPreviewGivesEveryKeyToTheFormFirstAndOnce) {
  TTestWindow* w = ShowWindow();
  w->Log.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);  // the form clears it
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
  EXPECT_EQ(w->Log, (std::vector<std::string>{"form 113", "edit 113", "form 114", "form 49",
                                              "edit 49", "change 1"}));
  EXPECT_EQ(w->FlatEdit1->Text(), "1");

  // Enter in the first field moves the focus; the second field has no handler of its own.
  w->Log.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(w->FlatEdit2->Focused());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(w->Log, (std::vector<std::string>{"form 13", "edit 13", "form 27"}));

  // A handler that hides the window: the key still reaches no one a second time.
  int escapes = 0;
  w->CloseAction = caHide;
  w->OnKeyDown = [w, &escapes](TObject*, WORD& key, TShiftState) {
    if (key != VK_ESCAPE) return;
    ++escapes;
    w->Close();
  };
  QTest::keyClick(W(w->FlatEdit2), Qt::Key_Escape);
  EXPECT_EQ(escapes, 1);
  EXPECT_FALSE(w->Visible());
  w->Free();
}

TEST_F(FormsTest, TabOrderFollowsTheLayoutAndEditsAreAquaOnlyWhileFocused) {
  TTestWindow* w = ShowWindow();
  auto background = [](TFlatEdit* e) { return PixelOf(e, e->Width() - 4, e->Height() / 2); };
  EXPECT_EQ(background(w->FlatEdit1), QColor(0, 255, 255));
  EXPECT_EQ(background(w->FlatEdit2), QColor(255, 255, 255));  // clWindow
  // Within the box: FlatEdit2 (0), FlatEdit1 (1), XP_Button1 (2).
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(w->XP_Button1->Focused());
  EXPECT_EQ(background(w->FlatEdit1), QColor(255, 255, 255));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(w->FlatEdit2->Focused());
  EXPECT_EQ(background(w->FlatEdit2), QColor(0, 255, 255));
  w->Free();
}

// An edit field selects its whole text when the focus enters it by the keyboard or by the
// program, as the class library's AutoSelect does; a click puts the caret at the click; a
// stored AutoSelect = False keeps the caret where it was.
TEST_F(FormsTest, EditsSelectTheirTextOnEntryByKeysOrProgramNotByAClick) {
  for (bool autoSelect : {true, false}) {
    SCOPED_TRACE(autoSelect ? "AutoSelect" : "AutoSelect = False");
    AnsiString layout = kLayout;
    if (!autoSelect)
      for (const char* field : {"    object FlatEdit1: TFlatEdit\n", "    object FlatEdit2: TFlatEdit\n"}) {
        size_t at = layout.find(field);
        layout.insert(at + strlen(field), "      AutoSelect = False\n");
      }
    auto* w = new TTestWindow(nullptr, layout);
    EXPECT_EQ(w->FlatEdit2->AutoSelect(), autoSelect);
    EXPECT_EQ(WriteComponentText(w).find("AutoSelect = False") != AnsiString::npos, !autoSelect);
    w->FlatEdit1->SetText("1");
    // The show handler focuses the field of a window that is not active yet.
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->Widget()));
    ASSERT_TRUE(w->FlatEdit1->Focused());
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(w->FlatEdit1->Text(), autoSelect ? "7" : "17");
    // The program moves the focus (Enter's handler) to a field with a text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(w->FlatEdit2->Focused());
    EXPECT_EQ(w->FlatEdit2->SelLength(), autoSelect ? 10 : 0);  // "Lumaro软件": 10 bytes
    // Tab from the button into the field.
    w->XP_Button1->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(w->FlatEdit2->Focused());
    EXPECT_EQ(w->FlatEdit2->SelText(), autoSelect ? "Lumaro软件" : "");
    // A click near the left end of the other field: the caret goes there, nothing selected.
    w->FlatEdit1->SetText("12345");
    QTest::mouseClick(W(w->FlatEdit1), Qt::LeftButton, {}, QPoint(3, w->FlatEdit1->Height() / 2));
    ASSERT_TRUE(w->FlatEdit1->Focused());
    EXPECT_EQ(w->FlatEdit1->SelLength(), 0);
    EXPECT_EQ(w->FlatEdit1->SelStart(), 0);
    // Back to the window after another one had it: the field is not entered again.
    w->FlatEdit2->SetFocus();
    w->FlatEdit2->SetSelStart(2);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    W(w)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W(w)));
    EXPECT_EQ(w->FlatEdit2->SelLength(), 0);
    EXPECT_EQ(w->FlatEdit2->SelStart(), 2);
    w->Free();
  }
}

// Width and Height are the window's outer size, ClientWidth and ClientHeight its client area;
// a form keeps the one it was given when the window system puts its frame round it.
TEST_F(FormsTest, WidthAndHeightAreTheOuterSizeClientWidthAndHeightTheClientArea) {
  // Stored as client area (the test layout), and as outer size.
  AnsiString outer = kLayout;
  outer.replace(outer.find("  ClientHeight = 220\n  ClientWidth = 320\n"),
                strlen("  ClientHeight = 220\n  ClientWidth = 320\n"),
                "  Width = 582\n  Height = 438\n");
  outer.replace(outer.find("  BorderStyle = bsSingle\n"), strlen("  BorderStyle = bsSingle\n"), "");
  auto* byClient = new TTestWindow(nullptr, kLayout);
  auto* byOuter = new TTestWindow(nullptr, outer);
  // Before the window is on the screen: the frame expected for its border style (the class
  // library's, or the one last reported for such a window), a caption bar above all.
  for (TTestWindow* w : {byClient, byOuter}) {
    const TRect f = w->FrameWidths();
    EXPECT_GT(f.Top, 0);
    EXPECT_EQ(w->Width(), w->ClientWidth() + f.Left + f.Right);
    EXPECT_EQ(w->Height(), w->ClientHeight() + f.Top + f.Bottom);
    EXPECT_EQ(W(w)->size(), QSize(w->ClientWidth(), w->ClientHeight()));
    // The status bar keeps to the bottom of the client area, not of the outer size.
    EXPECT_EQ(w->StatusBar1->Top(), w->ClientHeight() - 19);
  }
  EXPECT_EQ(byClient->ClientWidth(), 320);
  EXPECT_EQ(byClient->ClientHeight(), 220);
  EXPECT_EQ(byOuter->Width(), 582);
  EXPECT_EQ(byOuter->Height(), 438);
  // A window without a border has no frame.
  byClient->SetBorderStyle(bsNone);
  EXPECT_EQ(byClient->Width(), 320);
  EXPECT_EQ(byClient->Height(), 220);
  byClient->SetBorderStyle(bsSingle);
  EXPECT_EQ(byClient->ClientWidth(), 320);

  for (TTestWindow* w : {byClient, byOuter}) {
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W(w)));
    const TRect f = w->FrameWidths();
    const QMargins m = W(w)->windowHandle()->frameMargins();
    EXPECT_EQ(QMargins(f.Left, f.Top, f.Right, f.Bottom), m);
    EXPECT_EQ(W(w)->size(), QSize(w->ClientWidth(), w->ClientHeight()));
    EXPECT_EQ(W(w)->frameGeometry().size(), QSize(w->Width(), w->Height()));
  }
  // With the frame the window system reports, each keeps what it was given.
  EXPECT_EQ(W(byClient)->size(), QSize(320, 220));
  EXPECT_EQ(W(byOuter)->frameGeometry().size(), QSize(582, 438));
  // Set afterwards: the client area.
  byOuter->SetClientWidth(400);
  EXPECT_EQ(W(byOuter)->width(), 400);
  EXPECT_EQ(byOuter->Width(), 400 + byOuter->FrameWidths().Left + byOuter->FrameWidths().Right);
  byClient->Free();
  byOuter->Free();
}

TEST_F(FormsTest, EnterAndSpaceClickTheFocusedButton) {
  TTestWindow* w = ShowWindow();
  w->XP_Button1->SetFocus();
  w->Log.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(w->Log, (std::vector<std::string>{"form 13", "click", "form 32", "click"}));
  w->Free();
}

TEST_F(FormsTest, MouseGoesToTheGraphicChildOrToTheBoxItself) {
  TTestWindow* w = ShowWindow();
  w->Log.clear();
  QWidget* box = W(w->FlatGroupBox1);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(w->Label1->Left() + 2, w->Label1->Top() + 2));
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(290, 140));
  QTest::mouseClick(W(w->FlatEdit1), Qt::LeftButton, {}, QPoint(5, 5));  // a field: no box click
  EXPECT_EQ(w->Log, (std::vector<std::string>{"label", "box"}));
  // The label paints itself on the box: its yellow text on the box's own colour.
  QImage shot = box->grab().toImage();
  bool yellow = false;
  for (int y = w->Label1->Top(); y < w->Label1->Top() + w->Label1->Height(); ++y)
    for (int x = w->Label1->Left(); x < w->Label1->Left() + w->Label1->Width(); ++x)
      yellow |= shot.pixelColor(x, y) == QColor(255, 255, 0);
  EXPECT_TRUE(yellow);
  EXPECT_EQ(shot.pixelColor(290, 100), QColor(0, 109, 219));
  w->Free();
}

TEST_F(FormsTest, AnExceptionInAHandlerReachesTheStandardErrorBoxWithItsText) {
  Application->SetTitle("Lumaro条形码生成系统");
  TTestWindow* w = ShowWindow();
  w->RaiseInClick = true;
  QTest::mouseClick(W(w->XP_Button1), Qt::LeftButton);
  ASSERT_EQ(Boxes.Requests.size(), 1u);
  EXPECT_EQ(Boxes.Requests[0].Text, "'abc' is not a valid integer value");
  EXPECT_EQ(Boxes.Requests[0].Caption, "Lumaro条形码生成系统");
  EXPECT_EQ(Boxes.Requests[0].Icon, mtError);
  EXPECT_TRUE(W(w)->isVisible());  // the window goes on

  // A graphic child that fails to paint: the box comes once the paint is over.
  struct TFaulty : TGraphicControl {
    using TGraphicControl::TGraphicControl;
    void Paint() override { throw EOverflow("BarcoLL: Code128 error"); }
  };
  auto* faulty = new TFaulty(w);
  faulty->SetBounds(5, 140, 20, 10);
  faulty->SetParent(w->FlatGroupBox1);
  W(w->FlatGroupBox1)->grab();
  EXPECT_EQ(Boxes.Requests.size(), 1u);
  QCoreApplication::processEvents();
  ASSERT_GE(Boxes.Requests.size(), 2u);
  EXPECT_EQ(Boxes.Requests[1].Text, "BarcoLL: Code128 error");
  w->Free();
}

TEST_F(FormsTest, CloseActionsHideOrFreeOnceTheEventIsHandled) {
  bool destroyed = false;
  TTestWindow* w = ShowWindow();
  w->DestroyedFlag = &destroyed;
  w->CloseAction = caHide;
  w->Close();
  EXPECT_FALSE(w->Visible());
  EXPECT_FALSE(W(w)->isVisible());
  w->CloseAction = caNone;
  w->Show();
  W(w)->close();  // the title bar's close box asks the form
  EXPECT_TRUE(w->Visible());

  // caFree from a key handler: the form is still there while its event runs, then it goes.
  w->CloseAction = caFree;
  bool thereAfterClose = false;
  w->OnKeyDown = [w, &destroyed, &thereAfterClose](TObject*, WORD& key, TShiftState) {
    if (key != VK_ESCAPE) return;
    w->Close();
    thereAfterClose = !destroyed && !w->Visible() && w->FlatEdit1->Text().empty();
  };
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_TRUE(thereAfterClose);
  EXPECT_TRUE(destroyed);
}

namespace {
class TMainWindow;
TMainWindow* MainWindow = nullptr;  // the global reference, as the program keeps one per window
class TMainWindow : public TTestWindow {
public:
  explicit TMainWindow(TComponent* owner) : TTestWindow(owner, kLayout) {
    SeenReference = MainWindow == this;
  }
  bool SeenReference = false;
};
}  // namespace

TEST_F(FormsTest, RunShowsTheMainFormAndEndsWhenItCloses) {
  TForm* other = nullptr;
  Application->CreateForm(MainWindow);
  TMainWindow* main = MainWindow;
  EXPECT_TRUE(main->SeenReference);  // the reference was set before the constructor ran
  Application->CreateForm(other);
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_EQ(main->Owner(), Application);
  bool mainDestroyed = false, otherDestroyed = false;
  main->DestroyedFlag = &mainDestroyed;
  other->OnDestroy = [&](TObject*) { otherDestroyed = true; };
  main->CloseAction = caHide;
  other->Show();
  QTimer::singleShot(50, [main] {
    EXPECT_TRUE(W(main)->isVisible());
    main->Close();
  });
  Application->Run();
  EXPECT_TRUE(mainDestroyed);
  EXPECT_TRUE(otherDestroyed);
  EXPECT_EQ(Application->ComponentCount(), 0);
  EXPECT_EQ(Application->MainForm(), nullptr);
  AnsiString exe = Application->ExeName();
  EXPECT_NE(exe.find("platform_test_forms"), AnsiString::npos);
}

// On the desktop the program is one: its other windows share its taskbar entry but are not
// transient for the main window, which can come in front of them; a window without caption bar is a splash window without a taskbar entry and carries the
// application's title instead of its stored caption.
TEST_F(FormsTest, OtherWindowsBelongToTheMainWindowAndABorderlessOneCarriesTheTitle) {
  AnsiString borderless = kLayout;
  borderless.replace(borderless.find("bsSingle"), strlen("bsSingle"), "bsNone");
  auto* splash = new TTestWindow(nullptr, borderless);
  splash->SetCaption("TestWindow");
  Application->SetTitle("BarLabel");
  splash->Show();
  EXPECT_EQ(W(splash)->windowType(), Qt::SplashScreen);
  EXPECT_EQ(W(splash)->windowTitle(), u"BarLabel"_qs);
  Application->SetTitle("Lumaro条形码生成系统");
  EXPECT_EQ(W(splash)->windowTitle(), QString::fromUtf8(u8"Lumaro条形码生成系统"));
  EXPECT_EQ(W(splash)->windowHandle()->transientParent(), nullptr);

  TForm* other = nullptr;
  Application->CreateForm(MainWindow);
  Application->CreateForm(other);
  other->SetCaption("其他");
  MainWindow->Show();
  other->Show();
  EXPECT_EQ(W(MainWindow)->windowType(), Qt::Window);
  EXPECT_EQ(W(MainWindow)->windowHandle()->transientParent(), nullptr);
  EXPECT_EQ(W(other)->windowHandle()->transientParent(), nullptr);
  EXPECT_EQ(W(other)->windowTitle(), QString::fromUtf8(u8"其他"));
  EXPECT_EQ(W(MainWindow)->windowIconText(), QString::fromUtf8(u8"Lumaro条形码生成系统"));
  splash->Free();
  other->Free();
  MainWindow->Free();
  EXPECT_EQ(Application->MainForm(), nullptr);
}

namespace {

// A data set with the given columns and no rows.
class TColumnsOnly : public TDataSet {
public:
  explicit TColumnsOnly(std::vector<TFieldDef> defs) : TDataSet(nullptr), FDefs(std::move(defs)) {}
  std::vector<TFieldDef> FDefs;

protected:
  void OpenCursor(std::vector<TFieldDef>& defs, std::vector<std::vector<TFieldValue>>&) override {
    defs = FDefs;
  }
  std::vector<TFieldValue> PostRow(const std::vector<TFieldValue>&,
                                   const std::vector<TFieldValue>& v, const std::vector<bool>&,
                                   bool) override {
    return v;
  }
};

int32_t TextWidthIn(const char* face, int32_t height, const AnsiString& text) {
  TCanvas c;
  c.Font()->SetName(face);
  c.Font()->SetHeight(height);
  return c.TextWidth(text);
}

}  // namespace

TEST_F(FormsTest, GridMakesAColumnPerFieldWithTheDefaultWidths) {
  TComponent owner(nullptr);
  auto* grid = new TDBGrid(&owner);
  auto* source = new TDataSource(&owner);
  grid->SetDataSource(source);
  grid->Font()->SetName("宋体");
  grid->Font()->SetHeight(-19);
  grid->TitleFont()->SetName("宋体");
  grid->TitleFont()->SetHeight(-14);
  TColumnsOnly data({{"编号", ftString, 20}, {"售价", ftString, 20}, {"很长的字段名称", ftString, 1}});
  source->SetDataSet(&data);
  EXPECT_EQ(grid->Columns()->Count(), 0);  // closed: no fields, no columns
  data.Open();
  ASSERT_EQ(grid->Columns()->Count(), 3);
  EXPECT_EQ(grid->Columns()->Items(1)->FieldName(), "售价");
  const int32_t zero = TextWidthIn("宋体", -19, "0");
  EXPECT_GT(zero, 5);
  EXPECT_EQ(grid->Columns()->Items(1)->Width(), 20 * zero + 4);
  // A narrow field takes its title's width.
  EXPECT_EQ(grid->Columns()->Items(2)->Width(), TextWidthIn("宋体", -14, "很长的字段名称") + 4);
  // The grid's own columns are not part of its stored form.
  grid->SetName("DBGrid1");
  EXPECT_EQ(WriteComponentText(grid).find("Columns"), AnsiString::npos);
  data.Close();
  EXPECT_EQ(grid->Columns()->Count(), 0);
}

// ---------------------------------------------------------------------------------------------

TEST(MessageBoxes, SeamSeesTextIconAndButtonsAndGivesTheAnswer) {
  TBoxRecorder boxes;
  boxes.Answer = mrYes;
  Application->SetTitle("Lumaro条形码生成系统");
  EXPECT_EQ(MessageDlg("温馨提示：是否要连接到Lumaro软件网站查看软件更新?", mtInformation,
                       {mbYes, mbNo}, 0),
            mrYes);
  boxes.Answer = IDNO;
  EXPECT_EQ(Application->MessageBox("提示", "Lumaro", MB_YESNO | MB_ICONINFORMATION), IDNO);
  EXPECT_EQ(MessageDlg("只有是", mtError, {mbYes}, 0), IDNO);
  ShowMessage("提示:请填写要打印的条形码号码!");
  ASSERT_EQ(boxes.Requests.size(), 4u);
  struct {
    TMsgDlgType icon;
    TMsgDlgButtons buttons;
    AnsiString caption;
  } expected[] = {
      {mtInformation, {mbYes, mbNo}, "Information"},
      {mtInformation, {mbYes, mbNo}, "Lumaro"},
      {mtError, {mbYes}, "Error"},
      {mtCustom, {mbOK}, "Lumaro条形码生成系统"},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(boxes.Requests[i].Icon, expected[i].icon);
    EXPECT_EQ(boxes.Requests[i].Buttons, expected[i].buttons);
    EXPECT_EQ(boxes.Requests[i].Caption, expected[i].caption);
  }
  EXPECT_EQ(boxes.Requests[3].Text, "提示:请填写要打印的条形码号码!");
  // The flags of the Windows call.
  EXPECT_EQ(MessageBoxRequest("", "", MB_OKCANCEL | MB_ICONQUESTION).Buttons,
            (TMsgDlgButtons{mbOK, mbCancel}));
  EXPECT_EQ(MessageBoxRequest("", "", MB_ICONWARNING).Icon, mtWarning);
}

TEST(Shell, OpenHandsTheAddressToTheSeamAndRefusesOtherVerbs) {
  std::vector<AnsiString> opened;
  bool answer = true;
  ShellSeams.OpenUrl = [&](const AnsiString& a) {
    opened.push_back(a);
    return answer;
  };
  EXPECT_GT(reinterpret_cast<intptr_t>(
                ShellExecute(nullptr, "open", "http://www.example.com/contact.asp", nullptr,
                             nullptr, SW_SHOWNORMAL)),
            32);
  EXPECT_GT(reinterpret_cast<intptr_t>(
                ShellExecute(nullptr, nullptr, "www.example.com", nullptr, nullptr, SW_SHOWNORMAL)),
            32);
  EXPECT_EQ(reinterpret_cast<intptr_t>(
                ShellExecute(nullptr, "print", "a.txt", nullptr, nullptr, SW_SHOWNORMAL)),
            SE_ERR_NOASSOC);
  answer = false;
  EXPECT_LE(reinterpret_cast<intptr_t>(
                ShellExecute(nullptr, "open", "http://x", nullptr, nullptr, SW_SHOWNORMAL)),
            32);
  EXPECT_EQ(opened, (std::vector<AnsiString>{"http://www.example.com/contact.asp",
                                             "www.example.com", "http://x"}));
  ShellSeams.OpenUrl = nullptr;
}

// ---------------------------------------------------------------------------------------------
// JPEG

namespace {

// A small JPEG made here with libjpeg: the left half red, the right half blue.
std::vector<uint8_t> MakeJpeg(int width, int height, int components) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(width * components));
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x) {
      bool left = x < width / 2;
      if (components == 3) {
        row[3 * x] = left ? 255 : 0;
        row[3 * x + 1] = 0;
        row[3 * x + 2] = left ? 0 : 255;
      } else {
        row[x] = left ? 40 : 220;
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  free(buffer);
  return bytes;
}

bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
         std::abs(a.blue() - b.blue()) < 24;
}

}  // namespace

TEST(Jpeg, DecodesColourAndGreyFilesAndRefusesBrokenData) {
  TJPEGImage jpeg;
  jpeg.LoadFromBytes(MakeJpeg(48, 31, 3));
  EXPECT_EQ(jpeg.Width(), 48);
  EXPECT_EQ(jpeg.Height(), 31);
  EXPECT_TRUE(Near(jpeg.Image().pixelColor(4, 15), QColor(255, 0, 0)));
  EXPECT_TRUE(Near(jpeg.Image().pixelColor(44, 15), QColor(0, 0, 255)));

  TJPEGImage grey;
  grey.LoadFromBytes(MakeJpeg(16, 8, 1));
  EXPECT_TRUE(Near(grey.Image().pixelColor(2, 4), QColor(40, 40, 40)));

  std::vector<uint8_t> broken = MakeJpeg(16, 8, 3);
  broken.resize(20);
  EXPECT_THROW(jpeg.LoadFromBytes(broken), EJPEG);
  EXPECT_EQ(jpeg.Width(), 48);  // unchanged
  try {
    jpeg.LoadFromBytes({'n', 'o', 't', ' ', 'j', 'p', 'g'});
    ADD_FAILURE();
  } catch (const EJPEG& e) {
    EXPECT_NE(e.Message.find("JPEG"), AnsiString::npos) << e.Message;
  }
}

TEST(Jpeg, ImageStretchesItsPictureFromAFileAndTheLayoutKeepsIt) {
  Application->Initialize();
  std::string file = testing::TempDir() + "splash.jpg";
  std::vector<uint8_t> bytes = MakeJpeg(48, 31, 3);
  FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);

  auto* form = new TForm(nullptr);
  form->SetName("Splash");
  form->SetBorderStyle(bsNone);
  form->SetClientWidth(96);
  form->SetClientHeight(62);
  auto* image = new TImage(form);
  image->SetName("Image1");
  image->SetParent(form);
  image->SetAlign(alClient);
  image->SetStretch(true);
  image->Picture()->LoadFromFile(file);
  EXPECT_EQ(image->Width(), 96);
  form->Show();
  QImage shot = form->Widget()->grab().toImage();
  EXPECT_TRUE(Near(shot.pixelColor(8, 30), QColor(255, 0, 0)));
  EXPECT_TRUE(Near(shot.pixelColor(88, 30), QColor(0, 0, 255)));
  EXPECT_THROW(image->Picture()->LoadFromFile("splash.bmp"), EInvalidGraphic);

  AnsiString text = WriteComponentText(form);
  EXPECT_NE(text.find("Picture.Data = {\n      0A544A504547496D616765"), AnsiString::npos);
  TComponent owner(nullptr);
  auto* copy = dynamic_cast<TForm*>(ReadComponentText(text, nullptr, &owner));
  ASSERT_NE(copy, nullptr);
  auto* image2 = dynamic_cast<TImage*>(copy->FindComponent("Image1"));
  ASSERT_NE(image2, nullptr);
  EXPECT_EQ(image2->Picture()->Width(), 48);
  EXPECT_EQ(image2->Align(), alClient);
  form->Free();
  std::remove(file.c_str());
}
