// The shell open on QDesktopServices (see ShellAPI.h).
#include "platform/shell/ShellAPI.h"

#include <QDesktopServices>
#include <QUrl>

#include <cstring>

#include "platform/gdi/QtGdi.h"

TShellSeamSet ShellSeams;

HINSTANCE ShellExecute(HWND, const char* lpOperation, const char* lpFile, const char*,
                       const char*, int) {
  auto answer = [](intptr_t code) { return reinterpret_cast<HINSTANCE>(code); };
  // A null or empty verb passes as "open".
  if (lpOperation && *lpOperation && std::strcmp(lpOperation, "open") != 0)
    return answer(SE_ERR_NOASSOC);
  AnsiString address = lpFile ? lpFile : "";
  if (address.empty()) return answer(SE_ERR_NOASSOC);
  bool opened;
  // A set seam takes the address first, so neither the GUI application nor QUrl is touched.
  if (ShellSeams.OpenUrl) {
    opened = ShellSeams.OpenUrl(address);
  } else {
    EnsureGuiApplication();
    // fromUserInput supplies the scheme an address lacks; the plain QUrl constructor would leave
    // it relative.
    QUrl url = QUrl::fromUserInput(QStr(address));
    opened = url.isValid() && QDesktopServices::openUrl(url);
  }
  // Callers compare with 32: 42 lies above it and means success, SE_ERR_ACCESSDENIED lies below.
  return answer(opened ? 42 : SE_ERR_ACCESSDENIED);
}
