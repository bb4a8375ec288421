// The data source and the data-aware grid (see DBGrids.h).
#include "platform/dbctrls/DBGrids.h"

#include <algorithm>

#include "platform/vcl/Graphics.h"

// =============================================================================================
// TDataSource

const TClassInfo& TDataSource::StaticClassInfo() {
  using C = TDataSource;
  static const TClassInfo info = TClassBuilder<C>("TDataSource", &TComponent::StaticClassInfo())
                                     .Property("DataSet", &C::DataSet, &C::SetDataSet)
                                     .Property("Enabled", &C::Enabled, &C::SetEnabled, true)
                                     .Constructor();
  return info;
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The data set is only referred to, not owned; without this the pointer would outlive it.
  if (operation == opRemove && component == FDataSet) FDataSet = nullptr;
}

// =============================================================================================
// TColumn

const TClassInfo& TColumn::StaticClassInfo() {
  using C = TColumn;
  static const TClassInfo info = TClassBuilder<C>("TColumn", &TCollectionItem::StaticClassInfo())
                                     .Property("FieldName", &C::FieldName, &C::SetFieldName)
                                     .Property("Width", &C::Width, &C::SetWidth, NoDefault);
  return info;
}

// The field is looked up by name on each call and not cached, because the data set destroys its
// fields when it closes.
TField* TColumn::Field() const {
  TDataSet* ds = FGrid ? FGrid->DataSet() : nullptr;
  if (!ds || !ds->Active() || FFieldName.empty()) return nullptr;
  return ds->FindField(FFieldName);
}

int32_t TColumn::Width() const {
  // Any stored width from 0 up counts; only a negative one means the default.
  if (FWidth >= 0) return FWidth;
  return FGrid ? FGrid->DefaultColumnWidth(Field()) : 64;
}

const TClassInfo& TDBGridColumns::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TDBGridColumns>("TDBGridColumns", &TCollection::StaticClassInfo());
  return info;
}

TColumn* TDBGridColumns::Add() {
  // A column added from outside Columns() makes the set customized, and the grid then stops
  // rebuilding it. FBuilding marks the grid's own additions, which must not count.
  if (FGrid && !FGrid->FBuilding) FGrid->FCustomized = true;
  return new TColumn(this, FGrid);
}

// =============================================================================================
// TDBGrid

const TClassInfo& TDBGrid::StaticClassInfo() {
  using C = TDBGrid;
  // "Columns" is bound to StoredColumns, so streaming the property does not trigger the rebuild
  // that Columns() does.
  static const TClassInfo info =
      TClassBuilder<C>("TDBGrid", &TWinControl::StaticClassInfo())
          .Property("Align", &C::Align, &C::SetAlign, TypeInfoTAlign, alNone)
          .Property("Color", &C::Color, &C::SetColor, TypeInfoTColor, clWindow)
          .Property("Columns", &C::StoredColumns, nullptr)
          .Property("DataSource", &C::DataSource, &C::SetDataSource)
          .Property("Font", &C::Font, nullptr)
          .Property("ParentFont", &C::ParentFont, &C::SetParentFont, true)
          .Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1)
          .Property("TitleFont", &C::TitleFont, nullptr)
          .Property("Visible", &C::Visible, &C::SetVisible, true)
          .Constructor();
  return info;
}

TDBGrid::TDBGrid(TComponent* AOwner)
    : TWinControl(AOwner),
      FColumns(new TDBGridColumns(this)),
      FNoColumns(new TDBGridColumns(nullptr)),
      FTitleFont(new TFont) {
  SetBounds(0, 0, 320, 120);
  SetColor(clWindow);
}

TDBGrid::~TDBGrid() = default;

TDataSet* TDBGrid::DataSet() const {
  // A disabled source counts as having no data set, so columns the grid made itself disappear
  // until it is enabled again.
  return FDataSource && FDataSource->Enabled() ? FDataSource->DataSet() : nullptr;
}

// Although const, this may rebuild the collection, so a TColumn pointer from an earlier call can
// be invalid after the fields change.
TDBGridColumns* TDBGrid::Columns() const {
  auto* self = const_cast<TDBGrid*>(this);
  if (FCustomized) return self->FColumns.get();
  // Columns of their own: one for each field of the open data set, made again when they change.
  std::vector<AnsiString> names;
  TDataSet* ds = DataSet();
  // A closed or missing data set leaves names empty, which clears columns made earlier.
  if (ds && ds->Active())
    for (int32_t i = 0; i < ds->FieldCount(); ++i) names.push_back(ds->Fields()[i]->FieldName());
  // Only a change in the names or their order causes a rebuild. If the names stay the same, the
  // existing columns are kept, with any widths set on them.
  if (names != FBuiltFor) {
    // Without this flag the first Add below would set FCustomized, and the columns would never
    // follow the data set again.
    self->FBuilding = true;
    self->FColumns->Clear();
    for (const AnsiString& n : names) self->FColumns->Add()->SetFieldName(n);
    self->FBuilding = false;
    self->FBuiltFor = names;
  }
  return self->FColumns.get();
}

TDBGridColumns* TDBGrid::StoredColumns() const {
  // While the form is being written, the grid's own columns are held back; stored, they would come
  // back as customized ones on loading.
  if (!FCustomized && ComponentState().Contains(csWriting)) return FNoColumns.get();
  return FColumns.get();
}

int32_t TDBGrid::DefaultColumnWidth(const TField* field) const {
  if (!field) return 64;
  TCanvas measure;
  measure.Font()->Assign(*Font());
  // If "0" is 7 pixels wide and DisplayWidth is 10, this gives 74. A field name 80 pixels wide in
  // the title font then raises the result to 84.
  int32_t width = measure.TextWidth("0") * field->DisplayWidth() + 4;
  // The same canvas now measures the title, so the cell width has to be worked out before the font
  // changes.
  measure.Font()->Assign(*FTitleFont);
  return std::max(width, measure.TextWidth(field->FieldName()) + 4);
}

void TDBGrid::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  // The data source is not owned either, so its removal must clear the pointer that DataSet()
  // follows.
  if (operation == opRemove && component == FDataSource) FDataSource = nullptr;
}
