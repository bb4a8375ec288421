// UnitWelcome: the splash window that the main block shows while the program starts.
//
// A form with the splash picture and the line that names the vendor's web site; it has no
// behaviour. The main block creates it without an owner, shows it and frees it again.
#pragma once

#include "platform/controls/FlatCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TFormWelcome : public TForm {
  DECLARE_CLASS_INFO
public:
  // Reads the stored layout, shows the splash picture and puts the vendor's web site after the
  // line's stored "  软件网站".
  explicit TFormWelcome(TComponent* AOwner);

  TFlatGroupBox* FlatGroupBox1 = nullptr;
  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
};

extern TFormWelcome* FormWelcome;
