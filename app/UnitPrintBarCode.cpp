// The label sheet report (see UnitPrintBarCode.h).
#include "app/UnitPrintBarCode.h"

#include "app/Resources.h"
#include "app/Settings.h"

TPrintBarCode* PrintBarCode = nullptr;

const TClassInfo& TPrintBarCode::StaticClassInfo() {
  using C = TPrintBarCode;
  static const TClassInfo info = TClassBuilder<C>("TPrintBarCode", &TForm::StaticClassInfo())
                                     .ComponentField("QuickRep1", &C::QuickRep1)
                                     .ComponentField("QRBand3", &C::QRBand3)
                                     .ComponentField("QRBarcodeX1", &C::QRBarcodeX1)
                                     .ComponentField("QRDBTextX1", &C::QRDBTextX1)
                                     .ComponentField("QRLabelX1", &C::QRLabelX1)
                                     .ComponentField("ADOQuery1", &C::ADOQuery1)
                                     .ComponentField("DataSource1", &C::DataSource1)
                                     .ComponentField("DBGrid1", &C::DBGrid1)
                                     .ComponentField("ADOTablePrintSet", &C::ADOTablePrintSet)
                                     .ComponentField("Edit1", &C::Edit1)
                                     .ComponentField("Edit2", &C::Edit2)
                                     .ComponentField("FlatEdit1", &C::FlatEdit1)
                                     .ComponentField("FlatEdit2", &C::FlatEdit2)
                                     .ComponentField("FlatEdit3", &C::FlatEdit3)
                                     .ComponentField("FlatEdit4", &C::FlatEdit4)
                                     .ComponentField("BitBtn1", &C::BitBtn1)
                                     .ComponentField("BitBtn2", &C::BitBtn2)
                                     .Method("BitBtn1Click", &C::BitBtn1Click)
                                     .Method("BitBtn2Click", &C::BitBtn2Click)
                                     .Method("FormClose", &C::FormClose)
                                     .Method("FormDestroy", &C::FormDestroy);
  return info;
}

TPrintBarCode::TPrintBarCode(TComponent* AOwner) : TForm(AOwner) {
  ReadLayout(FormLayout("UnitPrintBarCode"));
}

void TPrintBarCode::BitBtn1Click(TObject*) {
  // A build that an error ended (a failed preview or print among them) left its cells on the
  // band; they go before anything else, so that none of them prints on this sheet.
  FreeCells();

  // 1. The page size, read at every build; the stored paper size is A4, so it takes effect only
  // on custom paper.
  ADOTablePrintSet->Close();
  const AnsiString folder = RunningProgramFolder();
  ADOTablePrintSet->SetConnectionString(
      AuxConnectionString(folder, AuxPasswordSetting(folder)));
  ADOTablePrintSet->SetTableName("PosSet");
  ADOTablePrintSet->Open();
  QuickRep1->Page()->SetWidth(ADOTablePrintSet->FieldByName("宽度")->AsFloat());
  QuickRep1->Page()->SetLength(ADOTablePrintSet->FieldByName("长度")->AsFloat());

  // 2. The label query; the grid takes its fields as its columns.
  const AnsiString sql = Edit1->Text();
  ADOQuery1->Close();
  ADOQuery1->SQL()->Clear();
  ADOQuery1->SQL()->Add(sql);
  ADOQuery1->Open();

  // 3. and 4. The cells, from the template barcode's place, 13 rows of 5.
  int32_t x = QRBarcodeX1->Left() - 20;
  int32_t y = QRBarcodeX1->Top() + 28;
  for (int r = 1; r <= 13; ++r) {
    for (int c = 1; c <= 5; ++c) {
      MakeCell(r, c, x, y);
      x = x + QRBarcodeX1->Width() + 42;
    }
    x = QRBarcodeX1->Left() - 20;
    y = y + QRBarcodeX1->Height() + 8;
  }

  // 5. and 6. The positions from the start cell to the end cell, in reading order.
  const int r1 = StrToInt(FlatEdit1->Text());
  const int c1 = StrToInt(FlatEdit2->Text());
  const int r2 = StrToInt(FlatEdit3->Text());
  const int c2 = StrToInt(FlatEdit4->Text());
  if (r2 == r1) {
    for (int c = c1; c <= c2; ++c) SwitchOn(r1, c);
  } else if (r2 > r1) {
    for (int c = c1; c <= 5; ++c) SwitchOn(r1, c);
    for (int r = r1 + 1; r <= r2 - 1; ++r)
      for (int c = 1; c <= 5; ++c) SwitchOn(r, c);
    for (int c = 1; c <= c2; ++c) SwitchOn(r2, c);
  }

  // 7. The templates never print.
  QRDBTextX1->SetEnabled(false);
  QRBarcodeX1->SetEnabled(false);
  QRLabelX1->SetEnabled(false);

  // 8. The sheet.
  if (Edit2->Text() == "print") {
    QuickRep1->Print();
  } else {
    QuickRep1->Preview();
  }

  // 9. and 10.
  FreeCells();
  Close();
}

// One label cell, in the order of its property writes: every caption write fits an auto-sized
// printable again, so the order places the parts.
void TPrintBarCode::MakeCell(int r, int c, int32_t x, int32_t y) {
  // The empty label left of the text line: its right edge fixes where the text line starts.
  TQRLabel* left = new TQRLabel(Application);
  LeftLabels(r, c) = left;
  left->SetParent(QRBand3);
  left->SetAutoSize(true);
  left->SetLeft(x + 40);
  left->SetTop(y - QRLabelX1->Height() + 5);
  left->SetHeight(QRLabelX1->Height());
  left->SetWidth(4);
  left->SetAlignment(taLeftJustify);
  left->SetFont(QRLabelX1->Font());
  left->SetEnabled(false);
  left->SetCaption("");

  // The text line: the second column of the query, as wide as the grid's column for it, then
  // fitted to its caption about its centre.
  TQRDBText* text = new TQRDBText(Application);
  NameTexts(r, c) = text;
  text->SetParent(QRBand3);
  text->SetAutoSize(true);
  text->SetLeft(left->Left() + left->Width() - 50);
  text->SetTop(y - QRLabelX1->Height() + 5);
  text->SetHeight(QRDBTextX1->Height());
  text->SetMask("0.00");
  text->SetAlignment(taCenter);
  text->SetFont(QRLabelX1->Font());
  text->SetDataSet(QuickRep1->DataSet());
  text->SetEnabled(false);
  TColumn* column = DBGrid1->Columns()->Items(1);
  text->SetWidth(column->Width());
  text->SetDataField(column->FieldName());

  // The empty label right of the text line.
  TQRLabel* right = new TQRLabel(Application);
  RightLabels(r, c) = right;
  right->SetParent(QRBand3);
  right->SetAutoSize(true);
  right->SetLeft(text->Left() + text->Width() + 15);
  right->SetTop(y - QRLabelX1->Height() + 5);
  right->SetHeight(QRLabelX1->Height());
  right->SetWidth(4);
  right->SetAlignment(taCenter);
  right->SetFont(QRLabelX1->Font());
  right->SetEnabled(false);
  right->SetCaption("");

  // The barcode: the template's code type, module width and field; everything else as a new
  // printable has it, the font the band's.
  TQRBarcode* barcode = new TQRBarcode(Application);
  Barcodes(r, c) = barcode;
  barcode->SetParent(QRBand3);
  barcode->SetAutoSize(true);
  barcode->SetLeft(x);
  barcode->SetTop(y);
  barcode->SetHeight(QRBarcodeX1->Height());
  barcode->SetWidth(QRBarcodeX1->Width());
  barcode->SetBar_HeightPercent(60);
  barcode->SetAlignment(taCenter);
  barcode->SetBar_CodeType(QRBarcodeX1->Bar_CodeType());
  barcode->SetBar_ModuleWidth(QRBarcodeX1->Bar_ModuleWidth());
  barcode->SetDataSet(QRBarcodeX1->DataSet());
  barcode->SetDataField(QRBarcodeX1->DataField());
  barcode->SetEnabled(false);
}

void TPrintBarCode::SwitchOn(int r, int c) {
  LeftLabels(r, c)->SetEnabled(true);
  NameTexts(r, c)->SetEnabled(true);
  RightLabels(r, c)->SetEnabled(true);
  Barcodes(r, c)->SetEnabled(true);
}

void TPrintBarCode::FreeCells() {
  for (int r = 1; r <= 13; ++r) {
    for (int c = 1; c <= 5; ++c) {
      delete LeftLabels(r, c);
      LeftLabels(r, c) = nullptr;
      delete NameTexts(r, c);
      NameTexts(r, c) = nullptr;
      delete RightLabels(r, c);
      RightLabels(r, c) = nullptr;
      delete Barcodes(r, c);
      Barcodes(r, c) = nullptr;
    }
  }
}

void TPrintBarCode::BitBtn2Click(TObject*) { Close(); }

void TPrintBarCode::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TPrintBarCode::FormDestroy(TObject*) { PrintBarCode = nullptr; }
