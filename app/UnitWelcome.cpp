// The splash window (see UnitWelcome.h).
#include "app/UnitWelcome.h"

#include <vector>

#include "app/Resources.h"
#include "app/Settings.h"

// Fills the splash form entirely in its constructor: the stored layout supplies the components,
// then the picture resource and the program settings supply their content.
TFormWelcome* FormWelcome = nullptr;

// The splash picture, carried with the layouts (resources/Welcome.jpg).
static const char* const WelcomePictureName = "Welcome.jpg";

const TClassInfo& TFormWelcome::StaticClassInfo() {
  using C = TFormWelcome;
  static const TClassInfo info = TClassBuilder<C>("TFormWelcome", &TForm::StaticClassInfo())
                                     .ComponentField("FlatGroupBox1", &C::FlatGroupBox1)
                                     .ComponentField("Image1", &C::Image1)
                                     .ComponentField("Label1", &C::Label1);
  return info;
}

TFormWelcome::TFormWelcome(TComponent* AOwner) : TForm(AOwner) {
  // Has to come first: Image1 and Label1 start as null pointers and are set by reading the layout,
  // and the lines below use both.
  ReadLayout(FormLayout("UnitWelcome"));
  const AnsiString bytes = ProgramResource(WelcomePictureName);
  TJPEGImage picture;
  picture.LoadFromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  Image1->Picture()->SetGraphic(&picture);
  // Appends to the caption read from the layout, so the fixed wording stays there.
  Label1->SetCaption(Label1->Caption() + ReadProgramSettings(RunningProgramFolder()).WebSite);
}
