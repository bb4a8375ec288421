// The label-sheet settings window: the start and count fields turned into the range that a
// preview request hands over, their messages and where they leave the focus, the checks of the
// preview request, the keys, closing and freeing, and what the window refuses while its preview
// is open.
#include "tests/app/LabelSheetFixture.h"

namespace {

using SettingsWindow = LabelSheetTest;

// The four hidden range fields: start row, start column, end row, end column.
std::vector<AnsiString> Range(TFormPrintBarCodeSet* w) {
  return {w->FlatEdit1->Text(), w->FlatEdit2->Text(), w->FlatEdit3->Text(), w->FlatEdit4->Text()};
}

bool AllSelected(TCustomEdit* field) {
  return field->SelStart() == 0 && field->SelLength() == static_cast<int32_t>(field->Text().size());
}

TEST(WholeNumber, IsASignedDecimalOfThirtyTwoBitsBetweenBlanks) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"12", true, 12},          {" 12 ", true, 12},         {"+7", true, 7},
      {"-4", true, -4},          {"0065", true, 65},         {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},                      {"2147483648", false, 0},
      {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
      {"", false, 0},            {"  ", false, 0},           {"-", false, 0},
      {"abc", false, 0},         {"2.5", false, 0},          {"1e1", false, 0},
      {"$10", false, 0},         {"1 2", false, 0},          {"+-1", false, 0},
  };
  for (const Case& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(ReadWholeNumber(c.text, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    }
  }
}

TEST_F(SettingsWindow, StartsFromTheWholeSheetWithTheFocusInTheStartField) {
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  EXPECT_EQ(w->Caption(), "条形码打印设置");
  EXPECT_EQ(w->FlatEdit5->Text(), "1");
  EXPECT_EQ(w->FlatEdit6->Text(), "65");
  EXPECT_EQ(Range(w), (std::vector<AnsiString>{"1", "1", "13", "5"}));
  EXPECT_TRUE(w->FlatEdit5->Focused());
  EXPECT_TRUE(w->KeyPreview());
  EXPECT_EQ(w->Color(), TColor(0xDB6D00));  // red 0, green 109, blue 219
  EXPECT_EQ(w->XP_Button2->Caption(), "打印预览 F2");
  EXPECT_EQ(w->XP_Button1->Caption(), "关闭 ESC");
  // The line of settings: white text and its fields in the panel's 19-pixel font, on the
  // window's blue.
  EXPECT_EQ(w->FlatEdit5->Font()->Height(), -19);
  EXPECT_EQ(w->FlatEdit6->Font()->Height(), -19);
  EXPECT_EQ(w->FlatPanel2->Color(), w->Color());
  for (TFlatEdit* hidden : {w->FlatEdit1, w->FlatEdit2, w->FlatEdit3, w->FlatEdit4})
    EXPECT_FALSE(hidden->Visible());
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(SettingsWindow, TheStartPositionGivesTheStartCellOnly) {
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  struct Case {
    const char* start;
    const char* row;
    const char* column;
  } cases[] = {{"7", "2", "2"},  {"5", "1", "5"},   {"10", "2", "5"},
               {"65", "13", "5"}, {" 12 ", "3", "2"}, {"1", "1", "1"}};
  for (const Case& c : cases) {
    w->FlatEdit5->SetText(c.start);
    EXPECT_EQ(Range(w), (std::vector<AnsiString>{c.row, c.column, "13", "5"})) << c.start;
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(SettingsWindow, AStartThatIsRefusedKeepsItsTextSelectedAndChangesNothing) {
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  struct Case {
    const char* start;
    const char* message;
  } cases[] = {
      {"66", "提示:个数必须是1~65的整数！"},  {"0", "提示:个数必须是1~65的整数！"},
      {"-3", "提示:个数必须是1~65的整数！"},  {"abc", "提示:个数必须是整数1~65！"},
      {"2.5", "提示:个数必须是整数1~65！"},   {"1e1", "提示:个数必须是整数1~65！"},
      {" ", "提示:个数必须是整数1~65！"},
  };
  for (const Case& c : cases) {
    w->FlatEdit6->SetFocus();
    w->FlatEdit5->SetText(c.start);
    EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{c.message}) << c.start;
    EXPECT_EQ(w->FlatEdit5->Text(), c.start);
    EXPECT_TRUE(w->FlatEdit5->Focused()) << c.start;
    EXPECT_TRUE(AllSelected(w->FlatEdit5)) << c.start;
    EXPECT_EQ(Range(w), (std::vector<AnsiString>{"1", "1", "13", "5"})) << c.start;
  }
  // An emptied field changes nothing and says nothing.
  w->FlatEdit5->SetText("");
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(Range(w), (std::vector<AnsiString>{"1", "1", "13", "5"}));
}

TEST_F(SettingsWindow, TheCountGivesTheEndCellFromTheStartThatStandsThere) {
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  struct Case {
    const char* start;
    const char* count;
    const char* row;
    const char* column;
  } cases[] = {
      {"1", "5", "1", "5"},   {"1", "6", "2", "1"},   {"1", "65", "13", "5"},
      {"10", "5", "3", "4"},  // end position 14
      {"20", "46", "13", "5"},  // the last count that fits
      {"1", "1", "1", "1"},
  };
  for (const Case& c : cases) {
    w->FlatEdit5->SetText(c.start);
    w->FlatEdit6->SetText(c.count);
    EXPECT_EQ(w->FlatEdit3->Text(), c.row) << c.start << "+" << c.count;
    EXPECT_EQ(w->FlatEdit4->Text(), c.column) << c.start << "+" << c.count;
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(SettingsWindow, ACountThatIsRefusedLeavesTheEndCell) {
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  w->FlatEdit6->SetText("5");  // end cell 1, 5
  struct Case {
    const char* start;
    const char* count;
    const char* message;
    bool focusStart;
  } cases[] = {
      {"1", "0", "提示:打印个数必须是1~65的整数！", false},
      {"1", "66", "提示:打印个数必须是1~65的整数！", false},
      {"1", "x", "提示:打印个数必须是整数1~65！", false},
      {"1", "3.0", "提示:打印个数必须是整数1~65！", false},
      {"20", "47", "提示:目前您选择的打印起始位置是第:20个,因此最多只能打印:46个!", true},
      // The start text goes into the message as it stands.
      {" 20", "50", "提示:目前您选择的打印起始位置是第: 20个,因此最多只能打印:46个!", true},
  };
  for (const Case& c : cases) {
    w->FlatEdit5->SetText(c.start);
    TakeMessages();
    w->FlatEdit6->SetText(c.count);
    EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{c.message}) << c.count;
    TFlatEdit* focused = c.focusStart ? w->FlatEdit5 : w->FlatEdit6;
    EXPECT_TRUE(focused->Focused()) << c.count;
    EXPECT_TRUE(AllSelected(focused)) << c.count;
    EXPECT_EQ(w->FlatEdit3->Text(), "1") << c.count;
    EXPECT_EQ(w->FlatEdit4->Text(), "5") << c.count;
  }
}

TEST_F(SettingsWindow, ARefusedStartStillCountsForTheLimit) {
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  w->FlatEdit5->SetText("70");
  // A plain box: the text alone, no icon, an OK button.
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Icon, mtCustom);
  EXPECT_EQ(Boxes[0].Buttons, TMsgDlgButtons{mbOK});
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"提示:个数必须是1~65的整数！"});
  EXPECT_EQ(w->FlatEdit5->Text(), "70");
  w->FlatEdit6->SetText("1");
  EXPECT_EQ(TakeMessages(),
            std::vector<AnsiString>{"提示:目前您选择的打印起始位置是第:70个,因此最多只能打印:-4个!"});
  EXPECT_EQ(Range(w), (std::vector<AnsiString>{"1", "1", "13", "5"}));
}

// A start below 1 is refused but stays; the count change takes it as it stands, and the end
// position's cell comes from division and remainder that truncate toward zero.
TEST_F(SettingsWindow, AnUncheckedStartBelowOneGivesTheEndCellByTruncatingDivision) {
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  struct Case {
    const char* start;
    const char* count;
    const char* row;
    const char* column;
  } cases[] = {
      {"0", "1", "1", "5"},     // end position 0: remainder 0
      {"-3", "2", "1", "-2"},   // end position -2
      {"-10", "5", "0", "-1"},  // end position -6
  };
  for (const Case& c : cases) {
    w->FlatEdit5->SetText(c.start);
    EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"提示:个数必须是1~65的整数！"}) << c.start;
    w->FlatEdit6->SetText(c.count);
    EXPECT_TRUE(TakeMessages().empty()) << c.start;
    EXPECT_EQ(Range(w), (std::vector<AnsiString>{"1", "1", c.row, c.column})) << c.start;
  }
}

// The count change reads the start field without a check: an emptied start is the platform's
// conversion error, shown in the standard error box, and the end cell stays.
TEST_F(SettingsWindow, ACountTypedAfterTheStartWasEmptiedShowsTheConversionError) {
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  w->FlatEdit5->SetText("");
  w->FlatEdit6->SetFocus();
  w->FlatEdit6->SelectAll();
  Type(w->FlatEdit6, "4");
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "'' is not a valid integer value");
  EXPECT_EQ(Boxes[0].Icon, mtError);
  EXPECT_EQ(w->FlatEdit6->Text(), "4");
  EXPECT_EQ(Range(w), (std::vector<AnsiString>{"1", "1", "13", "5"}));
}

// A preview request that its checks end leaves no report, the window open and the focus where
// it was.
TEST_F(SettingsWindow, APreviewRequestChecksTheRangeFieldsInOrder) {
  struct Case {
    std::vector<AnsiString> range;
    const char* message;  // null: ends without one
  } cases[] = {
      {{"", "1", "13", "5"}, nullptr},
      {{"1", "1", "13", ""}, nullptr},
      {{"x", "1", "13", "5"}, "提示:行数必须是整数1~13！"},
      {{"1", "1.5", "13", "5"}, "提示:列数必须是整数1~5！"},
      {{"1", "1", "1e1", "5"}, "提示:行数必须是整数1~13！"},
      {{"1", "1", "13", "five"}, "提示:列数必须是整数1~5！"},
      {{"x", "1", "", "5"}, "提示:行数必须是整数1~13！"},  // in order: the message comes first
      {{"4", "5", "1", "5"}, "提示:第二个行数必须大于或等于第一个行数"},
      {{"0", "6", "1", "5"}, "提示:行数必须是1~13的整数！"},
      {{"1", "6", "14", "5"}, "提示:列数必须是1~5的整数！"},
      {{"1", "1", "14", "0"}, "提示:行数必须是1~13的整数！"},
      {{"1", "1", "13", "0"}, "提示:列数必须是1~5的整数！"},
      {{"14", "1", "13", "5"}, "提示:第二个行数必须大于或等于第一个行数"},
  };
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  w->FlatEdit6->SetFocus();
  for (const Case& c : cases) {
    w->FlatEdit1->SetText(c.range[0]);
    w->FlatEdit2->SetText(c.range[1]);
    w->FlatEdit3->SetText(c.range[2]);
    w->FlatEdit4->SetText(c.range[3]);
    w->XP_Button2Click(w);
    std::vector<AnsiString> expected;
    if (c.message) expected.push_back(c.message);
    EXPECT_EQ(TakeMessages(), expected) << c.range[0] << "," << c.range[1] << "," << c.range[2]
                                        << "," << c.range[3];
    EXPECT_EQ(Range(w), c.range);
    EXPECT_TRUE(w->FlatEdit6->Focused());
  }
  Application->ProcessMessages();
  EXPECT_EQ(PrintBarCode, nullptr);
  EXPECT_EQ(Previews, 0);
  EXPECT_EQ(FormPrintBarCodeSet, w);
  EXPECT_TRUE(w->Visible());
}

TEST_F(SettingsWindow, AStartMovedPastTheEndIsRefusedByThePreviewRequest) {
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  w->FlatEdit6->SetText("5");
  w->FlatEdit5->SetText("20");
  EXPECT_EQ(Range(w), (std::vector<AnsiString>{"4", "5", "1", "5"}));
  w->FlatEdit6->SetFocus();
  Key(Qt::Key_F2);
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"提示:第二个行数必须大于或等于第一个行数"});
  EXPECT_TRUE(w->FlatEdit6->Focused());
  Application->ProcessMessages();
  EXPECT_EQ(FormPrintBarCodeSet, w);
  EXPECT_EQ(Previews, 0);
}

TEST_F(SettingsWindow, APreviewHandsOverTheRangeAndThenTheWindowFreesItself) {
  WriteWorkingRow("123456", "Lumaro软件");
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  std::vector<AnsiString> handedOver;
  DuringPreview = [&](TQRPreviewWindow&) {
    handedOver = {PrintBarCode->FlatEdit1->Text(), PrintBarCode->FlatEdit2->Text(),
                  PrintBarCode->FlatEdit3->Text(), PrintBarCode->FlatEdit4->Text(),
                  PrintBarCode->Edit1->Text(), PrintBarCode->Edit2->Text()};
    EXPECT_EQ(PrintBarCode->Owner(), Application);
    EXPECT_TRUE(w->Visible());
  };
  Key(Qt::Key_F2);
  EXPECT_EQ(Previews, 1);
  EXPECT_EQ(handedOver, (std::vector<AnsiString>{"1", "1", "13", "5",
                                                 "select 编号,售价  from barcode  ", "preview"}));
  EXPECT_EQ(EnabledPositions().size(), 65u);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_FALSE(w->Visible());
  Application->ProcessMessages();
  EXPECT_EQ(FormPrintBarCodeSet, nullptr);
  EXPECT_EQ(PrintBarCode, nullptr);

  // A new window starts from the stored defaults again.
  w = ShowSettingsWindow();
  EXPECT_EQ(w->FlatEdit5->Text(), "1");
  EXPECT_EQ(w->FlatEdit6->Text(), "65");
  EXPECT_EQ(Range(w), (std::vector<AnsiString>{"1", "1", "13", "5"}));
}

// The range texts go over as they stand; an end cell before the start cell in the same row
// passes every check and gives a sheet without labels.
TEST_F(SettingsWindow, TheRangeGoesOverAsItStands) {
  WriteWorkingRow("123456", "");
  struct Case {
    const char* start;
    const char* count;
    std::vector<AnsiString> range;
    std::vector<int> positions;
  } cases[] = {
      {"10", nullptr, {"2", "5", "13", "5"}, {}},  // the count left at 65: positions 10 to 65
      {"1", "3", {"1", "1", "1", "3"}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    TFormPrintBarCodeSet* w = ShowSettingsWindow();
    if (c.count) w->FlatEdit6->SetText(c.count);
    w->FlatEdit5->SetText(c.start);
    std::vector<AnsiString> handedOver;
    DuringPreview = [&](TQRPreviewWindow&) {
      handedOver = {PrintBarCode->FlatEdit1->Text(), PrintBarCode->FlatEdit2->Text(),
                    PrintBarCode->FlatEdit3->Text(), PrintBarCode->FlatEdit4->Text()};
    };
    w->XP_Button2->Click();
    EXPECT_EQ(handedOver, c.range) << c.start;
    std::vector<int> expected = c.positions;
    if (expected.empty())
      for (int p = 10; p <= 65; ++p) expected.push_back(p);
    EXPECT_EQ(EnabledPositions(), expected) << c.start;
    Application->ProcessMessages();
    EXPECT_EQ(FormPrintBarCodeSet, nullptr);
    DuringPreview = nullptr;
  }
  // Start 1, count 3, then start 5: start cell 1, 5 and end cell 1, 3.
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  w->FlatEdit6->SetText("3");
  w->FlatEdit5->SetText("5");
  w->XP_Button2->Click();
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(Previews, 3);
  EXPECT_TRUE(EnabledPositions().empty());
}

TEST_F(SettingsWindow, KeysAndButtons) {
  WriteWorkingRow("123456", "");
  // Enter in the start field moves to the count field; Enter there asks for the preview.
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  Key(Qt::Key_Return);
  EXPECT_TRUE(w->FlatEdit6->Focused());
  EXPECT_EQ(Previews, 0);
  Key(Qt::Key_Return);
  EXPECT_EQ(Previews, 1);
  Application->ProcessMessages();
  EXPECT_EQ(FormPrintBarCodeSet, nullptr);

  // F2 from either field: one preview a key press.
  for (bool inCount : {false, true}) {
    w = ShowSettingsWindow();
    if (inCount) w->FlatEdit6->SetFocus();
    const int before = Previews;
    Key(Qt::Key_F2);
    EXPECT_EQ(Previews, before + 1) << inCount;
    Application->ProcessMessages();
    EXPECT_EQ(FormPrintBarCodeSet, nullptr);
  }

  // ESC and the close button close the window, which frees itself; nothing is previewed.
  for (bool escape : {true, false}) {
    w = ShowSettingsWindow();
    w->FlatEdit5->SetText("7");
    if (escape) {
      Key(Qt::Key_Escape);
    } else {
      w->XP_Button1->Click();
    }
    EXPECT_FALSE(w->Visible());
    Application->ProcessMessages();
    EXPECT_EQ(FormPrintBarCodeSet, nullptr) << escape;
  }
  EXPECT_EQ(Previews, 3);
  EXPECT_TRUE(Boxes.empty());
}

// While the preview is open the window takes no further preview request and no request to
// close it.
TEST_F(SettingsWindow, WhileItsPreviewIsOpenTheWindowStaysAndPreviewsOnce) {
  WriteWorkingRow("123456", "");
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  bool openThroughout = true;
  DuringPreview = [&](TQRPreviewWindow&) {
    w->Show();  // what the main window's print request does meanwhile
    QTest::keyClick(w->FlatEdit5->Widget(), Qt::Key_F2);
    w->XP_Button2->Click();
    QTest::keyClick(w->FlatEdit6->Widget(), Qt::Key_Escape);
    w->XP_Button1->Click();
    w->Close();
    Application->ProcessMessages();
    openThroughout = FormPrintBarCodeSet == w && w->Visible() && w->Previewing();
  };
  w->XP_Button2->Click();
  EXPECT_TRUE(openThroughout);
  EXPECT_EQ(Previews, 1);
  EXPECT_FALSE(w->Previewing());
  Application->ProcessMessages();
  EXPECT_EQ(FormPrintBarCodeSet, nullptr);
}

// An error inside the build passes to the standard error box; the window stays open and a later
// request uses the report form that is still there.
TEST_F(SettingsWindow, AnErrorInTheBuildLeavesTheWindowOpen) {
  WriteWorkingRow("123456", "");
  fs::rename(Dir / "flag.mdb", Dir / "flag.mdb.away");
  TFormPrintBarCodeSet* w = ShowSettingsWindow();
  w->FlatEdit5->SetText("3");
  Key(Qt::Key_F2);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Icon, mtError);
  EXPECT_NE(Boxes[0].Text.find("flag.mdb"), AnsiString::npos) << Boxes[0].Text;
  Boxes.clear();
  Application->ProcessMessages();
  EXPECT_EQ(FormPrintBarCodeSet, w);
  EXPECT_TRUE(w->Visible());
  EXPECT_FALSE(w->Previewing());
  EXPECT_EQ(w->FlatEdit5->Text(), "3");
  TPrintBarCode* report = PrintBarCode;
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(Previews, 0);

  fs::rename(Dir / "flag.mdb.away", Dir / "flag.mdb");
  TPrintBarCode* previewed = nullptr;
  DuringPreview = [&](TQRPreviewWindow&) { previewed = PrintBarCode; };
  Key(Qt::Key_F2);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(previewed, report);
  EXPECT_EQ(EnabledPositions().front(), 3);
  Application->ProcessMessages();
  EXPECT_EQ(FormPrintBarCodeSet, nullptr);
  EXPECT_EQ(PrintBarCode, nullptr);
}

}  // namespace
