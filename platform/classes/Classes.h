// Classes: persistent objects, components and their stored forms.
// (The object model, platform/classes: standard C++ and the run-time library only; data access,
// the canvas, the windows and the report stand on it.)
//
// Offers: TPersistent (Assign); TComponent with its owner and the components it owns (freed with
// it), Name (unique among the owner's components, filling the owner's published field of that
// name), Tag, ComponentState (csLoading, csReading, csWriting, csDestroying, csDesigning),
// FindComponent, Loaded and Notification; the class registry (RegisterClass, FindClass, GetClass);
// the stored form in the text form of the original class library's form files, written by
// WriteComponentText and read by ReadComponentText:
//
//   object Barcode1: TCustomBarcode
//     Left = 8
//     Bar_Caption = '12345'
//     Font.Style = [fsBold]
//     OnMouseDown = Barcode1MouseDown
//     object Child1: TSomeControl
//       ...
//     end
//   end
//
// The writer stores the published properties in declaration order (ancestors first), leaves out a
// value equal to the property's stored default, always writes an ordinal property without one
// (Booleans included), writes a string only when it is not empty, a float only when it is not 0,
// a reference only when set, an event only when a stored form bound it, and a sub-object's
// properties as Prop.SubProp. Then the children (GetChildren) nested. The reader sets each stored
// value through the property's own write operation with csReading and csLoading set on the
// component being read, so the checks of the write operations apply; an error raised by one
// leaves the reading unchanged. It creates nested objects through the registry with the root as
// owner and the enclosing object as parent component, binds events to the root's published
// methods, resolves references once everything is read (names of the root's components, or
// Form.Component through the global look-up) and finally calls Loaded on every component read.
// Strings are code page 936 bytes; the text writes printable bytes as they are and others as
// #nn, and reads #nn up to 255 as a byte and above as a Unicode code point.
// LoadComponentFile and SaveComponentFile keep the text in a UTF-8 file.
// Collections (TCollection) are stored as Prop = < item ... end >, each item's properties
// inside; string lists (TStrings) as Prop.Strings = ( 'line' 'line' ); a string property marked
// as binary data as { hex digits }. A non-visual component's Left and Top lines (its place in
// the designer) are read and ignored.
// Leaves out: the binary form format, inherited and inline forms, and property editors.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "platform/classes/TypInfo.h"

class EStreamError : public Exception {
public:
  using Exception::Exception;
};
class EFilerError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EReadError : public EFilerError {
public:
  using EFilerError::EFilerError;
};
class EClassNotFound : public EFilerError {
public:
  using EFilerError::EFilerError;
};
// A stored form whose text is not well formed; the message names the line.
class EParserError : public Exception {
public:
  using Exception::Exception;
};
class EComponentError : public Exception {
public:
  using Exception::Exception;
};
// ---------------------------------------------------------------------------------------------

class TPersistent : public TObject {
  DECLARE_CLASS_INFO
public:
  // Copies source's settings; a class that cannot raises EConvertError
  // "Cannot assign a <source class> to a <this class>".
  virtual void Assign(const TPersistent* source);

protected:
  virtual void AssignTo(TPersistent* dest) const;
};

enum TComponentStateItem : uint8_t { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateItem>;

enum TOperation : uint8_t { opInsert, opRemove };

class TComponent : public TPersistent {
  DECLARE_CLASS_INFO
public:
  // The virtual constructor of the original (Create(AOwner)): the owner, when given, takes the
  // new component into its list and frees it with itself.
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;  // frees the owned components, then leaves the owner's list
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const { return FComponents.at(static_cast<size_t>(index)); }
  // The owned component of that name (case-insensitive), or null.
  TComponent* FindComponent(const AnsiString& name) const;
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  const AnsiString& Name() const { return FName; }
  // Refuses a name that is no identifier ("'<name>' is not a valid component name") or that
  // another component of the same owner has ("A component named <name> already exists").
  virtual void SetName(const AnsiString& value);
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t value) { FTag = value; }

  TComponentState ComponentState() const { return FComponentState; }
  // The design flag (a report designer's components; a stored form is read without it).
  void SetDesigning(bool value);

  // Stored forms: the components that are written nested inside this one when root is being
  // written (none here; a windowed control gives its child controls that root owns), and the
  // component that a nested object's enclosing object becomes (a control's parent).
  virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const;
  virtual void SetParentComponent(TComponent* value);
  virtual bool HasParent() const { return false; }

  // Called once a stored form has been read completely (references resolved); clears csLoading.
  virtual void Loaded();
  // Tells the owned components that a component is inserted into or removed from this owner.
  virtual void Notification(TComponent* component, TOperation operation);

private:
  friend class TReader;
  friend class TWriter;
  void SetReference(bool enable);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  AnsiString FName;
  int32_t FTag = 0;
  TComponentState FComponentState;
};

// ---------------------------------------------------------------------------------------------
// Collections and string lists.

class TCollection;

// One item of a collection; it is freed with its collection, and leaves it when freed first.
class TCollectionItem : public TPersistent {
  DECLARE_CLASS_INFO
public:
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;
  TCollectionItem(const TCollectionItem&) = delete;
  TCollectionItem& operator=(const TCollectionItem&) = delete;
  TCollection* Collection() const { return FCollection; }
  int32_t Index() const;

private:
  friend class TCollection;
  TCollection* FCollection;
};

// An owned list of items of one class; a stored form holds its items' published properties.
class TCollection : public TPersistent {
  DECLARE_CLASS_INFO
public:
  TCollection() = default;
  ~TCollection() override;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Raises EListError "List index out of bounds (<index>)" outside 0..Count-1.
  TCollectionItem* Items(int32_t index) const;
  // A new item of the collection's class at the end.
  virtual TCollectionItem* Add() = 0;
  void Clear();
  void Delete(int32_t index);

private:
  friend class TCollectionItem;
  std::vector<TCollectionItem*> FItems;
};

class EListError : public Exception {
public:
  using Exception::Exception;
};

// A list of byte strings (lines).
class TStrings : public TPersistent {
  DECLARE_CLASS_INFO
public:
  void Clear() { FLines.clear(); }
  void Add(const AnsiString& line) { FLines.push_back(line); }
  int32_t Count() const { return static_cast<int32_t>(FLines.size()); }
  // Raises EListError "List index out of bounds (<index>)" outside 0..Count-1.
  const AnsiString& Strings(int32_t index) const;
  // The lines joined, each followed by a line break; SetText splits at line breaks (CR LF or
  // LF) and keeps no empty last line.
  AnsiString Text() const;
  void SetText(const AnsiString& text);
  void Assign(const TPersistent* source) override;

private:
  std::vector<AnsiString> FLines;
};

// ---------------------------------------------------------------------------------------------
// The class registry: the classes that stored forms may create by name.

void RegisterClass(const TClassInfo& info);
const TClassInfo* GetClass(const AnsiString& className);  // null when not registered
// Raises EClassNotFound "Class <name> not found".
const TClassInfo& FindClass(const AnsiString& className);

// The look-up of a reference to another root's component, "Form.Component": given "Form", the
// root component of that name (the application's forms), or null. Empty by default.
void RegisterFindGlobalComponent(std::function<TComponent*(const AnsiString& name)> proc);

// ---------------------------------------------------------------------------------------------
// Stored forms.

// The stored form of root and its children.
AnsiString WriteComponentText(const TComponent* root);

// Reads a stored form. With an instance, the form's top object is read into it (its class must
// be the form's class or one of its descendants); otherwise the top object is created through
// the registry with owner as its owner. Returns the component read. A component that the reader
// created is freed again when its reading fails, and the error passes on.
TComponent* ReadComponentText(const AnsiString& text, TComponent* instance,
                              TComponent* owner = nullptr);

// The same through a UTF-8 text file (the program's resources).
void SaveComponentFile(const AnsiString& fileName, const TComponent* root);
TComponent* LoadComponentFile(const AnsiString& fileName, TComponent* instance,
                              TComponent* owner = nullptr);
