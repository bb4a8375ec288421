// BarLL: the barcode encoder and painter.
//
// TLLBarcode turns the settings of its TBarcodeParams into a prepared text (filtered, cut or
// filled, with start, stop and check characters) and a module list (1 = bar, 0 = space; for the
// postal types one entry per bar position), then draws that list with its human-readable text on
// any canvas. Fourteen code types: EAN-8, EAN-13, UPC-A, UPC-E (with 2- and 5-digit add-ons on
// EAN-13 and UPC-A), Code 39, interleaved 2 of 5 (check weights 3,1 or 4,9), Code 128 started in
// set A, B or C, MSI/Plessey, Codabar, POSTNET and FIM.
//
// The encoding lives in BarLL.cpp (pipeline, preparation, mod-10 check digit, start-up of the
// tables) and one file per family (BarLL_Codabar, BarLL_EAN, BarLL_Code128, BarLL_Code39,
// BarLL_Postnet); the drawing in BarLL_Draw.cpp. Every error is an EOverflow with an English
// message.
#pragma once

#include <cstdint>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

class TCanvas;

// ---------------------------------------------------------------------------------------------
// Enumerations, one byte each, members counted from 0.

enum btCodeTypes : uint8_t {
  EAN_8, EAN_13, UPC_A, UPC_E, CODE39, CODE25i, CODE25iP,
  CODE128_A, CODE128_B, CODE128_C, MSI_Plessey, Codabar, Postnet, Postnet_FIM
};
enum btCodeSizes : uint8_t { SC0, SC1, SC2, SC3, SC4, SC5, SC6, SC7, SC8, SC9 };
enum btCodeRatio : uint8_t { Ratio_3, Ratio_2 };
enum btCodeRotate : uint8_t { rotate_000, rotate_090, rotate_180, rotate_270 };

// Capacities of the fixed buffers.
constexpr int kCodeCapacity = 53;      // code text: 52 characters and the NUL
constexpr int kAddonCapacity = 6;      // add-on: 5 digits and the NUL
constexpr int kTextCapacity = 55;      // prepared text: 54 characters of Code 128 and the NUL
constexpr int kElements39Capacity = 468;
constexpr int kElements25Capacity = 260;
constexpr int kModuleCapacity = 833;

// ---------------------------------------------------------------------------------------------
// The settings of one symbol. Only TLLBarcode creates one.
class TBarcodeParams {
public:
  TBarcodeParams();  // TBarcodeParams.Create: the defaults below

  char Code[kCodeCapacity];         // "4711"
  char Addon[kAddonCapacity];       // empty; 0, 2 or 5 digits
  btCodeTypes CodeType;             // EAN_8
  btCodeSizes ModuleWidth;          // SC2
  btCodeRatio Ratio;                // Ratio_3
  int32_t HeightPercent;            // 100 (20..200)
  AnsiString FontName;              // "Arial"
  int32_t FontScaling;              // 100 (20..200)
  bool WidthReduce;                 // off
  bool HighDensity;                 // off
  bool ZoomSize;                    // off
  btCodeRotate Rotation;            // rotate_000
  bool HumanReadable;               // on
  int32_t IdentSplit;               // 7, never changed
};

// ---------------------------------------------------------------------------------------------
// The encoder and painter. Owns its TBarcodeParams.
class TLLBarcode {
public:
  TLLBarcode();            // TLLBarcode.Create: new params, empty text, zero buffers, count 0
  virtual ~TLLBarcode();   // TLLBarcode.Destroy: frees the params
  TLLBarcode(const TLLBarcode&) = delete;
  TLLBarcode& operator=(const TLLBarcode&) = delete;

  TBarcodeParams* Params;
  char Text[kTextCapacity];
  uint8_t Elements39[kElements39Capacity];
  uint8_t Elements25[kElements25Capacity];
  uint8_t Modules[kModuleCapacity];
  int32_t ModuleCount;

  // Clears the modules, prepares the text and builds the module list (and the add-on).
  void Encode();

  // Module builders: read Text and the settings, write Modules from entry 0 and ModuleCount.
  void EncodeEAN8();
  void EncodeEAN13();
  void EncodeUPCA();
  void EncodeUPCE();
  void EncodeAddon2();
  void EncodeAddon5();
  void EncodeCode39();
  void EncodeCode25i();
  void EncodeCode128();
  void EncodeMSI();
  void EncodeCodabar();
  void EncodePostnet();
  void EncodeFIM();

  // Drawing (BarLL_Draw.cpp). Extent receives width then height in device pixels (height then
  // width for rotate_090 and rotate_270).
  void Draw(TCanvas* Canvas, int32_t X, int32_t Y, TSize& Extent);
  void DrawPostal(TCanvas* Canvas, int32_t X, int32_t Y, TSize& Extent);
  long double ModuleWidthMM() const;
  void FillRotatedRect(TCanvas* Canvas, TRect R, int32_t X, int32_t Y, int32_t W, int32_t H);
  void DrawText(TCanvas* Canvas, int32_t X, int32_t Y, int32_t TextX, int32_t TextY, int32_t W,
                int32_t H, int32_t BarHeight, const char* Text);
  void FormatPostText(char* Text);
};

// ---------------------------------------------------------------------------------------------
// Symbology tables: one instance each, created at start-up in this order, shared read-only and
// never freed. The 1-based position of a character in Chars selects its pattern.

class TBarCode39 {
public:
  TBarCode39();
  void InitTable();
  AnsiString Chars;          // 44 characters
  AnsiString Patterns[44];   // 9 wide flags each
};

class TBarCode128 {
public:
  TBarCode128();
  void BuildPatterns();
  AnsiString Chars;           // the 107 symbol characters #32..#138
  AnsiString Patterns[107];   // 11 modules each
};

class TBarCodabar {
public:
  TBarCodabar();
  void InitTable();
  AnsiString Chars;          // "0123456789-$:/.+ABCD"
  AnsiString Patterns[20];   // 7 wide flags each
};

class TBarPostnet {
public:
  TBarPostnet();
  void InitTable();
  AnsiString Chars;            // "0123456789"
  AnsiString Patterns[10];     // 5 bars each, 1 = tall
  AnsiString FimPatterns[3];   // FIM-A, FIM-B, FIM-C, 9 positions each
};

extern TBarCode39* Code39Table;
extern TBarCode128* Code128Table;
extern TBarCodabar* CodabarTable;
extern TBarPostnet* PostnetTable;

// ---------------------------------------------------------------------------------------------
// Free routines of the pipeline. Text buffers are NUL-terminated; a prepared-text buffer has the
// capacity kTextCapacity.

void AddCheckchars(char* Code, char* Text, btCodeTypes CodeType);
void TransfervalidChars(char* Code, char* Text, btCodeTypes CodeType);
void AddMod10Checkchar(char* Text, btCodeTypes CodeType);
void MakeCodabarStartStop(char* Code, char* Text);
int32_t UpcEExpandedSum(const char* Text);
AnsiString Code128Translate(const AnsiString& Text, bool HumanReadable);
void AddCode128Checkchar(char* Text);
void AddMSIProofchar(char* Text, btCodeTypes CodeType);
