// The program's main block: the splash window for at least three seconds, then the main window
// and the label-sheet settings window, then the message loop until the main window closes.
#include <time.h>

#include "app/Settings.h"
#include "app/UnitBar.h"
#include "app/UnitPrintBarCodeSet.h"
#include "app/UnitWelcome.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Instance.h"

// The splash wait: the elapsed milliseconds since the start time, divided by 1000.0, reach the
// given seconds. It reads a monotonic clock and sleeps between readings; no window messages are
// handled meanwhile, so the splash window is neither repainted nor takes input.
static void WaitSince(double startTime, double seconds) {
  while ((static_cast<double>(GetTickCount64()) - startTime) / 1000.0 < seconds) {
    const timespec pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

// The symbology tables of the barcode component are made while the units initialise, before
// this runs. Tests build the main block under another name.
#ifndef BARLABEL_MAIN
#define BARLABEL_MAIN main
#endif
int BARLABEL_MAIN() {
  const double startTime = static_cast<double>(GetTickCount64());
  Application->Initialize();
  // One instance per program folder: a second start brings the running one to the front and
  // ends, so that one process alone writes the working row.
  if (!ClaimInstance(RunningProgramFolder())) return 0;

  FormWelcome = new TFormWelcome(nullptr);
  FormWelcome->Show();
  FormWelcome->Update();
  WaitSince(startTime, 3.0);

  Application->SetTitle("Lumaro条形码生成系统");
  Application->CreateForm(FormBar);
  Application->CreateForm(FormPrintBarCodeSet);
  FormWelcome->Hide();
  FormWelcome->Free();
  FormWelcome = nullptr;
  Application->Run();
  return 0;
}
