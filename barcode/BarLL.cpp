// BarLL: the encode pipeline, the text preparation of every code type, the weighted mod-10 check
// digit and the start-up of the four symbology tables.
#include "barcode/BarLL.h"

#include <cstring>

// The tables are created here, in this order, while the program initialises; they are never
// freed. (Dynamic initialisation inside one translation unit runs in the order of definition.)
TBarCode39* Code39Table = new TBarCode39();
TBarCode128* Code128Table = new TBarCode128();
TBarCodabar* CodabarTable = new TBarCodabar();
TBarPostnet* PostnetTable = new TBarPostnet();

namespace {

// Length of a NUL-terminated buffer, never reading past its capacity. The buffers are short: a
// plain loop costs less than the library call.
size_t BufLen(const char* s, size_t capacity) {
  size_t n = 0;
  while (n < capacity && s[n] != '\0') ++n;
  return n;
}

// Which bytes belong to a character set.
struct TCharSet {
  bool Member[256] = {};
  explicit TCharSet(const AnsiString& chars) {
    for (char c : chars) Member[static_cast<unsigned char>(c)] = true;
  }
};

char UpCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Cuts the prepared text to n characters or fills it with '0' up to n.
void CutOrFill(char* text, size_t n) {
  size_t len = BufLen(text, kTextCapacity);
  for (size_t i = len; i < n; ++i) text[i] = '0';
  text[n] = '\0';
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TBarcodeParams::TBarcodeParams()
    : CodeType(EAN_8), ModuleWidth(SC2), Ratio(Ratio_3), HeightPercent(100), FontName("Arial"),
      FontScaling(100), WidthReduce(false), HighDensity(false), ZoomSize(false),
      Rotation(rotate_000), HumanReadable(true), IdentSplit(7) {
  std::memset(Code, 0, sizeof Code);
  std::memset(Addon, 0, sizeof Addon);
  std::strcpy(Code, "4711");
}

TLLBarcode::TLLBarcode() : Params(new TBarcodeParams()), ModuleCount(0) {
  std::memset(Text, 0, sizeof Text);
  std::memset(Elements39, 0, sizeof Elements39);
  std::memset(Elements25, 0, sizeof Elements25);
  std::memset(Modules, 0, sizeof Modules);
}

TLLBarcode::~TLLBarcode() { delete Params; }

void TLLBarcode::Encode() {
  const int32_t previousCount = ModuleCount;
  std::memset(Modules, 0, sizeof Modules);
  // The code text buffer is terminated at its last byte whatever was written into it.
  Params->Code[kCodeCapacity - 1] = '\0';

  AddCheckchars(Params->Code, Text, Params->CodeType);

  switch (Params->CodeType) {
    case EAN_8: EncodeEAN8(); break;
    case EAN_13: EncodeEAN13(); break;
    case UPC_A: EncodeUPCA(); break;
    case UPC_E: EncodeUPCE(); break;
    case CODE39: EncodeCode39(); break;
    case CODE25i:
    case CODE25iP: EncodeCode25i(); break;
    case CODE128_A:
    case CODE128_B:
    case CODE128_C: EncodeCode128(); break;
    case MSI_Plessey: EncodeMSI(); break;
    case Codabar: EncodeCodabar(); break;
    case Postnet: EncodePostnet(); break;
    case Postnet_FIM: EncodeFIM(); break;
  }

  if (Params->CodeType == EAN_13 || Params->CodeType == UPC_A) {
    switch (BufLen(Params->Addon, kAddonCapacity)) {
      case 0: break;
      case 2: EncodeAddon2(); break;
      case 5: EncodeAddon5(); break;
      default:
        // A failed encode leaves no modules behind and the count of the encode before.
        std::memset(Modules, 0, sizeof Modules);
        ModuleCount = previousCount;
        throw EOverflow("BarLL: Wrong Addoncode");
    }
  }
}

// ---------------------------------------------------------------------------------------------

void TransfervalidChars(char* Code, char* Text, btCodeTypes CodeType) {
  switch (CodeType) {
    case CODE128_A:
    case CODE128_B:
    case CODE128_C: {
      const char start = static_cast<char>(CodeType == CODE128_A ? 135 : CodeType == CODE128_B ? 136 : 137);
      AnsiString source(1, start);
      source.append(Code, BufLen(Code, kCodeCapacity));
      AnsiString translated = Code128Translate(source, false);
      // Room is left for the check character and the stop that follow.
      size_t n = translated.size() < kTextCapacity - 2 ? translated.size() : kTextCapacity - 2;
      std::memcpy(Text, translated.data(), n);
      Text[n] = '\0';
      return;
    }
    case Codabar:
      MakeCodabarStartStop(Code, Text);
      return;
    default:
      break;
  }

  // The character sets, looked up by byte (the tables never change after start-up).
  static const TCharSet digits("0123456789");
  static const TCharSet fim("ABCabc");
  static const TCharSet code39(Code39Table->Chars);
  static const TCharSet postnet(PostnetTable->Chars);
  const TCharSet* set = &digits;
  if (CodeType == CODE39) set = &code39;
  else if (CodeType == Postnet) set = &postnet;
  else if (CodeType == Postnet_FIM) set = &fim;

  // At most the 52 characters that the code buffer holds before its NUL, so that the Code 39
  // text with its two '*' still fits the prepared-text buffer.
  const size_t n = BufLen(Code, kCodeCapacity - 1);
  const size_t offset = CodeType == CODE39 ? 1 : 0;  // Code 39 is wrapped in '*' below
  for (size_t i = 0; i < n; ++i) {
    char c = CodeType == CODE39 ? UpCase(Code[i]) : Code[i];
    Text[i + offset] = set->Member[static_cast<unsigned char>(c)] ? c : '0';
  }
  if (CodeType == CODE39) {
    Text[0] = '*';
    Text[n + 1] = '*';
    Text[n + 2] = '\0';
  } else {
    Text[n] = '\0';
  }
}

void AddMod10Checkchar(char* Text, btCodeTypes CodeType) {
  const char* weights = nullptr;
  switch (CodeType) {
    case EAN_8: weights = "3131313"; break;
    case EAN_13: weights = "131313131313"; break;
    case UPC_A:
    case UPC_E: weights = "31313131313"; break;
    case CODE25i: weights = "31"; break;   // repeated over the whole text
    case CODE25iP: weights = "49"; break;  // repeated over the whole text
    case Postnet: weights = "11111111111"; break;
    default: return;
  }
  const size_t wlen = std::strlen(weights);
  const size_t n = BufLen(Text, kTextCapacity);
  if (n + 1 >= kTextCapacity) return;

  int32_t sum = 0;
  if (CodeType == UPC_E) {
    sum = UpcEExpandedSum(Text);
  } else {
    for (size_t i = 0, w = 0; i < n; ++i) {
      int digit = Text[i] - '0';
      int weight = weights[w] - '0';  // weights[i mod wlen]
      sum += digit * weight;
      if (++w == wlen) w = 0;
    }
  }
  int r = sum % 10;
  int check = r > 0 ? 10 - r : 0;
  Text[n] = static_cast<char>('0' + check);
  Text[n + 1] = '\0';
}

void AddCheckchars(char* Code, char* Text, btCodeTypes CodeType) {
  TransfervalidChars(Code, Text, CodeType);
  switch (CodeType) {
    case EAN_8: CutOrFill(Text, 7); AddMod10Checkchar(Text, CodeType); break;
    case EAN_13: CutOrFill(Text, 12); AddMod10Checkchar(Text, CodeType); break;
    case UPC_A: CutOrFill(Text, 11); AddMod10Checkchar(Text, CodeType); break;
    case UPC_E: CutOrFill(Text, 6); AddMod10Checkchar(Text, CodeType); break;
    case CODE39: break;
    case CODE25i:
    case CODE25iP:
      if (BufLen(Text, kTextCapacity) % 2 == 1) AddMod10Checkchar(Text, CodeType);
      break;
    case CODE128_A:
    case CODE128_B:
    case CODE128_C: AddCode128Checkchar(Text); break;
    case MSI_Plessey: AddMSIProofchar(Text, CodeType); break;
    case Codabar: break;
    case Postnet: {
      size_t n = BufLen(Text, kTextCapacity);
      CutOrFill(Text, n >= 11 ? 11 : n >= 9 ? 9 : 5);
      AddMod10Checkchar(Text, CodeType);
      break;
    }
    case Postnet_FIM: break;
    default: throw EOverflow("Barcode: Unknown Type of Barcode");
  }
}
