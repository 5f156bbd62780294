#pragma once
// Objects: instances of classes built at run time. A class has a name, at most one parent, data members
// (each answers the message NAME to read and _NAME to assign) and methods. A message no class in the chain
// defines goes to the nearest class's unknown-message handler, else raises "No exported method" (1004) or,
// for an assignment, "No exported variable" (1005).
//
// Keep classes alive while objects of them exist (they are normally static), and complete a hierarchy
// before making objects of it.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/rt/names.h"
#include "platform/rt/value.h"

namespace kx::rt {

using Method = std::function<Value(Value& self, Args args)>;
using UnknownMessage = std::function<Value(Value& self, std::string_view message, Args args)>;

class Class {
  public:
    explicit Class(std::string name, const Class* parent = nullptr);
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const std::string& name() const { return name_; }
    const Class* parent() const { return parent_; }
    // Adds a data member and returns its slot number in objects of this class (as the hierarchy stands).
    std::size_t addData(std::string_view name, Value initial = {});
    void addMethod(std::string_view name, Method method);
    void setUnknownMessage(UnknownMessage handler) { unknown_ = std::move(handler); }
    std::size_t dataCount() const { return firstSlot() + initials_.size(); }
    bool inheritsFrom(std::string_view className) const;

    // A new object with every data member at its initial value.
    Value instantiate() const;
    Value send(Value& self, std::string_view message, Args args) const;

  private:
    struct Entry {
        enum class Kind { Read, Assign, Call } kind;
        const Class* owner;
        std::size_t index = 0;
        Method method;
    };
    const Entry* find(std::string_view message) const;
    const UnknownMessage* unknownHandler() const;
    std::size_t firstSlot() const;

    std::string name_;
    const Class* parent_;
    std::vector<Value> initials_;
    NameMap<Entry> messages_;
    UnknownMessage unknown_;
};

class Object : public detail::Counted {
  public:
    explicit Object(const Class& cls) : class_(&cls) {}
    const Class& objectClass() const { return *class_; }
    const std::string& className() const { return class_->name(); }
    Value& slot(std::size_t index) { return slots_[index]; }
    // A C++ object this one stands for (a kit window, a print device), kept alive as long as this object.
    const std::shared_ptr<void>& native() const { return native_; }
    void setNative(std::shared_ptr<void> native) { native_ = std::move(native); }

  private:
    friend class Class;
    const Class* class_;
    std::vector<Value> slots_;
    std::shared_ptr<void> native_;
};

// Sends a message; a receiver that is not an object raises "No exported method".
Value send(Value& receiver, std::string_view message, Args args = {});
Value send(Value& receiver, std::string_view message, std::initializer_list<Value> args);

void destroyObject(Object* object);

// An object of `cls` standing for a C++ object, and the C++ object back (nullptr when the value is no object
// of a class derived from `cls`, or stands for nothing). T is named by the caller and must be the same type
// on both sides (a derived C++ object is stored as its base).
template <class T>
Value nativeObject(const Class& cls, std::type_identity_t<std::shared_ptr<T>> native) {
    Value object = cls.instantiate();
    object.object().setNative(std::static_pointer_cast<void>(std::move(native)));
    return object;
}
template <class T>
std::shared_ptr<T> nativeOf(const Value& value, const Class& cls) {
    if (!value.isObject() || !value.object().objectClass().inheritsFrom(cls.name())) return nullptr;
    return std::static_pointer_cast<T>(value.object().native());
}

}  // namespace kx::rt
