#pragma once
// A kit object's data members as (name, value) pairs in class order, base class first, as the class
// library's objects list them: what the test tool's member lists and the object inspector show. Each class
// appends its own members after its parent's (TWindow::ListDataMembers). Values are run-time values: numbers,
// texts, logicals, arrays; another kit object (a window, a font, a menu) is an object value standing for it;
// an action that is set is a block that runs it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/value.h"

namespace kx::kit {

class TWindow;

struct DataMember {
    std::string cName;
    rt::Value uValue;
};

// An object value standing for a kit object of the named class (its class answers that name); nothing for
// no object.
rt::Value KitObjectValue(const std::string& cClassName, std::shared_ptr<void> object);
rt::Value KitObjectValue(const std::shared_ptr<TWindow>& window);
// The window an object value of KitObjectValue stands for; nullptr for anything else.
std::shared_ptr<TWindow> WindowOfValue(const rt::Value& value);

// A member's value as the inspector shows it: texts as they are, numbers trimmed, ".T."/".F.", an array
// "{ ... }", a block "{|| ... }", an object "Object", nothing "".
std::string MemberText(const rt::Value& value);

class DataMembers {
  public:
    const std::vector<DataMember>& List() const { return aMembers_; }

    void Add(std::string cName, rt::Value uValue) {
        aMembers_.push_back({std::move(cName), std::move(uValue)});
    }
    void Add(std::string cName, bool lValue) { Add(std::move(cName), rt::Value::logical(lValue)); }
    void Add(std::string cName, const std::string& cValue) {
        Add(std::move(cName), rt::Value::string(cValue));
    }
    void Add(std::string cName, const char* cValue) { Add(std::move(cName), std::string(cValue)); }
    void Add(std::string cName, const std::vector<std::string>& aValue) {
        Add(std::move(cName), rt::textArray(aValue));
    }
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) void Add(std::string cName, N nValue) {
        if constexpr (std::is_floating_point_v<N>)
            Add(std::move(cName), rt::Value::decimal(static_cast<double>(nValue), 2));
        else
            Add(std::move(cName), rt::Value::integer(static_cast<std::int64_t>(nValue)));
    }
    template <class T>
    void Add(std::string cName, const std::optional<T>& uValue) {
        if (uValue)
            Add(std::move(cName), *uValue);
        else
            Add(std::move(cName), rt::Value());
    }
    template <class T>
    void Add(std::string cName, const std::vector<T>& aValue) {
        DataMembers elements;
        for (const T& element : aValue)
            elements.Add("", element);
        rt::Value array = rt::Value::newArray(0);
        for (const DataMember& element : elements.List())
            array.array().push(element.uValue);
        Add(std::move(cName), std::move(array));
    }
    // A window of the kit, named by its ClassName().
    template <class T>
    requires std::is_base_of_v<TWindow, T>
    void Add(std::string cName, const std::shared_ptr<T>& window) {
        Add(std::move(cName), KitObjectValue(std::static_pointer_cast<TWindow>(window)));
    }
    template <class T>
    requires std::is_base_of_v<TWindow, T>
    void Add(std::string cName, T* window) {
        Add(std::move(cName), window ? KitObjectValue(windowShared(window)) : rt::Value());
    }
    template <class T>
    requires std::is_base_of_v<TWindow, T>
    void Add(std::string cName, const std::weak_ptr<T>& window) { Add(std::move(cName), window.lock()); }
    // Another kit object (a font, a menu, a picture), named by the class name given.
    void AddObject(std::string cName, std::shared_ptr<void> object, const std::string& cClassName) {
        Add(std::move(cName), KitObjectValue(cClassName, std::move(object)));
    }
    template <class T>
    void AddObjects(std::string cName, const std::vector<std::shared_ptr<T>>& aObjects,
                    const std::string& cClassName) {
        rt::Value array = rt::Value::newArray(0);
        for (const auto& object : aObjects)
            array.array().push(KitObjectValue(cClassName, object));
        Add(std::move(cName), std::move(array));
    }
    template <class R, class... A>
    void Add(std::string cName, const std::function<R(A...)>& action) {
        Add(std::move(cName), action ? actionBlock(action) : rt::Value());
    }

  private:
    static std::shared_ptr<TWindow> windowShared(TWindow* window);

    template <class R>
    static rt::Value resultValue(R&& result) {
        using T = std::decay_t<R>;
        if constexpr (std::is_same_v<T, bool>)
            return rt::Value::logical(result);
        else if constexpr (std::is_arithmetic_v<T>)
            return rt::Value::integer(static_cast<std::int64_t>(result));
        else if constexpr (std::is_same_v<T, std::string>)
            return rt::Value::string(result);
        else if constexpr (std::is_same_v<T, rt::Value>)
            return result;
        else
            return rt::Value();
    }

    // A block over the action: numbers in, the action's answer out. An action that takes other things
    // (a canvas) cannot run from a block; its block answers nothing.
    template <class R, class... A>
    static rt::Value actionBlock(std::function<R(A...)> action) {
        return rt::makeBlock([action = std::move(action)](rt::Args args) -> rt::Value {
            if constexpr ((std::is_arithmetic_v<A> && ...)) {
                auto call = [&]<std::size_t... I>(std::index_sequence<I...>) {
                    return action(
                        static_cast<A>(I < args.size() && args[I].isNumber() ? args[I].asInteger() : 0)...);
                };
                if constexpr (std::is_void_v<R>) {
                    call(std::index_sequence_for<A...>{});
                    return rt::Value();
                } else {
                    return resultValue(call(std::index_sequence_for<A...>{}));
                }
            } else {
                return rt::Value();
            }
        });
    }

    std::vector<DataMember> aMembers_;
};

}  // namespace kx::kit
