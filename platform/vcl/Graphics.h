// Graphics: the class library's canvas, brush, font and colours, on QPainter.
//
// Offers: TColor with the standard and the few system colours the layouts use, TBrush (Color,
// Style; setting a colour makes a clear brush solid), TFont (Name cut to 31 characters, an empty
// name ignored; Height in device pixels, positive for the cell, negative for the character
// height; Size in points at 96 pixels per inch; Color; Style; Charset), TCanvas over any
// QPainter or QPaintDevice with Handle, FillRect (corners in any order, right and bottom
// excluded), TextOut, TextWidth, TextHeight.
// TBrush and TFont are persistent objects: a control that publishes one has its settings in a
// stored form as Brush.Color, Font.Height and so on, in the original's order and with its stored
// defaults (Brush: Color clWhite, Style bsSolid; Font: none, so Charset, Color, Height and Style
// are always written and Name whenever not empty; Size is read but never written).
// Leaves out: pens and lines, pictures, pixels, clipping, copy modes, the change notifications,
// Font.Pitch.
//
// Like its model, the canvas hands its brush and font to the device context only when it draws
// or measures: FillRect and TextOut set the context's background colour and mode from the brush
// (solid: the brush colour and OPAQUE; otherwise TRANSPARENT), and TextOut, TextWidth and
// TextHeight select the font and set the context's text colour from Font.Color. Calls made
// straight on Handle change the context alone.
#pragma once

#include <cstdint>

#include "platform/gdi/Windows.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"
#include "platform/classes/Classes.h"

class QPainter;
class QPaintDevice;

// 0x00BBGGRR for a colour; 0x80000000 | index for a system colour; clNone and clDefault.
using TColor = int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clWindow = TColor(0x80000005);
constexpr TColor clWindowText = TColor(0x80000008);
constexpr TColor clBtnFace = TColor(0x8000000F);
constexpr TColor clBtnShadow = TColor(0x80000010);
constexpr TColor clHighlight = TColor(0x8000000D);
constexpr TColor clHighlightText = TColor(0x8000000E);

// The RGB value of a colour; system colours take the classic Windows scheme's values.
COLORREF ColorToRGB(TColor color);

// Published types: TColor and TFontCharset are integers that a stored form names by their
// identifiers (clWindowText, DEFAULT_CHARSET) where they have one.
extern const TTypeInfo TypeInfoTColor;
extern const TTypeInfo TypeInfoTFontCharset;
extern const TTypeInfo TypeInfoTBrushStyle;
extern const TTypeInfo TypeInfoTFontStyles;

enum TBrushStyle : uint8_t {
  bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

class TBrush : public TPersistent {
  DECLARE_CLASS_INFO
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor value);  // a clear brush becomes solid
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle value) { FStyle = value; }
  void Assign(const TBrush& source);
  void Assign(const TPersistent* source) override;

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;  // or-ed TFontStyle values

class TFont : public TPersistent {
  DECLARE_CLASS_INFO
public:
  TFont();
  ~TFont();
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  AnsiString Name() const;
  void SetName(const AnsiString& value);  // empty: ignored; longer than 31: cut
  int32_t Height() const;
  void SetHeight(int32_t value);
  int32_t Size() const;  // -MulDiv(Height, 72, 96)
  void SetSize(int32_t value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value) { FColor = value; }
  TFontStyles Style() const;
  void SetStyle(TFontStyles value);
  uint8_t Charset() const;
  void SetCharset(uint8_t value);
  void Assign(const TFont& source);
  void Assign(const TPersistent* source) override;

  // The GDI font of these settings; owned by the font, kept up to date with it.
  HFONT Handle() const { return FHandle; }

private:
  HFONT FHandle;
  TColor FColor = clWindowText;
};

class TCanvas {
public:
  TCanvas();                                // no device until Attach
  explicit TCanvas(QPainter* painter);      // draws through a painter that the caller owns
  explicit TCanvas(QPaintDevice* device);   // opens its own painter, ends it when destroyed
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // Binds the canvas to another painter (null: none); brush and font stay, the device
  // context starts afresh.
  void Attach(QPainter* painter);
  QPainter* Painter() const;

  HDC Handle() const { return FHandle; }
  TBrush* Brush() { return &FBrush; }
  TFont* Font() { return &FFont; }

  void FillRect(const TRect& rect);
  void TextOut(int32_t x, int32_t y, const AnsiString& text);
  int32_t TextWidth(const AnsiString& text);
  int32_t TextHeight(const AnsiString& text);  // the font's cell height
  TSize TextExtent(const AnsiString& text);

private:
  void RealizeBrush();
  void RealizeFont();

  HDC FHandle;
  QPainter* FOwnPainter = nullptr;
  TBrush FBrush;
  TFont FFont;
};
