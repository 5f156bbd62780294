/*
 * Implements run-time classes and message dispatch. Each class stores its own data initials and a
 * case-insensitive message table. An object's slots hold the whole chain's data, the parent's
 * first, so a class's slots start at its parent's data count. send looks a message up from the
 * object's class towards the root, so a nearer class's entry shadows a parent's. It then falls
 * back to the nearest unknown-message handler, and finally to the error for a missing variable or
 * method.
 */
#include "platform/rt/object.h"

#include <vector>

#include "platform/rt/error.h"

namespace kx::rt {

Class::Class(std::string name, const Class* parent) : name_(upper(name)), parent_(parent) {}

std::size_t Class::firstSlot() const {
    return parent_ ? parent_->dataCount() : 0;
}

std::size_t Class::addData(std::string_view name, Value initial) {
    std::size_t index = initials_.size();
    initials_.push_back(std::move(initial));
    messages_[upper(name)] = Entry{Entry::Kind::Read, this, index, {}};
    messages_["_" + upper(name)] = Entry{Entry::Kind::Assign, this, index, {}};
    // The returned slot is absolute: for a class whose parent holds 3 data members, its first
    // member is slot 3.
    return firstSlot() + index;
}

void Class::addMethod(std::string_view name, Method method) {
    messages_[upper(name)] = Entry{Entry::Kind::Call, this, 0, std::move(method)};
}

bool Class::inheritsFrom(std::string_view className) const {
    for (const Class* c = this; c; c = c->parent_) {
        if (NameEqual{}(c->name_, className)) return true;
    }
    return false;
}

Value Class::instantiate() const {
    auto* object = new Object(*this);
    // The memory counter grows here and shrinks by the same amount in destroyObject.
    detail::countMemory(sizeof(Object));
    Value result = Value::adopt(Type::Object, object);
    object->slots_.resize(dataCount());
    for (const Class* c = this; c; c = c->parent_) {
        std::size_t first = c->firstSlot();
        // Each class in the chain copies its initials to its own offset, so every slot is filled.
        for (std::size_t i = 0; i < c->initials_.size(); ++i)
            object->slots_[first + i] = c->initials_[i];
    }
    return result;
}

const Class::Entry* Class::find(std::string_view message) const {
    for (const Class* c = this; c; c = c->parent_) {
        auto it = c->messages_.find(message);
        if (it != c->messages_.end()) return &it->second;
    }
    return nullptr;
}

const UnknownMessage* Class::unknownHandler() const {
    for (const Class* c = this; c; c = c->parent_) {
        if (c->unknown_) return &c->unknown_;
    }
    return nullptr;
}

Value Class::send(Value& self, std::string_view message, Args args) const {
    if (const Entry* entry = find(message)) {
        switch (entry->kind) {
            case Entry::Kind::Read:
                return self.object().slot(entry->owner->firstSlot() + entry->index);
            case Entry::Kind::Assign: {
                // An assignment with no argument stores NIL and returns the value stored.
                Value assigned = args.empty() ? Value() : args[0];
                self.object().slot(entry->owner->firstSlot() + entry->index) = assigned;
                return assigned;
            }
            case Entry::Kind::Call:
                return entry->method(self, args);
        }
    }
    if (const UnknownMessage* handler = unknownHandler()) return (*handler)(self, message, args);
    // An unhandled message starting with an underscore is reported as a missing variable, named
    // without the underscore.
    if (!message.empty() && message[0] == '_') return noVariable(self, message.substr(1));
    return noMethod(self, message);
}

Value send(Value& receiver, std::string_view message, Args args) {
    if (!receiver.isObject()) return noMethod(receiver, message);
    // The object stays alive even when the method drops the receiver's last other reference.
    Value self = receiver;
    return self.object().objectClass().send(self, message, args);
}

Value send(Value& receiver, std::string_view message, std::initializer_list<Value> args) {
    // The initializer list is copied into a vector that lives for the whole call, and Args is
    // built from it.
    std::vector<Value> copies(args);
    return send(receiver, message, Args(copies));
}

void destroyObject(Object* object) {
    detail::countMemory(-static_cast<std::ptrdiff_t>(sizeof(Object)));
    delete object;
}

}  // namespace kx::rt
