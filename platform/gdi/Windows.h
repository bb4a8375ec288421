// GDI: the device contexts, fonts and text calls that the code uses, on QPainter.
//
// Offers: HDC over any QPainter (its QPaintDevice gives the resolution), the screen's device
// context (GetDC/ReleaseDC without a window), GetDeviceCaps (LOGPIXELSX, LOGPIXELSY, HORZRES,
// VERTRES), text alignment, background colour and mode, text colour, LOGFONTA and
// CreateFontIndirectA (cell or character height, escapement in tenths of a degree
// counter-clockwise, weight, italic, underline, strike-out, face name), SelectObject and
// DeleteObject for fonts, TextOutA (code page 936 bytes), and the mapping modes MM_TEXT and
// MM_ANISOTROPIC (SetMapMode, SetWindowExtEx, SetViewportExtEx; both origins stay at 0).
// Leaves out: pens, regions, bitmaps, the other mapping modes, clipping, every other GDI object
// and call.
// A handle of the wrong kind makes a call fail as GDI's does (0, FALSE or CLR_INVALID).
#pragma once

#include <cstdint>

#include "platform/rtl/Types.h"

using BOOL = int;
using BYTE = uint8_t;
using UINT = uint32_t;
using LONG = int32_t;
using CHAR = char;
using COLORREF = uint32_t;  // 0x00BBGGRR

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

struct TDeviceContext;
struct TGdiObject;
using HDC = TDeviceContext*;
using HGDIOBJ = TGdiObject*;
using HFONT = TGdiObject*;
struct HWND__;
using HWND = HWND__*;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// GetDeviceCaps indexes.
constexpr int HORZRES = 8;      // width of the device in pixels
constexpr int VERTRES = 10;     // height of the device in pixels
constexpr int LOGPIXELSX = 88;  // pixels per logical inch across
constexpr int LOGPIXELSY = 90;  // pixels per logical inch down

// Text alignment: one horizontal and one vertical value, or-ed.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT GDI_ERROR = 0xFFFFFFFF;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Font weights and the ANSI character set.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE GB2312_CHARSET = 134;
constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
  LONG lfHeight;       // > 0 cell height, < 0 character (em) height, 0 the default, in pixels
  LONG lfWidth;        // ignored: the face's own proportions
  LONG lfEscapement;   // tenths of a degree, counter-clockwise
  LONG lfOrientation;  // ignored: glyphs turn with the escapement
  LONG lfWeight;       // 0 counts as FW_NORMAL
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];  // code page 936, NUL-terminated; empty: the default face
};
using LOGFONT = LOGFONTA;

int GetDeviceCaps(HDC dc, int index);

// The screen's device context when hWnd is null (nothing else is offered); it can measure but
// not draw. Release it with ReleaseDC.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC dc);

// Each setter returns the previous value (GDI_ERROR, CLR_INVALID or 0 for a null context).
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);

HFONT CreateFontIndirectA(const LOGFONTA* lf);
// Selects a font into the context and returns the one it replaces (null on failure).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
// Frees an object made by CreateFontIndirectA; FALSE while it is selected into a context.
BOOL DeleteObject(HGDIOBJ obj);
// Writes c bytes of code page 936 text at (x, y) under the context's alignment, font, text
// colour and background; the text cell is filled with the background colour in OPAQUE mode.
BOOL TextOutA(HDC dc, int x, int y, const char* text, int c);

// Mapping modes. MM_TEXT: a logical unit is a device pixel. MM_ANISOTROPIC: logical units are
// scaled by viewport extent / window extent on each axis, both origins at 0. The extent calls
// are ignored (and succeed) in MM_TEXT; each returns the previous extents through old when given.
using SIZE = TSize;
constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;
// Returns the previous mode, 0 for a null context or a mode not offered.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* old);
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* old);
