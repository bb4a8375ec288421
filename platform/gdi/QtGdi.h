// The Qt side of the GDI layer, for the rest of platform/ only (it includes Qt headers; code
// outside platform/ never includes it).
//
// Offers: the painter and resolution behind a device context, the Qt font and colour of the
// GDI records, the face-name mapping, the QString conversions of code page 936 text, and the
// application object that painting with fonts needs.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include "platform/gdi/Windows.h"
#include "platform/rtl/SysUtils.h"

// A device context over a painter (not owned); null makes a context that only measures.
HDC CreateDeviceContext(QPainter* painter);
void DestroyDeviceContext(HDC dc);
QPainter* PainterOf(HDC dc);
// Replaces the resolution that the context reports (0 included), for devices that have none
// of their own; a negative value goes back to the device's own.
void SetDeviceResolution(HDC dc, int dpiX, int dpiY);

// The Qt font of a GDI font record: the mapped face, an em size in whole pixels worked out
// from the cell height, weight, italic, underline, strike-out. Escapement is not part of it.
QFont QtFontOf(const LOGFONTA& lf);
// Cell metrics of a font record in pixels, as GDI reports them: ascent + descent = cell height.
struct TCellMetrics {
  int Ascent;
  int Descent;
  int Height() const { return Ascent + Descent; }
};
TCellMetrics CellMetricsOf(const LOGFONTA& lf);
// Text advance width in pixels of code page 936 text in a font record.
int TextWidthOf(const LOGFONTA& lf, const char* text, int c);
// The record of a font handle (null for a null or non-font handle).
const LOGFONTA* LogFontOf(HGDIOBJ font);
// Rewrites the record of a font handle in place (a handle stays valid while selected).
void SetLogFont(HGDIOBJ font, const LOGFONTA& lf);
// A font handle owned by a class-library object: DeleteObject refuses it, FreeOwnedFont frees it.
HGDIOBJ CreateOwnedFont(const LOGFONTA& lf);
void FreeOwnedFont(HGDIOBJ font);
// How many font objects have been made and freed so far in the process (owned ones included):
// what a caller made and did not free shows as the difference across its call.
struct TGdiObjectCounts {
  int64_t Made = 0;
  int64_t Freed = 0;
};
TGdiObjectCounts GdiObjectCounts();

// The installed family that stands for a face name of the layouts: "宋体"/"SimSun"/"新宋体"
// -> AR PL UMing CN, "Arial" and "MS Sans Serif" -> Liberation Sans; other names unchanged.
// Every mapped font falls back to AR PL UMing CN for Chinese glyphs.
QString FamilyForFace(const AnsiString& face);

QColor QtColorOf(COLORREF color);
QString QStr(const AnsiString& cp936);
AnsiString AStr(const QString& text);

// Creates the application object (a QApplication) when none exists yet; fonts need one.
void EnsureGuiApplication();
