// libFuzzer target: the stored-form reader on any text. Whatever a layout holds, reading it
// either builds the components or raises one of the class library's errors and frees all it
// made; nothing crashes, overflows or leaks (AddressSanitizer's leak check at the end of each
// run, UndefinedBehaviorSanitizer on every operation). Built by the target fuzz_dfm (see
// CMakeLists.txt beside this file); run by hand.
//
// Every class of the layer, the report library and the barcode component that a layout may
// name is registered, and stand-ins for the program's five window classes (forms without
// fields or handlers), so that the delivered layouts are read as far as their first handler;
// the seeds hold each layout also without its handler lines, which reads it to its end.
#include <QApplication>

#include <cstdint>
#include <cstdlib>

#include "barcode/Barcode.h"
#include "platform/Register.h"
#include "platform/classes/Classes.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/Charset.h"
#include "platform/vcl/Forms.h"

namespace {

constexpr const char* kWindowClasses[] = {"TFormBar", "TFormPrintBarCodeSet", "TPrintBarCode",
                                          "TFormAbout", "TFormWelcome"};

template <int N>
class TStandIn : public TForm {
  DECLARE_CLASS_INFO
public:
  explicit TStandIn(TComponent* AOwner) : TForm(AOwner) {}
};

template <int N>
const TClassInfo& TStandIn<N>::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TStandIn<N>>(kWindowClasses[N], &TForm::StaticClassInfo()).Constructor();
  return info;
}

template <int... N>
void RegisterStandIns(std::integer_sequence<int, N...>) {
  (RegisterClass(TStandIn<N>::StaticClassInfo()), ...);
}

}  // namespace

// Fontconfig keeps its font cache unreachable to the end of the process, once, when Qt first
// looks for a font: not a leak of the reader's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(*argc, *argv);
  RegisterLayerClasses();
  // Named here so that the linker keeps the units that register these classes.
  for (const TClassInfo* info :
       {&TQuickRep::StaticClassInfo(), &TQRBand::StaticClassInfo(), &TQRLabel::StaticClassInfo(),
        &TQRDBText::StaticClassInfo(), &TQRBarcode::StaticClassInfo()})
    RegisterClass(*info);
  RegisterStandIns(std::make_integer_sequence<int, std::size(kWindowClasses)>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A layout file is UTF-8 and read as code page 936; other bytes go to the reader as they are.
  AnsiString text(reinterpret_cast<const char*>(data), size);
  if (IsUtf8(text)) text = Utf8ToCp936(text);
  try {
    delete ReadComponentText(text, nullptr, nullptr);
  } catch (const Exception&) {
    // A refused layout is the expected outcome for most inputs.
  }
  return 0;
}
