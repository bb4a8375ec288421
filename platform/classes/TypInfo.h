// TypInfo: run-time class and property information, the part of the original platform's system
// and TypInfo units that the stored forms and the published properties stand on.
// (The object model, platform/classes: standard C++ and the run-time library only.)
//
// Offers: TObject (ClassName, ClassInfo, InheritsFrom); TTypeInfo for the property types
// (Integer with optional identifiers such as colour names, enumerations and Boolean, sets,
// floating point, strings, object references, events); TPropInfo, one published property with
// its type, its stored default and its read and write operations; TClassInfo, a class's name,
// ancestor, published properties in declaration order, published fields (components a stored form
// fills in by name), published methods (event handlers a stored form binds by name) and its
// virtual constructor; TClassBuilder to declare all of that once per class; TEvent, an event
// property's value; GetPropList, GetPropInfo, the enumeration name look-ups.
// Leaves out: interfaces, variants, arrays, records, Int64 and wide-string properties, and the
// binary layout of the original tables.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/rtl/SysUtils.h"

class TObject;
class TPersistent;
class TComponent;
struct TClassInfo;

// ---------------------------------------------------------------------------------------------
// Property types.

enum class TTypeKind : uint8_t {
  tkInteger,      // 32-bit signed; may carry identifiers (clWhite, crDefault)
  tkEnumeration,  // an enumeration and Boolean: one identifier per value, counted from 0
  tkSet,          // a set of a small enumeration, as a bit mask
  tkFloat,        // floating point (Extended)
  tkString,       // a byte string (code page 936)
  tkClass,        // a component reference or an owned sub-object (a TPersistent)
  tkMethod,       // an event, bound to a published method of the root of a stored form
};

struct TIdentMapEntry {
  int32_t Value;
  const char* Name;
};

struct TTypeInfo {
  TTypeKind Kind;
  const char* Name;
  // tkEnumeration: the identifiers in value order. tkSet: those of the element type.
  std::vector<const char*> Names;
  // tkInteger: identifiers that stand for some values (written instead of the number).
  std::vector<TIdentMapEntry> Idents;
};

extern const TTypeInfo TypeInfoInteger;
extern const TTypeInfo TypeInfoBoolean;
extern const TTypeInfo TypeInfoFloat;
extern const TTypeInfo TypeInfoString;
extern const TTypeInfo TypeInfoClass;
extern const TTypeInfo TypeInfoMethod;

// The identifier of an enumeration value; empty outside the enumeration.
AnsiString GetEnumName(const TTypeInfo& type, int64_t value);
// The value of an identifier (case-insensitive, as the original); -1 when it names none.
int64_t GetEnumValue(const TTypeInfo& type, const AnsiString& name);
bool IdentToInt(const TTypeInfo& type, const AnsiString& name, int32_t& value);
bool IntToIdent(const TTypeInfo& type, int32_t value, AnsiString& name);

// ---------------------------------------------------------------------------------------------
// A set of a small enumeration (at most 32 members), stored as its bit mask; a published set
// property has the TTypeInfo of kind tkSet that names the members.
template <class E>
class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> members) {
    for (E e : members) FBits |= Bit(e);
  }
  constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
  constexpr TSet& Include(E e) {
    FBits |= Bit(e);
    return *this;
  }
  constexpr TSet& Exclude(E e) {
    FBits &= ~Bit(e);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint32_t ToInt() const { return FBits; }
  static constexpr TSet FromInt(uint32_t bits) {
    TSet s;
    s.FBits = bits;
    return s;
  }
  constexpr bool operator==(const TSet&) const = default;

private:
  static constexpr uint32_t Bit(E e) { return uint32_t(1) << static_cast<unsigned>(e); }
  uint32_t FBits = 0;
};

// ---------------------------------------------------------------------------------------------
// An event property's value: the handler and, when a stored form bound it, the name of the root's
// published method it calls (the name is what a stored form holds). Assigning a plain function
// from code leaves the name empty, and such a handler is not written into a stored form.
template <class... Args>
class TEvent {
public:
  using Handler = std::function<void(Args...)>;
  TEvent() = default;
  TEvent(Handler h) : FHandler(std::move(h)) {}  // NOLINT: assigned like a method pointer
  TEvent& operator=(Handler h) {
    FHandler = std::move(h);
    FMethodName.clear();
    return *this;
  }
  void Bind(Handler h, AnsiString methodName) {
    FHandler = std::move(h);
    FMethodName = std::move(methodName);
  }
  explicit operator bool() const { return static_cast<bool>(FHandler); }
  void operator()(Args... args) const {
    if (FHandler) FHandler(args...);
  }
  const AnsiString& MethodName() const { return FMethodName; }

private:
  Handler FHandler;
  AnsiString FMethodName;
};

// ---------------------------------------------------------------------------------------------
// One published property. Only the operations of its kind are set.

struct TPropInfo {
  AnsiString Name;
  const TTypeInfo* PropType = nullptr;
  // Ordinal kinds: the stored default; a value equal to it is left out of a stored form. Without
  // one (nodefault) the value is always written. Strings: empty is the default; floats: 0.
  std::optional<int64_t> Default;
  bool Stored = true;  // false: never written (Name, which the object header carries)
  bool Binary = false;  // a string of bytes, written as { hex digits }

  std::function<int64_t(const TObject*)> GetOrd;
  std::function<void(TObject*, int64_t)> SetOrd;
  std::function<long double(const TObject*)> GetFloat;
  std::function<void(TObject*, long double)> SetFloat;
  std::function<AnsiString(const TObject*)> GetStr;
  std::function<void(TObject*, const AnsiString&)> SetStr;
  // tkClass: a component reference when the value is a TComponent (SetObj given), else an owned
  // sub-object whose own properties are stored as Prop.SubProp.
  std::function<TObject*(const TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  // tkMethod: the bound method's name, and the binding of a handler made by a TMethodInfo.
  std::function<AnsiString(const TObject*)> GetMethodName;
  std::function<bool(TObject*, const std::any&, const AnsiString&)> SetMethod;
};

// A published field: a component of a stored form that its owner keeps a pointer to.
struct TFieldInfo {
  AnsiString Name;
  // Stores the component (or null) into the owner's field; false when its class does not fit.
  std::function<bool(TObject* owner, TComponent* value)> Set;
};

// A published method: an event handler that a stored form binds by name.
struct TMethodInfo {
  AnsiString Name;
  // The handler bound to an instance, as a std::function of the method's own signature.
  std::function<std::any(TObject* instance)> Bind;
};

struct TClassInfo {
  AnsiString ClassName;
  const TClassInfo* Parent = nullptr;
  std::vector<TPropInfo> Props;  // this class's own, in declaration order
  std::vector<TFieldInfo> Fields;
  std::vector<TMethodInfo> Methods;
  // The virtual constructor of a component class (null for abstract ones and non-components).
  std::function<TComponent*(TComponent* owner)> Create;

  bool InheritsFrom(const TClassInfo* ancestor) const;
  const TFieldInfo* FindField(const AnsiString& name) const;    // this class and its ancestors
  const TMethodInfo* FindMethod(const AnsiString& name) const;  // this class and its ancestors
};

// All published properties of a class: the ancestors' first, each in declaration order; a
// property that a descendant declares again keeps the ancestor's place with the descendant's
// declaration.
std::vector<const TPropInfo*> GetPropList(const TClassInfo* info);
// The property of that name (case-insensitive); null when there is none.
const TPropInfo* GetPropInfo(const TClassInfo* info, const AnsiString& name);

// ---------------------------------------------------------------------------------------------
// The root of every class with run-time class information.

class TObject {
public:
  virtual ~TObject() = default;
  static const TClassInfo& StaticClassInfo();
  virtual const TClassInfo* ClassInfo() const { return &StaticClassInfo(); }
  AnsiString ClassName() const;
  bool InheritsFrom(const TClassInfo& ancestor) const;
};

// Put in the public part of every class that declares published properties, fields or methods;
// StaticClassInfo() is then defined with a TClassBuilder.
#define DECLARE_CLASS_INFO                                        \
 public:                                                          \
  static const TClassInfo& StaticClassInfo();                     \
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

// ---------------------------------------------------------------------------------------------
// Declares a class's published part once, in order:
//
//   const TClassInfo& TFoo::StaticClassInfo() {
//     static const TClassInfo info = TClassBuilder<TFoo>("TFoo", &TBar::StaticClassInfo())
//         .Property("Count", &TFoo::Count, &TFoo::SetCount, 100)
//         .Property("Kind", &TFoo::Kind, &TFoo::SetKind, TypeInfoKind, kNone)
//         .Event("OnChange", &TFoo::OnChange)
//         .Constructor();
//     return info;
//   }
//
// A read operation is a const member function or a data member; a write operation a member
// function taking the value or a data member. The kind follows the value type: bool is Boolean,
// integers are Integer, floating types Float, AnsiString String, enumerations need their
// TTypeInfo, pointers to TObject descendants are references or sub-objects.

constexpr std::nullopt_t NoDefault = std::nullopt;

template <class T>
class TClassBuilder {
public:
  TClassBuilder(const char* className, const TClassInfo* parent) {
    FInfo.ClassName = className;
    FInfo.Parent = parent;
  }

  // A property of a kind given by its value type (Boolean, Integer, Float, String, class).
  template <class G, class S>
  TClassBuilder& Property(const char* name, G get, S set, std::optional<int64_t> def = NoDefault) {
    using V = std::decay_t<std::invoke_result_t<G, const T*>>;
    return Add(name, get, set, DefaultType<V>(), def);
  }
  // A property with an explicit type (enumerations, sets, integers with identifiers).
  template <class G, class S>
  TClassBuilder& Property(const char* name, G get, S set, const TTypeInfo& type,
                          std::optional<int64_t> def = NoDefault) {
    return Add(name, get, set, type, def);
  }
  // A property published straight from a field (read and write are the field).
  template <class C, class V>
  TClassBuilder& Field(const char* name, V C::*field, std::optional<int64_t> def = NoDefault) {
    return Add(name, field, field, DefaultType<V>(), def);
  }
  // Marks the property declared last as never written (the original's "stored False").
  TClassBuilder& NotStored() {
    FInfo.Props.back().Stored = false;
    return *this;
  }
  // Marks the string property declared last as binary data.
  TClassBuilder& BinaryData() {
    FInfo.Props.back().Binary = true;
    return *this;
  }

  // An event property held in a TEvent data member.
  template <class C, class... Args>
  TClassBuilder& Event(const char* name, TEvent<Args...> C::*field) {
    TPropInfo p;
    p.Name = name;
    p.PropType = &TypeInfoMethod;
    p.GetMethodName = [field](const TObject* o) {
      return (static_cast<const T*>(o)->*field).MethodName();
    };
    p.SetMethod = [field](TObject* o, const std::any& handler, const AnsiString& methodName) {
      using H = typename TEvent<Args...>::Handler;
      const H* h = std::any_cast<H>(&handler);
      if (!h) return false;  // the method has another signature
      (static_cast<T*>(o)->*field).Bind(*h, methodName);
      return true;
    };
    FInfo.Props.push_back(std::move(p));
    return *this;
  }

  // A published field: the owner's pointer to the component of that name.
  template <class C, class V>
  TClassBuilder& ComponentField(const char* name, V* C::*field) {
    FInfo.Fields.push_back({name, [field](TObject* owner, TComponent* value) {
                              V* v = value ? dynamic_cast<V*>(value) : nullptr;
                              if (value && !v) return false;
                              static_cast<T*>(owner)->*field = v;
                              return true;
                            }});
    return *this;
  }

  // A published method that stored forms bind to events by its name.
  template <class C, class... Args>
  TClassBuilder& Method(const char* name, void (C::*method)(Args...)) {
    FInfo.Methods.push_back({name, [method](TObject* instance) -> std::any {
                               T* self = static_cast<T*>(instance);
                               return std::function<void(Args...)>(
                                   [self, method](Args... args) { (self->*method)(args...); });
                             }});
    return *this;
  }

  // The virtual constructor: T(owner). Only for component classes that stored forms create.
  TClassBuilder& Constructor() {
    FInfo.Create = [](TComponent* owner) -> TComponent* { return new T(owner); };
    return *this;
  }

  operator TClassInfo() { return std::move(FInfo); }  // NOLINT: ends the declaration

private:
  template <class V>
  static const TTypeInfo& DefaultType() {
    if constexpr (std::is_same_v<V, bool>) return TypeInfoBoolean;
    else if constexpr (std::is_same_v<V, AnsiString>) return TypeInfoString;
    else if constexpr (std::is_floating_point_v<V>) return TypeInfoFloat;
    else if constexpr (std::is_integral_v<V>) return TypeInfoInteger;
    else if constexpr (std::is_pointer_v<V>) return TypeInfoClass;
    else static_assert(std::is_pointer_v<V>, "this value type needs its TTypeInfo");
  }

  template <class G>
  static auto Read(G get, const TObject* o) {
    return std::invoke(get, static_cast<const T*>(o));
  }
  template <class S, class V>
  static void Write(S set, TObject* o, V&& v) {
    if constexpr (std::is_member_object_pointer_v<S>) {
      static_cast<T*>(o)->*set = std::forward<V>(v);
    } else {
      std::invoke(set, static_cast<T*>(o), std::forward<V>(v));
    }
  }

  template <class G, class S>
  TClassBuilder& Add(const char* name, G get, S set, const TTypeInfo& type,
                     std::optional<int64_t> def) {
    using V = std::decay_t<std::invoke_result_t<G, const T*>>;
    TPropInfo p;
    p.Name = name;
    p.PropType = &type;
    p.Default = def;
    if constexpr (std::is_same_v<V, AnsiString>) {
      p.GetStr = [get](const TObject* o) { return AnsiString(Read(get, o)); };
      p.SetStr = [set](TObject* o, const AnsiString& v) { Write(set, o, v); };
    } else if constexpr (std::is_floating_point_v<V>) {
      p.GetFloat = [get](const TObject* o) { return static_cast<long double>(Read(get, o)); };
      p.SetFloat = [set](TObject* o, long double v) { Write(set, o, static_cast<V>(v)); };
    } else if constexpr (std::is_pointer_v<V>) {
      using C = std::remove_pointer_t<V>;
      p.GetObj = [get](const TObject* o) -> TObject* { return Read(get, o); };
      if constexpr (!std::is_same_v<S, std::nullptr_t>) {
        p.SetObj = [set](TObject* o, TObject* v) {
          Write(set, o, v ? dynamic_cast<C*>(v) : static_cast<C*>(nullptr));
        };
      }
    } else if constexpr (requires { V::FromInt(0u); }) {
      p.GetOrd = [get](const TObject* o) { return static_cast<int64_t>(Read(get, o).ToInt()); };
      p.SetOrd = [set](TObject* o, int64_t v) {
        Write(set, o, V::FromInt(static_cast<uint32_t>(v)));
      };
    } else {
      // Ordinal: Boolean, integers and enumerations.
      p.GetOrd = [get](const TObject* o) { return static_cast<int64_t>(Read(get, o)); };
      p.SetOrd = [set](TObject* o, int64_t v) { Write(set, o, static_cast<V>(v)); };
    }
    FInfo.Props.push_back(std::move(p));
    return *this;
  }

  TClassInfo FInfo;
};
