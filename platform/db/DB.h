// DB: the generic data-set interface that the windows and the report printables read and write.
//
// Offers: EDatabaseError; TFieldType; TDataSetState; TField (FieldName, DataType, Size,
// DisplayWidth, IsNull, AsString, AsFloat, AsInteger, Text, DisplayText with its OnGetText
// handler); TFields; TDataSet (Active, Open, Close, State, Edit, Post, First, Next, Eof,
// RecordCount, IsEmpty, FieldByName, FindField, Fields). A data set holds the rows of its result
// from the moment it opens; the concrete data sets (ADODB.h) fill them and write posted rows.
// Leaves out: data sources and data links, bookmarks, filters, lookup and calculated fields,
// Insert, Append, Delete and Cancel, blobs as streams, and date-time fields.
//
// Text is the program's code page 936: field names, values and what the handlers see. Numbers
// are converted without regard to the C locale ("." is the decimal separator).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "platform/classes/Classes.h"

class TDataSet;

// Every error of the data-access layer; its message names the data set, field, table or file
// concerned, and never a password.
class EDatabaseError : public Exception {
public:
  using Exception::Exception;
};

// The field types a data set gives its fields, from the column's declared type.
enum TFieldType : uint8_t { ftUnknown, ftString, ftInteger, ftFloat, ftBlob };

enum TDataSetState : uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert };

// One value of a row, as the database stores it.
struct TFieldValue {
  enum Kind : uint8_t { Null, Integer, Float, Text, Blob };
  Kind kind = Null;
  int64_t i = 0;
  double f = 0;
  AnsiString s;  // Text: UTF-8 as stored; Blob: the bytes
  bool operator==(const TFieldValue&) const = default;
};

class TField;
// OnGetText(Sender, Text, DisplayText): gives the text of the field; DisplayText is true when the
// text is asked for display (DisplayText), false for editing (Text).
using TFieldGetTextEvent = std::function<void(TField* Sender, AnsiString& Text, bool DisplayText)>;

class TField {
public:
  TField(TDataSet* dataSet, AnsiString fieldName, TFieldType dataType, int32_t size);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  TDataSet* DataSet() const { return FDataSet; }
  const AnsiString& FieldName() const { return FFieldName; }
  TFieldType DataType() const { return FDataType; }
  // The declared size: characters of a text field (0 when its type declares none), else 0.
  int32_t Size() const { return FSize; }
  // Characters a grid column shows: the size of a text field that declares one, else 10.
  int32_t DisplayWidth() const { return FDisplayWidth; }
  void SetDisplayWidth(int32_t value) { FDisplayWidth = value; }
  int32_t Index() const { return FIndex; }

  // The value of the current row (of the edit buffer while the data set edits).
  bool IsNull() const;
  // Text of the value: the text itself, a number in its shortest general form; "" for null.
  AnsiString AsString() const;
  // The value as a number; null gives 0, a text that is no number raises EConvertError.
  long double AsFloat() const;
  int32_t AsInteger() const;
  // Writes need the data set in edit or insert mode. A text field stores text as it is (the empty
  // text stays empty text, not null); a number field converts it (the empty text gives null).
  void SetAsString(const AnsiString& value);
  void SetAsFloat(long double value);
  void SetAsInteger(int32_t value);

  // The text for editing and for display: the OnGetText handler's text when one is assigned,
  // else AsString.
  AnsiString Text() const { return GetText(false); }
  AnsiString DisplayText() const { return GetText(true); }
  const TFieldGetTextEvent& OnGetText() const { return FOnGetText; }
  void SetOnGetText(TFieldGetTextEvent handler) { FOnGetText = std::move(handler); }

private:
  friend class TDataSet;
  AnsiString GetText(bool displayText) const;
  const TFieldValue& Value() const;
  void SetValue(TFieldValue value);
  [[noreturn]] void ConvertError(const AnsiString& text, const char* what) const;

  TDataSet* FDataSet;
  AnsiString FFieldName;
  TFieldType FDataType;
  int32_t FSize;
  int32_t FDisplayWidth;
  int32_t FIndex = 0;
  TFieldGetTextEvent FOnGetText;
};

// The fields of an open data set, in the order of its columns.
class TFields {
public:
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  TField* Fields(int32_t index) const { return FList.at(static_cast<size_t>(index)).get(); }
  TField* operator[](int32_t index) const { return Fields(index); }

private:
  friend class TDataSet;
  std::vector<std::unique_ptr<TField>> FList;
};

// A description of one column, handed over by the concrete data set when it opens.
struct TFieldDef {
  AnsiString Name;  // code page 936
  TFieldType DataType = ftUnknown;
  int32_t Size = 0;
};

// A component: its Name begins its error messages ("ADOQuery1: ...").
class TDataSet : public TComponent {
  DECLARE_CLASS_INFO
public:
  explicit TDataSet(TComponent* AOwner = nullptr);
  ~TDataSet() override;

  bool Active() const { return FState != dsInactive; }
  void SetActive(bool value);
  // Opens the data set: its fields are made and its current row is the first row.
  void Open() { SetActive(true); }
  // Closes it; an unposted edit is dropped.
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }

  // Puts the current row into edit mode; nothing changes in edit or insert mode. A data set
  // without rows inserts a new row instead, which becomes the current row (dsInsert).
  void Edit();
  // Writes the edited or inserted row to the database at once. A post that fails raises and
  // leaves the data set in its edit or insert mode with the values set.
  void Post();

  void First();
  void Next();
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }
  int32_t RecordCount() const;
  bool IsEmpty() const { return FRows.empty() && FState != dsInsert; }

  TFields& Fields() { return FFields; }
  int32_t FieldCount() const { return FFields.Count(); }
  // The field of that name (case-insensitive for Latin letters) or null; FieldByName raises
  // EDatabaseError "<name>: Field '<field>' not found" instead.
  TField* FindField(const AnsiString& fieldName) const;
  TField* FieldByName(const AnsiString& fieldName) const;

protected:
  // What the concrete data set does. OpenCursor fills defs and rows (values as stored).
  virtual void OpenCursor(std::vector<TFieldDef>& defs,
                          std::vector<std::vector<TFieldValue>>& rows) = 0;
  virtual void CloseCursor() {}
  // Writes a row: the values before the edit (empty for an insert), the values now, and which
  // fields were set. Returns the row as the database now holds it.
  virtual std::vector<TFieldValue> PostRow(const std::vector<TFieldValue>& oldValues,
                                           const std::vector<TFieldValue>& newValues,
                                           const std::vector<bool>& modified, bool inserting) = 0;

  // "<Name>: <text>", or the text alone for an unnamed data set.
  AnsiString Prefixed(const AnsiString& text) const;
  [[noreturn]] void DatabaseError(const AnsiString& text) const;
  void CheckActive() const;

private:
  friend class TField;
  const TFieldValue& CurrentValue(int32_t index) const;
  void SetFieldValue(int32_t index, TFieldValue value);

  TDataSetState FState = dsInactive;
  TFields FFields;
  std::vector<std::vector<TFieldValue>> FRows;
  int32_t FRecNo = 0;
  bool FEof = true;
  bool FBof = true;
  std::vector<TFieldValue> FBuffer;  // the row being edited or inserted
  std::vector<bool> FModified;
};

// Decimal text to a number as the data-access layer reads it: blanks around it allowed, "." as
// the decimal separator, an optional exponent; false for anything else (no "inf" or "nan").
bool TryTextToFloat(const AnsiString& text, long double& value);
// A number in its general form with up to 15 significant digits ("210", "0.1", "1E20").
AnsiString FloatToText(long double value);
