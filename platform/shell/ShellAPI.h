// ShellAPI: the shell's open of a web address, as the Windows call names it.
//
// Offers: ShellExecute with the verb "open" (or none, the default verb) on an address, handed
// to the desktop's default handler (QDesktopServices::openUrl: no shell is started and no
// command line is built), and ShellSeams, where a test records the address instead. An address
// without a scheme ("www.example.com") is taken as a web address, as the shell takes it.
// Leaves out: other verbs (answered SE_ERR_NOASSOC), parameters, working folders, show
// commands, and opening programs or documents by path.
#pragma once

#include <functional>

#include "platform/gdi/Windows.h"
#include "platform/rtl/SysUtils.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

// The answers of ShellExecute: greater than 32 on success.
constexpr intptr_t SE_ERR_NOASSOC = 31;
constexpr intptr_t SE_ERR_ACCESSDENIED = 5;

struct TShellSeamSet {
  // Opens an address (code page 936); true when it could. Empty: the desktop's handler.
  std::function<bool(const AnsiString& address)> OpenUrl;
};
extern TShellSeamSet ShellSeams;

HINSTANCE ShellExecute(HWND hwnd, const char* lpOperation, const char* lpFile,
                       const char* lpParameters, const char* lpDirectory, int nShowCmd);
