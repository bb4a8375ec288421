/*
 * Answers run-time questions about types and classes: enumeration names, identifier maps, and a
 * class's fields, methods and properties. Class look-ups start at the given class and follow
 * Parent until null, so a descendant's entry hides an ancestor's of the same name. Names match
 * without regard to case, and the pointers returned point into the class tables themselves, which
 * must therefore stay in place.
 */
#include "platform/classes/TypInfo.h"

#include <strings.h>

const TTypeInfo TypeInfoInteger{TTypeKind::tkInteger, "Integer", {}, {}};
// The order of the names gives the ordinals: False is 0 and True is 1.
const TTypeInfo TypeInfoBoolean{TTypeKind::tkEnumeration, "Boolean", {"False", "True"}, {}};
const TTypeInfo TypeInfoFloat{TTypeKind::tkFloat, "Extended", {}, {}};
const TTypeInfo TypeInfoString{TTypeKind::tkString, "String", {}, {}};
const TTypeInfo TypeInfoClass{TTypeKind::tkClass, "TObject", {}, {}};
const TTypeInfo TypeInfoMethod{TTypeKind::tkMethod, "TMethod", {}, {}};

static bool SameText(const AnsiString& a, const char* b) {
  return strcasecmp(a.c_str(), b) == 0;
}

AnsiString GetEnumName(const TTypeInfo& type, int64_t value) {
  // The range check comes before the cast, since a negative value would turn into a huge index;
  // for Boolean, 2 gives an empty string.
  if (value < 0 || value >= static_cast<int64_t>(type.Names.size())) return AnsiString();
  return type.Names[static_cast<size_t>(value)];
}

int64_t GetEnumValue(const TTypeInfo& type, const AnsiString& name) {
  for (size_t i = 0; i < type.Names.size(); ++i)
    if (SameText(name, type.Names[i])) return static_cast<int64_t>(i);
  return -1;
}

bool IdentToInt(const TTypeInfo& type, const AnsiString& name, int32_t& value) {
  for (const TIdentMapEntry& e : type.Idents)
    if (SameText(name, e.Name)) {
      value = e.Value;
      return true;
    }
  // value is left untouched when no identifier matches.
  return false;
}

bool IntToIdent(const TTypeInfo& type, int32_t value, AnsiString& name) {
  // If several identifiers share a value, the first in the table is the one given back.
  for (const TIdentMapEntry& e : type.Idents)
    if (e.Value == value) {
      name = e.Name;
      return true;
    }
  return false;
}

bool TClassInfo::InheritsFrom(const TClassInfo* ancestor) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    if (c == ancestor) return true;
  return false;
}

const TFieldInfo* TClassInfo::FindField(const AnsiString& name) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    for (const TFieldInfo& f : c->Fields)
      if (SameText(name, f.Name.c_str())) return &f;
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(const AnsiString& name) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    for (const TMethodInfo& m : c->Methods)
      if (SameText(name, m.Name.c_str())) return &m;
  return nullptr;
}

std::vector<const TPropInfo*> GetPropList(const TClassInfo* info) {
  std::vector<const TClassInfo*> chain;
  for (const TClassInfo* c = info; c; c = c->Parent) chain.push_back(c);
  std::vector<const TPropInfo*> list;
  // Walks the chain from the root class down, so ancestors' properties come first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const TPropInfo& p : (*it)->Props) {
      bool replaced = false;
      for (const TPropInfo*& q : list)
        if (SameText(q->Name, p.Name.c_str())) {
          // A redeclared property takes over its ancestor's slot: ancestor A, B and descendant B,
          // C give A, descendant's B, C.
          q = &p;
          replaced = true;
          break;
        }
      if (!replaced) list.push_back(&p);
    }
  }
  return list;
}

const TPropInfo* GetPropInfo(const TClassInfo* info, const AnsiString& name) {
  for (const TClassInfo* c = info; c; c = c->Parent)
    for (const TPropInfo& p : c->Props)
      if (SameText(name, p.Name.c_str())) return &p;
  return nullptr;
}

const TClassInfo& TObject::StaticClassInfo() {
  // Built on the first call; the null parent ends every walk up the chain.
  static const TClassInfo info = TClassBuilder<TObject>("TObject", nullptr);
  return info;
}

AnsiString TObject::ClassName() const { return ClassInfo()->ClassName; }

bool TObject::InheritsFrom(const TClassInfo& ancestor) const {
  return ClassInfo()->InheritsFrom(&ancestor);
}
