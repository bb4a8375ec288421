// UnitPrintBarCode: the label sheet report.
//
// TPrintBarCode is a form that is never shown. It carries the report QuickRep1 with its title
// band QRBand3 and three template printables, the label query ADOQuery1 on the main database,
// the table object ADOTablePrintSet for the page size, a data grid that is never seen, and the
// hidden fields through which its caller hands over the range of label positions (FlatEdit1 to
// FlatEdit4: start row, start column, end row, end column), the query text (Edit1) and the mode
// word (Edit2: exactly "print" prints, anything else previews).
//
// Its build routine BitBtn1Click places 65 label cells (13 rows of 5) on the title band, switches
// on the cells from the start cell to the end cell, previews or prints the sheet, frees the cells
// and closes the form, which then frees itself. It has no error handling of its own: an error
// ends it where it occurs, and the form stays.
#pragma once

#include "barcode/Barcode.h"
#include "platform/controls/FlatCtrls.h"
#include "platform/db/ADODB.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/QuickRpt.h"
#include "platform/dbctrls/DBGrids.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// A table of one printable per label cell, indexed [row 1..13, column 1..5].
template <class T>
struct TCellTable {
  static constexpr int Rows = 13;
  static constexpr int Columns = 5;
  T* Cells[Rows][Columns] = {};
  T*& operator()(int row, int column) { return Cells[row - 1][column - 1]; }
};

class TPrintBarCode : public TForm {
  DECLARE_CLASS_INFO
public:
  // Reads the stored layout. Owned by the application object, like the cells it makes.
  explicit TPrintBarCode(TComponent* AOwner);

  // The components of the stored layout.
  TQuickRep* QuickRep1 = nullptr;
  TQRBand* QRBand3 = nullptr;
  TQRBarcode* QRBarcodeX1 = nullptr;
  TQRDBText* QRDBTextX1 = nullptr;
  TQRLabel* QRLabelX1 = nullptr;
  TADOQuery* ADOQuery1 = nullptr;
  TDataSource* DataSource1 = nullptr;
  TDBGrid* DBGrid1 = nullptr;
  TADOTable* ADOTablePrintSet = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TFlatEdit* FlatEdit1 = nullptr;
  TFlatEdit* FlatEdit2 = nullptr;
  TFlatEdit* FlatEdit3 = nullptr;
  TFlatEdit* FlatEdit4 = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TBitBtn* BitBtn2 = nullptr;

  // The label cells of the build that runs: left label, text line, right label, barcode. Empty
  // outside a build, but for the cells of a build that an error ended, which the next build
  // frees first.
  TCellTable<TQRLabel> LeftLabels;
  TCellTable<TQRDBText> NameTexts;
  TCellTable<TQRLabel> RightLabels;
  TCellTable<TQRBarcode> Barcodes;

  // The build routine; returns once the sheet has been previewed (its window closed) or printed,
  // the cells are freed and the form has been asked to close.
  void BitBtn1Click(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);

private:
  void MakeCell(int row, int column, int32_t x, int32_t y);
  void SwitchOn(int row, int column);
  void FreeCells();
};

// The report form while it exists.
extern TPrintBarCode* PrintBarCode;
