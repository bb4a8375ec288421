// Resources: the files of resources/ that the program carries inside itself, so that it needs
// nothing beside its executable but its database and settings files.
//
// Offers: ProgramResource, the bytes of one carried file (the stored layouts of the windows,
// <unit>.dfm in UTF-8, and the pictures); FormLayout, a window's stored layout as code page 936
// text for the stored-form reader. The build carries every resources/*.dfm and *.jpg.
// Leaves out: resources that are not files of that folder, and changing them at run time.
#pragma once

#include "platform/rtl/SysUtils.h"

class EResNotFound : public Exception {
public:
  using Exception::Exception;
};

// The bytes of resources/<fileName>; raises EResNotFound "Resource <fileName> not found" for a
// file the program does not carry.
AnsiString ProgramResource(const AnsiString& fileName);

// The stored layout of the window of a unit, resources/<unitName>.dfm, as code page 936 text.
AnsiString FormLayout(const AnsiString& unitName);
