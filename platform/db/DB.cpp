// The generic data set and its fields; see DB.h.
#include "platform/db/DB.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/rtl/Charset.h"

namespace {

// Latin letters compare without case; the two bytes of a double-byte character compare as they
// are (its second byte may look like a Latin letter).
bool SameFieldName(const AnsiString& a, const AnsiString& b) {
  // Equal lengths let one index walk both strings, so a[i + 1] being in range below means b[i + 1]
  // is too.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    // A lead byte that ends the string has no second byte, so it falls through to the single-byte
    // comparison.
    if (x >= 0x81 && x <= 0xFE && i + 1 < a.size()) {
      if (x != y || a[i + 1] != b[i + 1]) return false;
      // Together with the loop's own step this passes over both bytes, so the second byte is never
      // folded as a letter.
      ++i;
      continue;
    }
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// The caller's value is written only on success; a false return leaves it as it was.
bool TryTextToFloat(const AnsiString& text, long double& value) {
  AnsiString t = Trim(text);
  if (t.empty()) return false;
  // from_chars does not accept a leading plus sign, so it is stepped over here.
  size_t start = (t[0] == '+') ? 1 : 0;
  // Only digits, one point, and an exponent: from_chars would also take "inf" and "nan".
  for (size_t i = start; i < t.size(); ++i) {
    char c = t[i];
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      return false;
  }
  // With the plus skipped, from_chars would start at the minus and read "+-5" as -5.
  if (start == 1 && t.size() > 1 && t[1] == '-') return false;
  long double v = 0;
  auto [ptr, ec] = std::from_chars(t.data() + start, t.data() + t.size(), v);
  // The whole text must be consumed: "1.2.3" passes the character check, but parsing stops at the
  // second point. A number too large for the type also ends here, through ec.
  if (ec != std::errc() || ptr != t.data() + t.size()) return false;
  value = v;
  return true;
}

AnsiString FloatToText(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buf[64];
  // Rounding to 15 significant digits hides binary noise: 0.1 + 0.2 gives "0.3". The exponent form
  // starts at 1E15; 1E14 is still written out as "100000000000000".
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                 std::chars_format::general, 15);
  AnsiString s(buf, ec == std::errc() ? ptr : buf);
  // "1e+20" -> "1E20", "1e-05" -> "1E-5", as the original platform writes exponents.
  size_t epos = s.find('e');
  if (epos != AnsiString::npos) {
    AnsiString mant = s.substr(0, epos);
    AnsiString exp = s.substr(epos + 1);
    bool neg = !exp.empty() && exp[0] == '-';
    // The sign must go first so that the leading zeros come to the front. For "1e-05" exp goes
    // from "-05" to "05" to "5", with neg remembering the minus; the loop keeps at least one
    // digit.
    if (!exp.empty() && (exp[0] == '-' || exp[0] == '+')) exp.erase(0, 1);
    while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
    s = mant + "E" + (neg ? "-" : "") + exp;
  }
  return s;
}

// ---------------------------------------------------------------------------------------------
// TField

TField::TField(TDataSet* dataSet, AnsiString fieldName, TFieldType dataType, int32_t size)
    : FDataSet(dataSet), FFieldName(std::move(fieldName)), FDataType(dataType), FSize(size),
      FDisplayWidth(dataType == ftString && size > 0 ? size : 10) {}

// A field holds no value of its own. It looks up its column in the data set's current row on each
// call, so the same TField follows the cursor. The reference points into the data set's storage
// and must not be kept across a move, a post or a close.
const TFieldValue& TField::Value() const { return FDataSet->CurrentValue(FIndex); }
void TField::SetValue(TFieldValue value) { FDataSet->SetFieldValue(FIndex, std::move(value)); }

void TField::ConvertError(const AnsiString& text, const char* what) const {
  throw EConvertError(FDataSet->Prefixed("Field '" + FFieldName + "': '" + text +
                                         "' is not a valid " + what + " value"));
}

bool TField::IsNull() const { return Value().kind == TFieldValue::Null; }

AnsiString TField::AsString() const {
  const TFieldValue& v = Value();
  switch (v.kind) {
    case TFieldValue::Null: return AnsiString();
    case TFieldValue::Integer: return IntToStr(v.i);
    case TFieldValue::Float: return FloatToText(v.f);
    case TFieldValue::Text: return Utf8ToCp936(v.s);
    case TFieldValue::Blob: return v.s;
  }
  return AnsiString();
}

long double TField::AsFloat() const {
  const TFieldValue& v = Value();
  switch (v.kind) {
    case TFieldValue::Null: return 0;
    case TFieldValue::Integer: return static_cast<long double>(v.i);
    case TFieldValue::Float: return v.f;
    case TFieldValue::Text:
    case TFieldValue::Blob: {
      // The conversion comes before parsing so that the error message carries code page 936 text,
      // not the stored UTF-8.
      AnsiString text = v.kind == TFieldValue::Text ? Utf8ToCp936(v.s) : v.s;
      long double r = 0;
      if (!TryTextToFloat(text, r)) ConvertError(text, "floating point");
      return r;
    }
  }
  return 0;
}

// A stored integer is range-checked and returned directly. Other kinds go through their text form,
// so a stored 3.0 becomes "3" and then 3.
int32_t TField::AsInteger() const {
  const TFieldValue& v = Value();
  if (v.kind == TFieldValue::Null) return 0;
  if (v.kind == TFieldValue::Integer) {
    // Values are held in 64 bits, so one that fits the database may still not fit the 32-bit
    // result.
    if (v.i < std::numeric_limits<int32_t>::min() || v.i > std::numeric_limits<int32_t>::max())
      ConvertError(IntToStr(v.i), "integer");
    return static_cast<int32_t>(v.i);
  }
  AnsiString text = AsString();
  try {
    return StrToInt(text);
  } catch (const EConvertError&) {
    // Raised again so that the message names the data set and the field, which StrToInt cannot
    // know.
    ConvertError(text, "integer");
  }
}

// The field's declared type, not the look of the text, decides which kind of value is stored.
// Nothing reaches the edit buffer until the last line, so a text that fails to convert leaves the
// old value in place.
void TField::SetAsString(const AnsiString& value) {
  TFieldValue v;
  switch (FDataType) {
    case ftInteger:
    case ftFloat: {
      // v still has its initial kind, Null, and that is what gets stored.
      if (Trim(value).empty()) break;  // null
      long double r = 0;
      if (!TryTextToFloat(value, r)) ConvertError(value, FDataType == ftFloat ? "floating point"
                                                                              : "integer");
      if (FDataType == ftInteger) {
        // An integer field takes any notation of a whole number: "1e3" is stored as 1000, while
        // "2.5" is refused.
        if (r != std::nearbyint(r) || r < std::numeric_limits<int64_t>::min() ||
            r > static_cast<long double>(std::numeric_limits<int64_t>::max()))
          ConvertError(value, "integer");
        v.kind = TFieldValue::Integer;
        v.i = static_cast<int64_t>(r);
      } else {
        v.kind = TFieldValue::Float;
        v.f = static_cast<double>(r);
      }
      break;
    }
    case ftBlob:
      v.kind = TFieldValue::Blob;
      v.s = value;
      break;
    default: {
      // Text that would not come back unchanged from the database's UTF-8 is refused rather
      // than stored altered.
      AnsiString utf8 = Cp936ToUtf8(value);
      // Converting there and back must reproduce the input byte for byte.
      if (Utf8ToCp936(utf8) != value)
        throw EConvertError(FDataSet->Prefixed("Field '" + FFieldName +
                                               "': the text is not valid code page 936 text"));
      v.kind = TFieldValue::Text;
      v.s = std::move(utf8);
      break;
    }
  }
  SetValue(std::move(v));
}

void TField::SetAsFloat(long double value) {
  TFieldValue v;
  if (FDataType == ftString || FDataType == ftUnknown) {
    v.kind = TFieldValue::Text;
    // FloatToText yields only ASCII characters, which are the same bytes in UTF-8, so no
    // conversion is needed.
    v.s = FloatToText(value);
  } else if (FDataType == ftInteger) {
    // A fraction is refused, not rounded. NaN is refused too, because it compares unequal even to
    // itself.
    if (value != std::nearbyint(value)) ConvertError(FloatToText(value), "integer");
    v.kind = TFieldValue::Integer;
    v.i = static_cast<int64_t>(value);
  } else {
    v.kind = TFieldValue::Float;
    v.f = static_cast<double>(value);
  }
  SetValue(std::move(v));
}

void TField::SetAsInteger(int32_t value) {
  TFieldValue v;
  if (FDataType == ftString || FDataType == ftUnknown) {
    v.kind = TFieldValue::Text;
    v.s = IntToStr(value);
  } else if (FDataType == ftFloat) {
    v.kind = TFieldValue::Float;
    // A double holds every 32-bit integer exactly, so nothing is lost.
    v.f = value;
  } else {
    v.kind = TFieldValue::Integer;
    v.i = value;
  }
  SetValue(std::move(v));
}

// The handler starts with an empty text, so one that assigns nothing yields "". Inside a handler,
// use AsString for the raw value: Text or DisplayText would call the handler again.
AnsiString TField::GetText(bool displayText) const {
  if (FOnGetText) {
    AnsiString text;
    FOnGetText(const_cast<TField*>(this), text, displayText);
    return text;
  }
  return AsString();
}

// ---------------------------------------------------------------------------------------------
// TDataSet

const TClassInfo& TDataSet::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TDataSet>("TDataSet", &TComponent::StaticClassInfo());
  return info;
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() = default;

AnsiString TDataSet::Prefixed(const AnsiString& text) const {
  return Name().empty() ? text : Name() + ": " + text;
}

void TDataSet::DatabaseError(const AnsiString& text) const {
  throw EDatabaseError(Prefixed(text));
}

void TDataSet::CheckActive() const {
  if (FState == dsInactive) DatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::SetActive(bool value) {
  if (value == Active()) return;
  if (value) {
    std::vector<TFieldDef> defs;
    std::vector<std::vector<TFieldValue>> rows;
    // The cursor fills local vectors first. If it raises, the data set is still closed and its
    // members are unchanged.
    OpenCursor(defs, rows);
    FFields.FList.clear();
    for (size_t i = 0; i < defs.size(); ++i) {
      auto f = std::make_unique<TField>(this, defs[i].Name, defs[i].DataType, defs[i].Size);
      // The position in defs is also the position of the value in each row; CurrentValue and
      // SetFieldValue index by it.
      f->FIndex = static_cast<int32_t>(i);
      FFields.FList.push_back(std::move(f));
    }
    FRows = std::move(rows);
    // This must come before First, which raises on a closed data set.
    FState = dsBrowse;
    First();
  } else {
    FState = dsInactive;
    FBuffer.clear();
    FModified.clear();
    FRows.clear();
    // This destroys the TField objects. Pointers got from FieldByName become invalid, and display
    // widths and OnGetText handlers set on the fields must be set again after the next open.
    FFields.FList.clear();
    FRecNo = 0;
    FEof = FBof = true;
    CloseCursor();
  }
}

void TDataSet::Edit() {
  CheckActive();
  if (FState == dsEdit || FState == dsInsert) return;
  // One flag per field, all cleared, so that PostRow can tell the fields set during this edit from
  // those merely copied.
  FModified.assign(FFields.FList.size(), false);
  if (FRows.empty()) {
    FBuffer.assign(FFields.FList.size(), TFieldValue());
    FRecNo = 0;
    FState = dsInsert;
    FEof = FBof = false;
  } else {
    // The edit works on a copy; the row in FRows stays as it was until Post succeeds, and serves
    // there as the old values.
    FBuffer = FRows[static_cast<size_t>(FRecNo)];
    FState = dsEdit;
  }
}

void TDataSet::Post() {
  CheckActive();
  if (FState != dsEdit && FState != dsInsert) DatabaseError("Dataset not in edit or insert mode");
  bool inserting = FState == dsInsert;
  static const std::vector<TFieldValue> none;
  // This is a reference into FRows, so FRows must not change before PostRow returns.
  const std::vector<TFieldValue>& old = inserting ? none : FRows[static_cast<size_t>(FRecNo)];
  // The row kept afterwards is the one PostRow returns, not the buffer, so values the database
  // changed on writing become visible.
  std::vector<TFieldValue> stored = PostRow(old, FBuffer, FModified, inserting);
  // Only now, after the row is in the database, does the data set leave its edit mode.
  if (inserting)
    FRows.insert(FRows.begin() + FRecNo, std::move(stored));
  else
    FRows[static_cast<size_t>(FRecNo)] = std::move(stored);
  FBuffer.clear();
  FModified.clear();
  FState = dsBrowse;
  FEof = FBof = false;
}

void TDataSet::First() {
  CheckActive();
  FRecNo = 0;
  FBof = true;
  // With no rows, both Bof and Eof are true.
  FEof = FRows.empty();
}

void TDataSet::Next() {
  CheckActive();
  // A pending edit is written before the cursor moves. If the post raises, the cursor stays on the
  // same row.
  if (FState == dsEdit || FState == dsInsert) Post();
  FBof = false;
  // The cursor never goes past the last row. With three rows, two calls take FRecNo from 0 to 2;
  // the third leaves it at 2 and sets FEof, so a loop until Eof sees each row once.
  if (FRecNo + 1 < static_cast<int32_t>(FRows.size()))
    ++FRecNo;
  else
    FEof = true;
}

int32_t TDataSet::RecordCount() const {
  CheckActive();
  return static_cast<int32_t>(FRows.size());
}

// When several columns share a name, the first one in column order is found.
TField* TDataSet::FindField(const AnsiString& fieldName) const {
  for (const auto& f : FFields.FList)
    if (SameFieldName(f->FieldName(), fieldName)) return f.get();
  return nullptr;
}

TField* TDataSet::FieldByName(const AnsiString& fieldName) const {
  TField* f = FindField(fieldName);
  if (!f) DatabaseError("Field '" + fieldName + "' not found");
  return f;
}

const TFieldValue& TDataSet::CurrentValue(int32_t index) const {
  static const TFieldValue null;
  // The buffer is checked first because during an insert FRows has no row to read.
  if (FState == dsEdit || FState == dsInsert) return FBuffer[static_cast<size_t>(index)];
  if (FState == dsInactive || FRows.empty()) return null;
  return FRows[static_cast<size_t>(FRecNo)][static_cast<size_t>(index)];
}

void TDataSet::SetFieldValue(int32_t index, TFieldValue value) {
  if (FState != dsEdit && FState != dsInsert) DatabaseError("Dataset not in edit or insert mode");
  FBuffer[static_cast<size_t>(index)] = std::move(value);
  // Setting a field marks it even when the new value equals the old one.
  FModified[static_cast<size_t>(index)] = true;
}
