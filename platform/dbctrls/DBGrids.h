// DBGrids: the data source and the data-aware grid of the class library.
// (Data-aware controls, platform/dbctrls: they stand on both data access and the windowed
// controls, so they live above the two.)
//
// Offers: TDataSource (DataSet, Enabled); TColumn (FieldName, Width) and TDBGridColumns, the
// grid's columns; TDBGrid (DataSource, Columns, Font, TitleFont). Without stored columns the
// grid makes one column for each field of its data set whenever the fields change (asked for
// through Columns); a column whose width the layout does not give takes the grid's default:
// the width of "0" in the grid's font times the field's DisplayWidth plus 4 pixels, and at
// least the width of the field's name in the title font plus 4 pixels (64 without a field).
// Leaves out: drawing cells (the program never shows a grid), editing, scrolling, selection,
// column titles' own settings, lookup columns, and the data links of the original (the grid
// looks at its data set when asked).
#pragma once

#include <memory>

#include "platform/db/DB.h"
#include "platform/vcl/Controls.h"

class TDBGrid;

class TDataSource : public TComponent {
  DECLARE_CLASS_INFO
public:
  explicit TDataSource(TComponent* AOwner) : TComponent(AOwner) {}
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* value) { FDataSet = value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { FEnabled = value; }
  void Notification(TComponent* component, TOperation operation) override;

private:
  TDataSet* FDataSet = nullptr;
  bool FEnabled = true;
};

class TColumn : public TCollectionItem {
  DECLARE_CLASS_INFO
public:
  TColumn(TCollection* collection, TDBGrid* grid) : TCollectionItem(collection), FGrid(grid) {}
  const AnsiString& FieldName() const { return FFieldName; }
  void SetFieldName(const AnsiString& value) { FFieldName = value; }
  // The stored width, or the grid's default for the column's field.
  int32_t Width() const;
  void SetWidth(int32_t value) { FWidth = value; }
  // The column's field in the grid's open data set; null when there is none.
  TField* Field() const;

private:
  TDBGrid* FGrid;
  AnsiString FFieldName;
  int32_t FWidth = -1;  // -1: the default
};

class TDBGridColumns : public TCollection {
  DECLARE_CLASS_INFO
public:
  explicit TDBGridColumns(TDBGrid* grid) : FGrid(grid) {}
  TColumn* Add() override;
  TColumn* Items(int32_t index) const { return static_cast<TColumn*>(TCollection::Items(index)); }
  TColumn* operator[](int32_t index) const { return Items(index); }

private:
  TDBGrid* FGrid;
};

class TDBGrid : public TWinControl {
  DECLARE_CLASS_INFO
public:
  explicit TDBGrid(TComponent* AOwner);
  ~TDBGrid() override;
  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* value) { FDataSource = value; }
  TDBGridColumns* Columns() const;
  // What a stored form holds: the columns only when they are not the grid's own.
  TDBGridColumns* StoredColumns() const;
  TFont* TitleFont() const { return FTitleFont.get(); }
  void SetTitleFont(const TFont* value) { FTitleFont->Assign(*value); }
  void Notification(TComponent* component, TOperation operation) override;

  // The data set of the data source, when both are there.
  TDataSet* DataSet() const;
  int32_t DefaultColumnWidth(const TField* field) const;

private:
  friend class TDBGridColumns;
  std::unique_ptr<TDBGridColumns> FColumns;
  std::unique_ptr<TDBGridColumns> FNoColumns;
  TDataSource* FDataSource = nullptr;
  std::unique_ptr<TFont> FTitleFont;
  bool FCustomized = false;  // the columns come from the layout or from code
  bool FBuilding = false;
  std::vector<AnsiString> FBuiltFor;  // the field names the columns were made for
};
