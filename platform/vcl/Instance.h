// Instance: one running instance of the program per folder, as the original platform gives it
// with a named mutex and a hand-over to the window of the instance that runs.
//
// Offers: ClaimInstance. The claim is held through a local socket in the system's abstract name
// space, named after the user and the folder's real path: it leaves no file behind, and the
// system frees it when the process ends in any way, so an instance that crashed keeps no later
// start from running. Only a process of the same user is answered or handed over to.
// Leaves out: instances of other users or other sessions, and passing a command line on.
#pragma once

#include "platform/rtl/SysUtils.h"

// True when this process now holds the folder's claim; it holds it until it ends, and each later
// claim of the folder brings the application's main form to the front (restored if it was
// minimised). False when another process of this user holds it: that process has been asked to
// bring its main form to the front, and this one should end. A holder of another user does not
// count (true, without a claim). Call it after Application->Initialize.
bool ClaimInstance(const AnsiString& folder);
