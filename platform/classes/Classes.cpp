/*
 * Keeps the ownership tree of components, the collections and string lists they hold, and the
 * registry that turns class names into class descriptions, and stores component trees as text and
 * builds them again from it. Writing walks the published properties and child objects recursively
 * and leaves out values the reader can take as preset. Reading makes objects through the registry,
 * sets their properties in text order, then resolves references between components, and last calls
 * Loaded on what was read. Classes must therefore be registered before a read that has to create
 * them. Text in memory is in code page 936; the file routines convert it to and from UTF-8.
 */
#include "platform/classes/Classes.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/rtl/Charset.h"

static bool SameText(const AnsiString& a, const AnsiString& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

static AnsiString LowerCase(AnsiString s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Accepts the letters, digits and underscore that TParser takes for an identifier, so a name that
// passes here reads back as one token. The empty string is refused; SetName lets an empty name
// through before it asks.
static bool IsValidIdent(const AnsiString& s) {
  if (s.empty()) return false;
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!alpha(s[0])) return false;
  for (char c : s)
    if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// =============================================================================================
// TPersistent

const TClassInfo& TPersistent::StaticClassInfo() {
  // Built on first call, and the parent's description is built first through its own
  // StaticClassInfo, so the initialisation order of the source files does not matter.
  static const TClassInfo info =
      TClassBuilder<TPersistent>("TPersistent", &TObject::StaticClassInfo());
  return info;
}

// Leaves the copying to the source, which knows its own kind: a class that can be copied into
// others overrides AssignTo. A null source raises.
void TPersistent::Assign(const TPersistent* source) {
  if (source) {
    source->AssignTo(this);
    return;
  }
  throw EConvertError("Cannot assign a nil to a " + ClassName());
}

// End of the chain that Assign starts: when neither the target's Assign nor the source's AssignTo
// knows the other class, the copy raises here.
void TPersistent::AssignTo(TPersistent* dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}

// =============================================================================================
// TComponent

const TClassInfo& TComponent::StaticClassInfo() {
  // Name is not stored as a property because WriteObject puts it into the object's head line. Tag
  // has the default 0, so it is written only when it differs.
  static const TClassInfo info =
      TClassBuilder<TComponent>("TComponent", &TPersistent::StaticClassInfo())
          .Property("Name", &TComponent::Name, &TComponent::SetName)
          .NotStored()
          .Property("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
  return info;
}

// The name is still empty here, so neither the duplicate check nor the binding to an owner's field
// has any effect yet; both take place in SetName.
TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set before the children go, so that RemoveComponent sends no opRemove notices through a tree
  // that is being taken down.
  FComponentState.Include(csDestroying);
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    // Detached before the delete: the child's destructor then finds no owner and does not call
    // back into this list.
    RemoveComponent(c);
    delete c;
  }
  // Reached with an owner only when this component is freed by itself; the owner then tells its
  // other components through opRemove.
  if (FOwner) FOwner->RemoveComponent(this);
}

// Looks only at directly owned components and ignores case. An empty name finds nothing, since
// several components may be unnamed at once.
TComponent* TComponent::FindComponent(const AnsiString& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, name)) return c;
  return nullptr;
}

// Takes ownership: the component leaves its former owner first, since it can stand in only one
// list and is deleted by the owner that lists it. Among the named components of one owner a name
// may occur once, whatever its case.
void TComponent::InsertComponent(TComponent* component) {
  if (component->FOwner) component->FOwner->RemoveComponent(component);
  if (!component->FName.empty() && FindComponent(component->FName))
    throw EComponentError("A component named " + component->FName + " already exists");
  FComponents.push_back(component);
  component->FOwner = this;
  component->SetReference(true);
  if (FComponentState.Contains(csDesigning)) component->SetDesigning(true);
  // Sent after the component has joined the list, so the walk in Notification reaches the new
  // component as well.
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Sent while the component is still listed and owned, so that others can drop their pointers to
  // it before the link is cut.
  if (!FComponentState.Contains(csDestroying)) Notification(component, opRemove);
  component->SetReference(false);
  FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), component),
                    FComponents.end());
  component->FOwner = nullptr;
}

void TComponent::SetName(const AnsiString& value) {
  // This comparison minds case, so a change from edit1 to Edit1 goes through as a real renaming.
  if (value == FName) return;
  if (!value.empty() && !IsValidIdent(value))
    throw EComponentError("'" + value + "' is not a valid component name");
  if (FOwner && !value.empty()) {
    TComponent* other = FOwner->FindComponent(value);
    // FindComponent ignores case, so when only the case changes it finds this component itself,
    // which is no clash.
    if (other && other != this)
      throw EComponentError("A component named " + value + " already exists");
  }
  // The owner's field is looked up by the current name, so it has to be cleared before FName
  // changes; otherwise the old field would keep pointing here.
  SetReference(false);
  AnsiString old = FName;
  FName = value;
  // SetReference raises when the owner has a field of the new name but of another class. The old
  // name and its field are then restored before the error goes on.
  try {
    SetReference(true);
  } catch (...) {
    FName = old;
    SetReference(true);
    throw;
  }
}

// Points the owner's published field of this component's name at it (or clears it).
void TComponent::SetReference(bool enable) {
  // An owner without a field of this name is normal and ignored. Only a field that exists and
  // refuses the component's class is an error.
  if (!FOwner || FName.empty()) return;
  const TFieldInfo* field = FOwner->ClassInfo()->FindField(FName);
  if (!field) return;
  if (!field->Set(FOwner, enable ? this : nullptr))
    throw EComponentError("Field " + FOwner->ClassName() + "." + FName + " does not hold a " +
                          ClassName());
}

void TComponent::SetDesigning(bool value) {
  if (value)
    FComponentState.Include(csDesigning);
  else
    FComponentState.Exclude(csDesigning);
  for (TComponent* c : FComponents) c->SetDesigning(value);
}

// Reports no children, so the writer puts no nested objects into such a component, whatever it
// owns.
void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) const {}

// Ignores the parent: a component nested in the text under another still belongs to the root,
// which was given as its owner on creation.
void TComponent::SetParentComponent(TComponent*) {}

// Called by the reader once all references are set. An override has to reach this one, or
// csLoading stays set.
void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Notification(TComponent* component, TOperation operation) {
  // A component may free others from here, so the list is walked from its end with care.
  for (size_t i = FComponents.size(); i > 0; --i) {
    // Brings the index back into a list that shrank during the last call. With five components, if
    // the notice to the fifth frees three, i comes back as 4 while two are left, so it is set to
    // 2; an emptied list gives 0 and ends the walk.
    if (i > FComponents.size()) i = FComponents.size();
    if (i == 0) break;
    FComponents[i - 1]->Notification(component, operation);
  }
}

// =============================================================================================
// Collections and string lists

static AnsiString IndexError(int32_t index) {
  return "List index out of bounds (" + std::to_string(index) + ")";
}

const TClassInfo& TCollectionItem::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCollectionItem>("TCollectionItem", &TPersistent::StaticClassInfo());
  return info;
}

// The item enters itself at the end of its collection, and its destructor takes it out again, so
// creating and deleting items is all that keeps the list right.
TCollectionItem::TCollectionItem(TCollection* collection) : FCollection(collection) {
  if (FCollection) FCollection->FItems.push_back(this);
}

TCollectionItem::~TCollectionItem() {
  if (!FCollection) return;
  auto& items = FCollection->FItems;
  items.erase(std::remove(items.begin(), items.end(), this), items.end());
}

// Found by a linear search, so it follows deletions of earlier items; -1 means the item belongs to
// no collection.
int32_t TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& items = FCollection->FItems;
  return static_cast<int32_t>(std::find(items.begin(), items.end(), this) - items.begin());
}

const TClassInfo& TCollection::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCollection>("TCollection", &TPersistent::StaticClassInfo());
  return info;
}

// The collection owns its items. They are deleted here while FItems still exists, because each
// item's destructor erases itself from it.
TCollection::~TCollection() { Clear(); }

TCollectionItem* TCollection::Items(int32_t index) const {
  if (index < 0 || index >= Count()) throw EListError(IndexError(index));
  return FItems[static_cast<size_t>(index)];
}

// The loop ends because every deleted item removes itself from FItems. Going from the back spares
// moving the items that remain.
void TCollection::Clear() {
  while (!FItems.empty()) delete FItems.back();
}

// Items checks the range and raises for a bad index, so nothing is deleted then; the item's
// destructor closes the gap in the list.
void TCollection::Delete(int32_t index) { delete Items(index); }

const TClassInfo& TStrings::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TStrings>("TStrings", &TPersistent::StaticClassInfo());
  return info;
}

const AnsiString& TStrings::Strings(int32_t index) const {
  if (index < 0 || index >= Count()) throw EListError(IndexError(index));
  return FLines[static_cast<size_t>(index)];
}

// Every line gets a line feed, the last one too, so the lines a and b give "a\nb\n", which SetText
// splits into the same two lines.
AnsiString TStrings::Text() const {
  AnsiString r;
  for (const AnsiString& l : FLines) r += l + "\n";
  return r;
}

// Splits at line feeds and drops one carriage return before each: "a\r\n\nb" gives a, an empty
// line and b. A line feed at the very end adds no empty line, and empty text gives no lines.
void TStrings::SetText(const AnsiString& text) {
  FLines.clear();
  size_t i = 0;
  while (i < text.size()) {
    size_t e = text.find('\n', i);
    if (e == AnsiString::npos) e = text.size();
    AnsiString line = text.substr(i, e - i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    FLines.push_back(line);
    // For a last line without a line feed e is the text's length, so this steps past the end and
    // stops the loop.
    i = e + 1;
  }
}

// Another string list is copied line by line; for any other source the base class asks the
// source's AssignTo, and a null source raises there.
void TStrings::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TStrings*>(source)) {
    FLines = other->FLines;
    return;
  }
  TPersistent::Assign(source);
}

// =============================================================================================
// The class registry

static std::map<AnsiString, const TClassInfo*>& Registry() {
  // A local static, so the map exists as soon as the first class registers, even when that happens
  // during the start-up of another source file.
  static std::map<AnsiString, const TClassInfo*> registry;
  return registry;
}

static std::function<TComponent*(const AnsiString&)>& GlobalLookup() {
  static std::function<TComponent*(const AnsiString&)> proc;
  return proc;
}

// Keeps the address, not a copy, so the description must live as long as the registry is used.
// Keys are in lower case, and registering a name again replaces the earlier entry.
void RegisterClass(const TClassInfo& info) { Registry()[LowerCase(info.ClassName)] = &info; }

// Returns null for an unknown name; FindClass is the form that raises instead.
const TClassInfo* GetClass(const AnsiString& className) {
  auto it = Registry().find(LowerCase(className));
  return it == Registry().end() ? nullptr : it->second;
}

const TClassInfo& FindClass(const AnsiString& className) {
  const TClassInfo* info = GetClass(className);
  if (!info) throw EClassNotFound("Class " + className + " not found");
  return *info;
}

// Holds one lookup at a time, the last one given. The reader uses it for references that begin
// with the name of another root component.
void RegisterFindGlobalComponent(std::function<TComponent*(const AnsiString& name)> proc) {
  GlobalLookup() = std::move(proc);
}

// =============================================================================================
// Writing

namespace {

// A GBK double-byte character: kept as it stands, so that the text converts to UTF-8 and back.
bool IsDoubleByte(const AnsiString& s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  return i + 1 < s.size() && b(i) >= 0x81 && b(i) <= 0xFE && b(i + 1) >= 0x40 &&
         b(i + 1) <= 0xFE && b(i + 1) != 0x7F;
}

// Printable ASCII and double-byte characters go between quotes, and every other byte goes outside
// them as # and its decimal value. It's followed by CR and LF becomes 'It''s'#13#10, which
// ReadString joins back into one string.
AnsiString QuoteString(const AnsiString& s) {
  AnsiString out;
  bool quoted = false;
  // Writes a quote only when the state changes, so neighbouring characters share one pair of
  // quotes.
  auto open = [&](bool want) {
    if (want != quoted) {
      out += '\'';
      quoted = want;
    }
  };
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7F) {
      open(true);
      out += static_cast<char>(c);
      if (c == '\'') out += '\'';
    } else if (IsDoubleByte(s, i)) {
      open(true);
      out += s[i];
      // The second byte is taken together with the first. It may lie in the ASCII range from 0x40
      // up, and on its own it would be judged as a separate character.
      out += s[++i];
    } else {
      open(false);
      out += '#' + std::to_string(c);
    }
  }
  open(false);
  // An empty string still needs a token: an empty line in a string list is written as '' and so
  // keeps its place.
  if (out.empty()) out = "''";
  return out;
}

AnsiString FloatText(long double v) {
  char buf[64];
  // Takes the fewest digits from 15 up that read back to exactly the same value, so 2.5 stays 2.5
  // and only values that need more digits get them.
  for (int prec = 15; prec <= 21; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*Lg", prec, v);
    if (std::strtold(buf, nullptr) == v) break;
  }
  AnsiString s = buf;
  // Marks a whole number as a float, so 12 is written as 12.0.
  if (s.find_first_of(".eEn") == AnsiString::npos) s += ".0";
  return s;
}

AnsiString OrdText(const TTypeInfo& type, int64_t v) {
  switch (type.Kind) {
    case TTypeKind::tkEnumeration: {
      AnsiString name = GetEnumName(type, v);
      // A value without a name is written as its number, which ReadValue accepts for enumerations
      // from 0 to 255.
      return name.empty() ? std::to_string(v) : name;
    }
    case TTypeKind::tkSet: {
      AnsiString out = "[";
      // Bit i stands for the i-th name: with the names A, B and C the value 5 has bits 0 and 2 set
      // and gives [A, C]. The limit of 32 matches the one in ReadValue.
      for (size_t i = 0; i < type.Names.size() && i < 32; ++i)
        if (v & (int64_t(1) << i)) {
          if (out.size() > 1) out += ", ";
          out += type.Names[i];
        }
      return out + "]";
    }
    default: {
      AnsiString name;
      if (IntToIdent(type, static_cast<int32_t>(v), name)) return name;
      return std::to_string(v);
    }
  }
}

}  // namespace

// Turns a component tree into indented text, two blanks a level. The root is kept because it
// decides how references are spelled and is handed to GetChildren.
class TWriter {
public:
  explicit TWriter(const TComponent* root) : FRoot(root) {}

  void WriteObject(const TComponent* c, int level) {
    TComponent* mc = const_cast<TComponent*>(c);
    // Only this state flag changes on the const component, and it is taken back after the closing
    // end, so it marks the component during its own write and that of its children.
    mc->FComponentState.Include(csWriting);
    // Without a name only the class is written; ReadObject takes a head with no colon as a class
    // name.
    AnsiString head = c->Name().empty() ? c->ClassName() : c->Name() + ": " + c->ClassName();
    Line(level, "object " + head);
    WriteProperties(c, "", level + 1);
    c->GetChildren([&](TComponent* child) { WriteObject(child, level + 1); },
                   const_cast<TComponent*>(FRoot));
    Line(level, "end");
    mc->FComponentState.Exclude(csWriting);
  }

  AnsiString Text() const { return FOut; }

private:
  void Line(int level, const AnsiString& s) {
    FOut.append(static_cast<size_t>(level) * 2, ' ');
    FOut += s;
    FOut += '\n';
  }

  // The spelling that ResolveFixups can follow: a bare name for the root, for what it owns and for
  // a target without a named owner, else the owner's name, a dot and the name.
  AnsiString ReferenceName(const TComponent* ref) const {
    if (ref == FRoot || ref->Owner() == FRoot || !ref->Owner() || ref->Owner()->Name().empty())
      return ref->Name();
    return ref->Owner()->Name() + "." + ref->Name();
  }

  // Writes the published properties of a component, a collection item or a sub-object. The prefix
  // carries the path of sub-objects, so a Height inside Font comes out as Font.Height.
  void WriteProperties(const TObject* obj, const AnsiString& prefix, int level) {
    for (const TPropInfo* p : GetPropList(obj->ClassInfo())) {
      if (!p->Stored) continue;
      const TTypeInfo& type = *p->PropType;
      AnsiString name = prefix + p->Name;
      switch (type.Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet: {
          int64_t v = p->GetOrd(obj);
          // Left out on the assumption that a new object already has it: the declared default must
          // be the value the constructor sets. Zero floats and empty strings below are left out on
          // the same terms.
          if (p->Default && *p->Default == v) break;
          Line(level, name + " = " + OrdText(type, v));
          break;
        }
        case TTypeKind::tkFloat: {
          long double v = p->GetFloat(obj);
          if (v != 0) Line(level, name + " = " + FloatText(v));
          break;
        }
        case TTypeKind::tkString: {
          AnsiString v = p->GetStr(obj);
          if (v.empty()) break;
          if (p->Binary) WriteBinary(name, v, level);
          else Line(level, name + " = " + QuoteString(v));
          break;
        }
        case TTypeKind::tkClass: {
          TObject* v = p->GetObj(obj);
          if (!v) break;
          if (auto* ref = dynamic_cast<const TComponent*>(v)) {
            // A reference is written only if the reader could restore it: the property needs a
            // setter and the target a name.
            if (p->SetObj && !ref->Name().empty())
              Line(level, name + " = " + ReferenceName(ref));
          } else if (auto* coll = dynamic_cast<const TCollection*>(v)) {
            if (coll->Count() == 0) break;
            Line(level, name + " = <");
            for (int32_t i = 0; i < coll->Count(); ++i) {
              Line(level + 1, "item");
              WriteProperties(coll->Items(i), "", level + 2);
              Line(level + 1, i + 1 == coll->Count() ? "end>" : "end");
            }
          } else if (auto* list = dynamic_cast<const TStrings*>(v)) {
            if (list->Count() == 0) break;
            // Strings is no published property; ReadProperty knows this last part of the name and
            // reads the lines in parentheses.
            Line(level, name + ".Strings = (");
            for (int32_t i = 0; i < list->Count(); ++i)
              Line(level + 1, QuoteString(list->Strings(i)) + (i + 1 == list->Count() ? ")" : ""));
          } else {
            // Any other object is part of its holder, so its properties are written as dotted
            // names on the same level.
            WriteProperties(v, name + ".", level);
          }
          break;
        }
        case TTypeKind::tkMethod: {
          AnsiString v = p->GetMethodName(obj);
          if (!v.empty()) Line(level, name + " = " + v);
          break;
        }
      }
    }
  }

  // Writes 32 bytes a row as hexadecimal digits; 40 bytes give a row of 32 and one of 8. The
  // closing brace goes on the last row inside the loop, so bytes must not be empty, which
  // WriteProperties sees to.
  void WriteBinary(const AnsiString& name, const AnsiString& bytes, int level) {
    static const char hex[] = "0123456789ABCDEF";
    Line(level, name + " = {");
    for (size_t i = 0; i < bytes.size(); i += 32) {
      AnsiString row;
      for (size_t k = i; k < bytes.size() && k < i + 32; ++k) {
        unsigned char b = static_cast<unsigned char>(bytes[k]);
        row += hex[b >> 4];
        row += hex[b & 15];
      }
      if (i + 32 >= bytes.size()) row += "}";
      Line(level + 1, row);
    }
  }

  const TComponent* FRoot;
  AnsiString FOut;
};

AnsiString WriteComponentText(const TComponent* root) {
  TWriter writer(root);
  writer.WriteObject(root, 0);
  return writer.Text();
}

// =============================================================================================
// Reading

namespace {

// Char stands for any single character that starts none of the other tokens, such as = : [ ( < and
// their closing partners.
enum class TToken { End, Ident, Integer, Float, String, Binary, Char };

// Splits form text into tokens and holds one current token at a time; Next moves on and overwrites
// it. The text is held by reference, so it must outlive the parser.
class TParser {
public:
  explicit TParser(const AnsiString& text) : FText(text) { Next(); }

  TToken Token() const { return FToken; }
  const AnsiString& Value() const { return FValue; }  // identifier, number text or string
  char Symbol() const { return FSymbol; }
  int Line() const { return FTokenLine; }

  // Words such as object, item and end are plain identifiers to the parser; only the place where
  // the reader asks makes them keywords.
  bool IsIdent(const char* word) const {
    return FToken == TToken::Ident && SameText(FValue, word);
  }
  bool IsChar(char c) const { return FToken == TToken::Char && FSymbol == c; }

  [[noreturn]] void Error(const AnsiString& what) const {
    throw EParserError(what + " on line " + std::to_string(FTokenLine));
  }
  AnsiString ExpectIdent() {
    if (FToken != TToken::Ident) Error("Identifier expected");
    AnsiString v = FValue;
    Next();
    return v;
  }
  void ExpectChar(char c) {
    if (!IsChar(c)) Error(AnsiString("'") + c + "' expected");
    Next();
  }

  void Next() {
    SkipBlanks();
    // Taken after the blanks, so an error names the line on which the token starts, even when a
    // string or binary block runs over several lines.
    FTokenLine = FLine;
    FValue.clear();
    if (FPos >= FText.size()) {
      FToken = TToken::End;
      return;
    }
    char c = FText[FPos];
    if (IsIdentStart(c)) {
      // Dotted names (Font.Height, Form.Component) are one identifier.
      while (FPos < FText.size() && (IsIdentStart(FText[FPos]) || IsDigit(FText[FPos]) ||
                                     (FText[FPos] == '.' && FPos + 1 < FText.size() &&
                                      IsIdentStart(FText[FPos + 1]))))
        FValue += FText[FPos++];
      FToken = TToken::Ident;
    } else if (IsDigit(c) || ((c == '-' || c == '+') && FPos + 1 < FText.size() &&
                              IsDigit(FText[FPos + 1]))) {
      // A sign counts as part of a number only when a digit follows it at once; a lone minus
      // becomes a Char token, which SkipValue allows for.
      ReadNumber();
    } else if (c == '$') {
      ++FPos;
      while (FPos < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[FPos])))
        FValue += FText[FPos++];
      if (FValue.empty()) Error("Hexadecimal number expected");
      // Stored in decimal, so that ReadValue handles one form of integer: $FF becomes 255.
      FValue = std::to_string(std::strtoll(FValue.c_str(), nullptr, 16));
      FToken = TToken::Integer;
    } else if (c == '\'' || c == '#') {
      ReadString();
    } else if (c == '{') {
      ReadBinary();
    } else {
      FToken = TToken::Char;
      FSymbol = c;
      ++FPos;
    }
  }

private:
  static bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void SkipBlanks() {
    while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) <= ' ') {
      if (FText[FPos] == '\n') ++FLine;
      ++FPos;
    }
  }

  // Gives Float once a fraction or an exponent appears: 12 is an Integer, -1.5e-3 a Float. A dot
  // without a digit after it ends the number. The text stays unconverted, and ReadValue converts
  // it to the type of the property.
  void ReadNumber() {
    bool isFloat = false;
    if (FText[FPos] == '-' || FText[FPos] == '+') FValue += FText[FPos++];
    while (FPos < FText.size()) {
      char c = FText[FPos];
      if (IsDigit(c)) {
      } else if (c == '.' && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1])) {
        isFloat = true;
      } else if ((c == 'e' || c == 'E') && !FValue.empty()) {
        isFloat = true;
        FValue += c;
        ++FPos;
        if (FPos < FText.size() && (FText[FPos] == '-' || FText[FPos] == '+'))
          FValue += FText[FPos++];
        continue;
      } else {
        break;
      }
      FValue += c;
      ++FPos;
    }
    FToken = isFloat ? TToken::Float : TToken::Integer;
  }

  // { hex digits }, blanks and line breaks between them: the bytes of binary data.
  void ReadBinary() {
    ++FPos;
    FToken = TToken::Binary;
    // Holds the first digit of a pair, or -1 when none is waiting: 4A sets it to 4 and then gives
    // 4 * 16 + 10 = 74.
    int high = -1;
    for (;;) {
      if (FPos >= FText.size()) Error("Unterminated binary data");
      char c = FText[FPos++];
      if (c == '}') break;
      if (c == '\n') ++FLine;
      if (static_cast<unsigned char>(c) <= ' ') continue;
      int v = std::isxdigit(static_cast<unsigned char>(c))
                  ? (c <= '9' ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10))
                  : -1;
      if (v < 0) Error("Invalid binary data");
      if (high < 0) {
        high = v;
      } else {
        FValue += static_cast<char>(high * 16 + v);
        high = -1;
      }
    }
    // A digit left waiting means an odd number of digits, hence half a byte.
    if (high >= 0) Error("Invalid binary data");
  }

  // 'text', #nn and their concatenations, also across lines with +.
  void ReadString() {
    FToken = TToken::String;
    for (;;) {
      if (FPos < FText.size() && FText[FPos] == '\'') {
        ++FPos;
        for (;;) {
          if (FPos >= FText.size() || FText[FPos] == '\n') Error("Unterminated string");
          char c = FText[FPos++];
          if (c == '\'') {
            // Two quotes in a row inside the text stand for one quote; a single one ends this
            // piece.
            if (FPos < FText.size() && FText[FPos] == '\'') {
              FValue += '\'';
              ++FPos;
              continue;
            }
            break;
          }
          FValue += c;
        }
      } else if (FPos < FText.size() && FText[FPos] == '#') {
        ++FPos;
        AnsiString digits;
        while (FPos < FText.size() && IsDigit(FText[FPos])) digits += FText[FPos++];
        // At most seven digits keep the number within a long on every platform.
        if (digits.empty() || digits.size() > 7) Error("Invalid character code");
        long code = std::strtol(digits.c_str(), nullptr, 10);
        // Codes below 256 are single bytes, the way QuoteString writes them. Higher ones are
        // Unicode code points: #20013 is U+4E2D, in UTF-8 the bytes E4 B8 AD, which are then
        // converted to code page 936.
        if (code < 256) {
          FValue += static_cast<char>(code);
        } else {
          FValue += Utf8ToCp936(CodePointToUtf8(code));
        }
      } else {
        // A + joins the next piece of the same string, on this line or the next.
        size_t save = FPos;
        int saveLine = FLine;
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == '+') {
          ++FPos;
          SkipBlanks();
          if (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) continue;
        }
        // No further piece follows, so the blanks are given back with their line count; SkipBlanks
        // passes them again in Next and would otherwise count their line breaks twice.
        FPos = save;
        FLine = saveLine;
        return;
      }
    }
  }

  // Called only for codes of 256 and more, so there is no one-byte form here. The branches write
  // all bytes but the last, which has the same shape for each length.
  AnsiString CodePointToUtf8(long cp) {
    if (cp > 0x10FFFF) Error("Invalid character code");
    AnsiString s;
    if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
  }

  const AnsiString& FText;
  size_t FPos = 0;
  int FLine = 1;
  int FTokenLine = 1;
  TToken FToken = TToken::End;
  AnsiString FValue;
  char FSymbol = 0;
};

}  // namespace

// Builds a component tree from form text by recursive descent. It keeps a list of the components
// read and a list of open references, since both the finishing steps and the clean-up after a
// failure need them.
class TReader {
public:
  explicit TReader(const AnsiString& text) : FParser(text) {}

  // With an instance the text is read into it; without one the top object is created from its
  // class name and given to owner. The order is fixed: all objects first, then the references,
  // then Loaded, so a Loaded may rely on references being set.
  TComponent* ReadRoot(TComponent* instance, TComponent* owner) {
    TComponent* root = nullptr;
    try {
      root = ReadObject(instance, owner, nullptr, true);
      if (FParser.Token() != TToken::End) FParser.Error("End of form expected");
      ResolveFixups();
      // Runs in reading order, so a container is called before the objects nested in it.
      for (TComponent* c : FRead) c->Loaded();
      return root;
    } catch (...) {
      // A failure inside the top object has freed what it made already. One after its end (text
      // after it, a reference that names nothing, a Loaded that raises) frees here what this
      // read made: the top object with all it owns when it was made here, else the components
      // made inside the given instance, newest first.
      if (root && !instance) {
        // Deleting the top object frees everything it owns, so the pointers in FRead are dropped
        // and the loop below does not touch them.
        delete root;
        FRead.clear();
      } else if (root) {
        // The first entry is the caller's instance, which is kept; only what this read added after
        // it is deleted.
        while (FRead.size() > 1) {
          delete FRead.back();
          FRead.pop_back();
        }
      }
      // What is left of a failed read is no longer being read.
      for (TComponent* c : FRead) {
        c->FComponentState.Exclude(csReading);
        c->FComponentState.Exclude(csLoading);
      }
      throw;
    }
  }

private:
  // A reference waiting for its target. The path is kept only so that a failure can name the
  // property as the text spells it.
  struct TFixup {
    TComponent* Component;  // the component whose property it is
    TObject* Instance;      // the object the property belongs to (the component or a sub-object)
    const TPropInfo* Prop;
    AnsiString Path;        // the property as the form names it
    AnsiString Reference;
  };

  // Reads one object from its head to its end: first the properties, then the nested objects.
  // Nested ones are always created, with the root as owner and this component as parent.
  TComponent* ReadObject(TComponent* instance, TComponent* owner, TComponent* parent,
                         bool isRoot) {
    if (!FParser.IsIdent("object")) FParser.Error("'object' expected");
    FParser.Next();
    AnsiString name = FParser.ExpectIdent();
    AnsiString className;
    if (FParser.IsChar(':')) {
      FParser.Next();
      className = FParser.ExpectIdent();
    } else {
      className = name;
      name.clear();
    }

    TComponent* c = instance;
    bool created = false;
    if (c) {
      // The text may name the instance's own class or any ancestor, so the whole chain of parent
      // classes is tried.
      bool fits = false;
      for (const TClassInfo* k = c->ClassInfo(); k && !fits; k = k->Parent)
        fits = SameText(k->ClassName, className);
      if (!fits)
        throw EReadError("Error reading " + name + ": " + c->ClassName() + " is not a " +
                         className);
    } else {
      const TClassInfo& info = FindClass(className);
      // A class can be registered without a way to create it; for the reader that is the same as
      // an unknown class.
      if (!info.Create) throw EClassNotFound("Class " + className + " not found");
      c = info.Create(owner);
      created = true;
    }
    // Set before the body is read, because nested objects are created with FRoot as owner and
    // event handlers are looked up in its class.
    if (isRoot) FRoot = c;

    // The place c will take in FRead; after a failure all entries behind it are objects nested in
    // c.
    size_t first = FRead.size();
    try {
      c->FComponentState.Include(csReading);
      c->FComponentState.Include(csLoading);
      FRead.push_back(c);
      if (parent) c->SetParentComponent(parent);
      // The component already has its owner here, so this checks the name for duplicates and fills
      // the owner's field of that name.
      if (!name.empty()) c->SetName(name);
      while (FParser.Token() != TToken::End && !FParser.IsIdent("object") &&
             !FParser.IsIdent("end"))
        ReadProperty(c);
      while (FParser.IsIdent("object")) ReadObject(nullptr, FRoot, c, false);
      if (!FParser.IsIdent("end")) FParser.Error("'end' expected");
      FParser.Next();
      c->FComponentState.Exclude(csReading);
    } catch (...) {
      // Only a component made by this call is freed; a given instance stays with the caller. Each
      // outer level does the same for its own object as the error passes through.
      if (created) {
        // Everything read after it lies inside it: free that first, newest first.
        while (FRead.size() > first + 1) {
          delete FRead.back();
          FRead.pop_back();
        }
        FRead.pop_back();
        // Drops references recorded for the components just removed, so the list holds no pointers
        // to deleted objects.
        FFixups.erase(std::remove_if(FFixups.begin(), FFixups.end(),
                                     [&](const TFixup& f) {
                                       return std::find(FRead.begin(), FRead.end(),
                                                        f.Component) == FRead.end();
                                     }),
                      FFixups.end());
        delete c;
      }
      throw;
    }
    return c;
  }

  [[noreturn]] void PropertyError(const TComponent* c, const AnsiString& path,
                                  const AnsiString& what) {
    throw EReadError("Error reading " + c->Name() + "." + path + ": " + what);
  }

  // Skips a value of any kind (a non-visual component's designer position).
  void SkipValue() {
    if (FParser.IsChar('-')) FParser.Next();
    FParser.Next();
  }

  // ( 'line' 'line' ... ): the lines of a string list.
  void ReadStrings(TComponent* c, TStrings* list, const AnsiString& path) {
    if (!FParser.IsChar('(')) PropertyError(c, path, "Invalid property value");
    FParser.Next();
    // The lines in the text replace those the list already had, such as lines set by a
    // constructor.
    list->Clear();
    while (!FParser.IsChar(')')) {
      if (FParser.Token() != TToken::String) PropertyError(c, path, "Invalid property value");
      list->Add(FParser.Value());
      FParser.Next();
    }
    FParser.Next();
  }

  // < item Prop = value ... end ... >: the items of a collection, replacing those it had.
  void ReadCollection(TComponent* c, TCollection* coll, const AnsiString& path) {
    FParser.Next();  // <
    coll->Clear();
    while (!FParser.IsChar('>')) {
      if (!FParser.IsIdent("item")) PropertyError(c, path, "Invalid property value");
      FParser.Next();
      TCollectionItem* item = coll->Add();
      while (!FParser.IsIdent("end")) {
        // Without this test, text that breaks off inside an item would be reported as a missing
        // identifier and not as a missing end.
        if (FParser.Token() == TToken::End) FParser.Error("'end' expected");
        // The path is used for error messages only; the properties are looked up in the item
        // itself.
        ReadProperty(c, item, path + ".");
      }
      FParser.Next();
    }
    FParser.Next();
  }

  void ReadProperty(TComponent* c) { ReadProperty(c, c, ""); }

  // A property line of base (the component itself or an item of one of its collections).
  void ReadProperty(TComponent* c, TObject* base, const AnsiString& prefix) {
    AnsiString name = FParser.ExpectIdent();
    AnsiString path = prefix + name;
    FParser.ExpectChar('=');
    // A non-visual component's designer position is no property of the component.
    if (base == c && !c->HasParent() && (SameText(name, "Left") || SameText(name, "Top")) &&
        !GetPropInfo(c->ClassInfo(), name)) {
      SkipValue();
      return;
    }
    // Walk the sub-objects of a dotted name.
    TObject* obj = base;
    const TPropInfo* prop = nullptr;
    size_t start = 0;
    // For Font.Height the first round fetches the object behind Font, and the second finds Height
    // in that object and leaves the loop with prop set. Every part but the last must be an object
    // that exists.
    for (;;) {
      size_t dot = name.find('.', start);
      AnsiString part = name.substr(start, dot == AnsiString::npos ? AnsiString::npos : dot - start);
      if (auto* list = dynamic_cast<TStrings*>(obj);
          list && dot == AnsiString::npos && SameText(part, "Strings")) {
        ReadStrings(c, list, path);
        return;
      }
      prop = GetPropInfo(obj->ClassInfo(), part);
      if (!prop) PropertyError(c, path, "Property " + path + " does not exist");
      if (dot == AnsiString::npos) break;
      TObject* sub = prop->PropType->Kind == TTypeKind::tkClass ? prop->GetObj(obj) : nullptr;
      if (!sub) PropertyError(c, path, "Property " + path + " does not exist");
      obj = sub;
      start = dot + 1;
    }
    if (prop->PropType->Kind == TTypeKind::tkClass && FParser.IsChar('<')) {
      auto* coll = dynamic_cast<TCollection*>(prop->GetObj(obj));
      if (!coll) PropertyError(c, path, "Invalid property value");
      ReadCollection(c, coll, path);
      return;
    }
    ReadValue(c, obj, prop, path);
  }

  void ReadValue(TComponent* c, TObject* obj, const TPropInfo* prop, const AnsiString& path) {
    const TTypeInfo& type = *prop->PropType;
    auto invalid = [&]() { PropertyError(c, path, "Invalid property value"); };
    TToken t = FParser.Token();
    // Copied because the calls to Next below overwrite the parser's value before it is used.
    AnsiString v = FParser.Value();
    switch (type.Kind) {
      case TTypeKind::tkInteger: {
        int32_t n = 0;
        if (t == TToken::Integer) {
          long long x = std::strtoll(v.c_str(), nullptr, 10);
          // The parser allows any number of digits. strtoll stops at its own limits for a longer
          // number, so that too falls outside the 32-bit range and is refused.
          if (x < INT32_MIN || x > INT32_MAX) invalid();
          n = static_cast<int32_t>(x);
        } else if (!(t == TToken::Ident && IdentToInt(type, v, n))) {
          invalid();
        }
        FParser.Next();
        prop->SetOrd(obj, n);
        break;
      }
      case TTypeKind::tkEnumeration: {
        // Stays at -1 for a token of the wrong kind, so the range test below refuses that as well.
        int64_t n = -1;
        if (t == TToken::Ident) n = GetEnumValue(type, v);
        else if (t == TToken::Integer) n = std::strtoll(v.c_str(), nullptr, 10);
        if (n < 0 || n > 255) invalid();
        FParser.Next();
        prop->SetOrd(obj, n);
        break;
      }
      case TTypeKind::tkSet: {
        if (!FParser.IsChar('[')) invalid();
        FParser.Next();
        // Each name sets the bit of its value: with A as 0 and C as 2, [A, C] gives 1 + 4 = 5. An
        // empty pair of brackets clears the set.
        int64_t bits = 0;
        while (!FParser.IsChar(']')) {
          if (FParser.Token() != TToken::Ident) invalid();
          int64_t n = GetEnumValue(type, FParser.Value());
          if (n < 0 || n >= 32) invalid();
          bits |= int64_t(1) << n;
          FParser.Next();
          if (FParser.IsChar(',')) FParser.Next();
          else if (!FParser.IsChar(']')) invalid();
        }
        FParser.Next();
        prop->SetOrd(obj, bits);
        break;
      }
      case TTypeKind::tkFloat: {
        // A whole number is accepted too, so a float property may be given as 12.
        if (t != TToken::Integer && t != TToken::Float) invalid();
        FParser.Next();
        prop->SetFloat(obj, std::strtold(v.c_str(), nullptr));
        break;
      }
      case TTypeKind::tkString: {
        // A block in braces fits only a property marked as binary, while a quoted string fits any
        // string property.
        if (t != TToken::String && !(t == TToken::Binary && prop->Binary)) invalid();
        FParser.Next();
        prop->SetStr(obj, v);
        break;
      }
      case TTypeKind::tkClass: {
        if (t != TToken::Ident || !prop->SetObj) invalid();
        FParser.Next();
        // The word nil clears the reference at once; any other name waits, since its component may
        // not have been read yet.
        if (SameText(v, "nil")) prop->SetObj(obj, nullptr);
        else FFixups.push_back({c, obj, prop, path, v});
        break;
      }
      case TTypeKind::tkMethod: {
        if (t != TToken::Ident) invalid();
        // Handlers are methods of the root, whichever component raises the event, so the name is
        // looked up in the root's class and bound to the root object.
        const TMethodInfo* m = FRoot->ClassInfo()->FindMethod(v);
        if (!m || !prop->SetMethod(obj, m->Bind(FRoot), m->Name)) invalid();
        FParser.Next();
        break;
      }
    }
  }

  // References are set once the whole form is read, so they may name components further down.
  void ResolveFixups() {
    for (const TFixup& f : FFixups) {
      TComponent* target = nullptr;
      size_t dot = f.Reference.find('.');
      if (dot == AnsiString::npos) {
        // A bare name means the root itself or a component it owns, compared without regard to
        // case.
        target = SameText(f.Reference, FRoot->Name()) ? FRoot : FRoot->FindComponent(f.Reference);
      } else {
        AnsiString rootName = f.Reference.substr(0, dot);
        // The part before the dot may be this root or another one found through the registered
        // lookup. With no lookup registered the target stays null and the property is reported as
        // invalid.
        TComponent* other = SameText(rootName, FRoot->Name()) ? FRoot
                            : GlobalLookup()                 ? GlobalLookup()(rootName)
                                                             : nullptr;
        if (other) target = other->FindComponent(f.Reference.substr(dot + 1));
      }
      if (!target) PropertyError(f.Component, f.Path, "Invalid property value");
      f.Prop->SetObj(f.Instance, target);
    }
  }

  TParser FParser;
  TComponent* FRoot = nullptr;
  std::vector<TComponent*> FRead;  // in the order read
  std::vector<TFixup> FFixups;
};

TComponent* ReadComponentText(const AnsiString& text, TComponent* instance, TComponent* owner) {
  TReader reader(text);
  return reader.ReadRoot(instance, owner);
}

void SaveComponentFile(const AnsiString& fileName, const TComponent* root) {
  // Binary mode keeps line ends as the writer made them on every platform.
  std::ofstream out(fileName, std::ios::binary);
  out << Cp936ToUtf8(WriteComponentText(root));
  // A failed open leaves the stream in an error state, so this one test covers both the opening
  // and the writing.
  if (!out) throw EFilerError("Cannot create file \"" + fileName + "\"");
}

TComponent* LoadComponentFile(const AnsiString& fileName, TComponent* instance,
                              TComponent* owner) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EFilerError("Cannot open file \"" + fileName + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  // The converted text is a temporary that lives until ReadComponentText returns, and the parser
  // refers to it for just that long.
  return ReadComponentText(Utf8ToCp936(text.str()), instance, owner);
}
