// The registration of the layer's classes (see Register.h). Listing every class here also keeps
// the linker from leaving out a control that only a layout names.
#include "platform/Register.h"

#include "platform/controls/FlatCtrls.h"
#include "platform/controls/XPCtrls.h"
#include "platform/db/ADODB.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/dbctrls/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

void RegisterLayerClasses() {
  static const bool done = [] {
    for (const TClassInfo* info : {
             &TForm::StaticClassInfo(), &TLabel::StaticClassInfo(), &TEdit::StaticClassInfo(),
             &TButton::StaticClassInfo(), &TBitBtn::StaticClassInfo(),
             &TPanel::StaticClassInfo(), &TImage::StaticClassInfo(), &TBevel::StaticClassInfo(),
             &TToolBar::StaticClassInfo(), &TStatusBar::StaticClassInfo(),
             &TDataSource::StaticClassInfo(), &TDBGrid::StaticClassInfo(),
             &TFlatEdit::StaticClassInfo(), &TFlatSpeedButton::StaticClassInfo(),
             &TFlatGroupBox::StaticClassInfo(), &TFlatPanel::StaticClassInfo(),
             &TXP_Button::StaticClassInfo(), &TXP_GroupBox::StaticClassInfo(),
             &TADOConnection::StaticClassInfo(), &TADOQuery::StaticClassInfo(),
             &TADOTable::StaticClassInfo()})
      RegisterClass(*info);
    return true;
  }();
  (void)done;
}
