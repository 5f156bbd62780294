/*
 * Turns a parsed expression tree into nested closures of type Code, each taking a frame and
 * yielding a Value. run compiles the root and returns that code together with the names of the
 * functions called and the names referred to during compilation. A name is matched at compile time
 * against block parameters through a stack of scopes; otherwise it is resolved at run time as a
 * field of the current area or as a variable. Assignments and increments go through a Store, which
 * evaluates the target's parts once and hands the target's present value lazily to a Compute.
 * Areas come from the installed Tables and are looked up again on every evaluation.
 */
#include "platform/expr/compiler.h"

#include <array>
#include <optional>

#include "platform/expr/tables.h"
#include "platform/expr/token.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/error.h"
#include "platform/rt/object.h"
#include "platform/rt/operators.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "platform/rt/variables.h"

namespace kx::expr::detail {
namespace {

using rt::Value;

// A field name resolved in the last area it was read from; resolved again only when the area changes.
class FieldSlot {
  public:
    explicit FieldSlot(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // The lookup is repeated whenever the area's serial differs from the one last seen. A name the
    // area lacks is cached too, as nullopt.
    std::optional<std::size_t> in(Area& area) {
        if (area.serial() != serial_) {
            index_ = area.fieldIndex(name_);
            serial_ = area.serial();
        }
        return index_;
    }

  private:
    std::string name_;
    std::uint64_t serial_ = 0;
    std::optional<std::size_t> index_;
};

Value noAlias(std::string_view alias) {
    // Yields whatever rt::raise returns for the error, and that becomes the value of the
    // expression.
    return rt::raise(rt::standardError(rt::GenCode::NoAlias, 1002, alias));
}
Value noField(std::string_view name) {
    return rt::raise(rt::standardError(rt::GenCode::NoVariable, 1003, name));
}

Area* currentArea() {
    Tables* tables = installedTables();
    // When no Tables are installed there is no current area.
    return tables ? tables->current() : nullptr;
}

// Finds the area an alias names: a fixed alias, a computed one (area number or alias text), or the current
// area. Missing: nullptr, with the alias as written for the error.
using AreaFinder = std::function<Area*(const FramePtr&, std::string& wanted)>;

Value valueOf(const std::vector<Code>& list, const FramePtr& frame) {
    // A list's value is that of its last item; an empty list yields a default Value.
    Value last;
    for (const Code& code : list)
        last = code(frame);
    return last;
}

// Reads the present value of a place, called at most once while a store runs.
using Present = std::function<Value()>;
// Computes the value to store from the place's present value.
using Compute = std::function<Value(const Present&)>;
// Evaluates a place's parts once, stores compute's answer there and yields it.
using Store = std::function<Value(const FramePtr&, const Compute&)>;

using BinaryOperator = Value (*)(const Value&, const Value&);

BinaryOperator binaryOperator(std::string_view op) {
    struct Entry {
        std::string_view op;
        BinaryOperator function;
    };
    static constexpr Entry kTable[] = {
        {"+", rt::plus},       {"-", rt::minus},     {"*", rt::times},         {"/", rt::divide},
        {"%", rt::modulo},     {"**", rt::power},    {"=", rt::equal},         {"==", rt::exactlyEqual},
        {"!=", rt::notEqual},  {"<>", rt::notEqual}, {"#", rt::notEqual},      {"<", rt::less},
        {"<=", rt::lessEqual}, {">", rt::greater},   {">=", rt::greaterEqual}, {"$", rt::contains},
    };
    for (const Entry& entry : kTable)
        if (entry.op == op) return entry.function;
    // Yields nullptr for an operator text that is not in the table.
    return nullptr;
}

class Compiler {
  public:
    Program run(const Node& root) {
        Program program;
        program.code = compile(root);
        program.functions = std::move(functions_);
        program.names = std::move(names_);
        return program;
    }

  private:
    struct Local {
        std::size_t depth;
        std::size_t index;
    };

    std::optional<Local> findLocal(const std::string& name) const {
        // The innermost scope is searched first, and depth counts how many scopes out the name was
        // found. With scopes [X] and then [Y, X], X is found at depth 0, index 1. Parameters are
        // compared with the uppercased name exactly.
        std::string wanted = rt::upper(name);
        for (std::size_t up = 0; up < scopes_.size(); ++up) {
            const std::vector<std::string>& params = *scopes_[scopes_.size() - 1 - up];
            for (std::size_t i = 0; i < params.size(); ++i)
                if (params[i] == wanted) return Local{up, i};
        }
        return std::nullopt;
    }

    static Value& localSlot(const FramePtr& frame, Local local) {
        Frame* at = frame.get();
        // Each block with parameters adds exactly one frame for its scope, so following outer
        // depth times reaches the frame that holds the parameter.
        for (std::size_t up = 0; up < local.depth; ++up)
            at = at->outer.get();
        return at->locals[local.index];
    }

    std::vector<Code> compileAll(const std::vector<NodePtr>& nodes, std::size_t from = 0) {
        std::vector<Code> codes;
        for (std::size_t i = from; i < nodes.size(); ++i)
            codes.push_back(compile(*nodes[i]));
        return codes;
    }

    Code compile(const Node& node) {
        switch (node.kind) {
            case NodeKind::Literal:
                return [value = node.literal](const FramePtr&) { return value; };
            case NodeKind::Name:
                return name(node);
            case NodeKind::Field:
                return field(node);
            case NodeKind::Memvar:
                names_.push_back("M->" + rt::upper(node.name));
                // Memvar names are read as variables at run time and never as fields.
                return [name = node.name](const FramePtr&) { return rt::variable(name); };
            case NodeKind::InArea:
                return inArea(node);
            case NodeKind::Call:
                return call(node);
            case NodeKind::ArrayOf:
                return [items = compileAll(node.children)](const FramePtr& frame) {
                    Value array = Value::newArray(items.size());
                    // Arrays are 1-based, so item i is stored at i + 1.
                    for (std::size_t i = 0; i < items.size(); ++i)
                        array.array().at(i + 1) = items[i](frame);
                    return array;
                };
            case NodeKind::Element:
                return [array = compile(*node.children[0]), index = compile(*node.children[1])](
                           const FramePtr& frame) { return rt::element(array(frame), index(frame)); };
            case NodeKind::Send:
                return send(node);
            case NodeKind::Block:
                return block(node);
            case NodeKind::Unary:
                return unary(node);
            case NodeKind::Binary:
                return binary(node);
            case NodeKind::Assign:
                return assign(node);
            case NodeKind::Increment:
                return increment(node);
            case NodeKind::List:
                return [items = compileAll(node.children)](const FramePtr& frame) {
                    return valueOf(items, frame);
                };
        }
        // Reached only for a kind that none of the cases lists, and the result is an empty Code.
        return {};
    }

    Code name(const Node& node) {
        if (std::optional<Local> local = findLocal(node.name))
            return [local = *local](const FramePtr& frame) { return localSlot(frame, local); };
        // xBase order for a bare name: a field of the current area, else a PRIVATE or PUBLIC variable.
        names_.push_back(rt::upper(node.name));
        // The closure is mutable because the slot updates its cache each time it runs.
        return [slot = FieldSlot(node.name)](const FramePtr&) mutable {
            if (Area* area = currentArea())
                if (std::optional<std::size_t> index = slot.in(*area)) return area->field(*index);
            return rt::variable(slot.name());
        };
    }

    AreaFinder areaFinder(const Node& node) {
        // An alias expression is the first child: a field node has one whenever it has any
        // children, while an in-area node has two children, the alias and the body.
        if (node.kind == NodeKind::Field ? !node.children.empty() : node.children.size() == 2) {
            return [alias = compile(*node.children[0])](const FramePtr& frame, std::string& wanted) -> Area* {
                Value named = alias(frame);
                Tables* tables = installedTables();
                if (named.isNumber()) {
                    // A numeric alias selects an area by number, and its text is kept for the
                    // error message.
                    wanted = std::to_string(named.asInteger());
                    return tables ? tables->byNumber(static_cast<int>(named.asInteger())) : nullptr;
                }
                wanted = rt::alltrim(named.text());
                // A value that is neither a number nor a string finds no area, though its text is
                // still reported.
                return tables && named.isString() ? tables->byAlias(wanted) : nullptr;
            };
        }
        if (node.alias.empty()) return [](const FramePtr&, std::string&) { return currentArea(); };
        return [alias = node.alias](const FramePtr&, std::string& wanted) -> Area* {
            wanted = alias;
            Tables* tables = installedTables();
            return tables ? tables->byAlias(alias) : nullptr;
        };
    }

    Code field(const Node& node) {
        const bool current = node.alias.empty() && node.children.empty();
        // A field read through an alias is recorded with a -> prefix; a plain field read is
        // recorded by its name alone.
        names_.push_back((current ? "" : "->") + rt::upper(node.name));
        return [find = areaFinder(node), slot = FieldSlot(node.name)](const FramePtr& frame) mutable {
            std::string wanted;
            Area* area = find(frame, wanted);
            if (!area) return noAlias(wanted);
            std::optional<std::size_t> index = slot.in(*area);
            return index ? area->field(*index) : noField(slot.name());
        };
    }

    Code inArea(const Node& node) {
        names_.push_back("->");
        return [find = areaFinder(node), body = compile(*node.children.back())](const FramePtr& frame) {
            std::string wanted;
            Area* area = find(frame, wanted);
            if (!area) return noAlias(wanted);
            // Tables must be installed here, since the finder returned an area, and the body runs
            // with that area current.
            return installedTables()->evaluateIn(*area, [&] { return body(frame); });
        };
    }

    Code call(const Node& node) {
        std::string upperName = rt::upper(node.name);
        // IIF and IF are compiled as special forms rather than looked up in the registry.
        if (upperName == "IIF" || upperName == "IF") return iif(node);
        const rt::Function* function = rt::findFunction(upperName);
        // An unregistered function is a compile error reported at its position.
        if (!function) throw SyntaxError{node.position, node.name + " is not a registered function"};
        functions_.push_back(upperName);
        std::vector<Code> args = compileAll(node.children);
        // Zero to three arguments get fixed-size versions, and more arguments are gathered into a
        // vector on every call.
        switch (args.size()) {
            case 0:
                return [function](const FramePtr&) { return (*function)(rt::Args()); };
            case 1:
                return callWith<1>(function, args);
            case 2:
                return callWith<2>(function, args);
            case 3:
                return callWith<3>(function, args);
            default:
                return [function, args](const FramePtr& frame) {
                    std::vector<Value> values;
                    values.reserve(args.size());
                    for (const Code& arg : args)
                        values.push_back(arg(frame));
                    return (*function)(rt::Args(values));
                };
        }
    }

    // Calls with few arguments keep them on the stack.
    template <std::size_t N>
    static Code callWith(const rt::Function* function, const std::vector<Code>& list) {
        std::array<Code, N> args;
        for (std::size_t i = 0; i < N; ++i)
            args[i] = list[i];
        return [function, args](const FramePtr& frame) {
            std::array<Value, N> values;
            for (std::size_t i = 0; i < N; ++i)
                values[i] = args[i](frame);
            return (*function)(rt::Args(values));
        };
    }

    // IIF evaluates only the branch it takes.
    Code iif(const Node& node) {
        if (node.children.size() < 2 || node.children.size() > 3)
            throw SyntaxError{node.position, "expected a condition and two values in " + node.name + "()"};
        // A two-part IIF yields an empty Value when its condition is false.
        Code otherwise = node.children.size() == 3 ? compile(*node.children[2]) : Code();
        return [condition = compile(*node.children[0]), then = compile(*node.children[1]),
                otherwise](const FramePtr& frame) {
            Value test = condition(frame);
            // A condition that is not logical yields the value of the argument error instead of a
            // branch.
            if (!test.isLogical()) return rt::argumentError(1066, "IIF", std::span(&test, 1));
            if (test.asLogical()) return then(frame);
            return otherwise ? otherwise(frame) : Value();
        };
    }

    Code send(const Node& node) {
        return [receiver = compile(*node.children[0]), message = node.name,
                args = compileAll(node.children, 1)](const FramePtr& frame) {
            Value object = receiver(frame);
            std::vector<Value> values;
            values.reserve(args.size());
            for (const Code& arg : args)
                values.push_back(arg(frame));
            return rt::send(object, message, rt::Args(values));
        };
    }

    Code block(const Node& node) {
        // A block without parameters runs in the frame it was made in; one with parameters gets its own.
        if (!node.params.empty()) scopes_.push_back(&node.params);
        std::vector<Code> body = compileAll(node.children);
        if (!node.params.empty()) scopes_.pop_back();
        std::size_t count = node.params.size();
        // Each evaluation makes a new block that captures the frame it is in, so the block reads
        // that frame's locals when it is run later.
        return [body = std::move(body), count, source = node.text](const FramePtr& frame) {
            return rt::makeBlock(
                [body, count, frame](rt::Args args) {
                    if (count == 0) return valueOf(body, frame);
                    auto own = std::make_shared<Frame>();
                    own->locals.resize(count);
                    // Missing arguments leave their parameters as default Values, and extra
                    // arguments are ignored.
                    for (std::size_t i = 0; i < count && i < args.size(); ++i)
                        own->locals[i] = args[i];
                    own->outer = frame;
                    return valueOf(body, own);
                },
                source);
        };
    }

    Code unary(const Node& node) {
        Code operand = compile(*node.children[0]);
        if (node.name == "-") return [operand](const FramePtr& frame) { return rt::negate(operand(frame)); };
        // Unary plus adds no code and yields the operand as it is.
        if (node.name == "+") return operand;
        // Any other unary operator is compiled as .NOT..
        return [operand](const FramePtr& frame) {
            Value value = operand(frame);
            if (!value.isLogical()) return rt::argumentError(1077, ".NOT.", std::span(&value, 1));
            return Value::logical(!value.asLogical());
        };
    }

    Code binary(const Node& node) {
        Code left = compile(*node.children[0]);
        Code right = compile(*node.children[1]);
        if (node.name == ".AND." || node.name == ".OR.") return logical(node.name, left, right);
        if (node.name == "+")
            return [left, right](const FramePtr& frame) {
                // Evaluating the left operand in its own statement fixes left-to-right order,
                // which argument evaluation in a single call would leave unspecified.
                Value a = left(frame);
                return rt::plus(std::move(a), right(frame));
            };
        BinaryOperator op = binaryOperator(node.name);
        return [op, left, right](const FramePtr& frame) {
            Value a = left(frame);
            return op(a, right(frame));
        };
    }

    // .AND. and .OR. stop at the first operand that decides.
    static Code logical(const std::string& op, Code left, Code right) {
        bool isAnd = op == ".AND.";
        return [isAnd, left, right](const FramePtr& frame) {
            std::array<Value, 2> operands{left(frame), Value()};
            // An operand that decides is returned as it is: a false first operand for .AND., a
            // true one for .OR.. Otherwise the right operand is evaluated and returned, so .T.
            // .AND. .F. gives .F..
            if (operands[0].isLogical() && operands[0].asLogical() != isAnd) return operands[0];
            operands[1] = right(frame);
            // A non-logical left operand still causes the right one to be evaluated, so the error
            // receives both operands.
            if (!operands[0].isLogical() || !operands[1].isLogical())
                return rt::argumentError(isAnd ? 1078 : 1079, isAnd ? ".AND." : ".OR.", operands);
            return operands[1];
        };
    }

    Code assign(const Node& node) {
        names_.push_back(":=");
        Store store = compileStore(*node.children[0]);
        Code value = compile(*node.children[1]);
        if (node.name == ":=")
            return [store, value](const FramePtr& frame) {
                // A plain := never reads the target's present value.
                return store(frame, [&](const Present&) { return value(frame); });
            };
        // A compound assignment uses the first character of its operator, so -= applies minus to
        // the present value and the right-hand value.
        BinaryOperator op = binaryOperator(node.name.substr(0, 1));
        return [store, value, op](const FramePtr& frame) {
            return store(frame, [&](const Present& present) { return op(present(), value(frame)); });
        };
    }

    Code increment(const Node& node) {
        names_.push_back(":=");
        bool up = node.name == "++";
        bool prefix = node.prefix;
        return [store = compileStore(*node.children[0]), up, prefix](const FramePtr& frame) {
            Value before;
            bool failed = false;
            Value after = store(frame, [&](const Present& present) {
                // The present value is read once, and it is yielded by postfix forms.
                before = present();
                if (before.isNumber() || before.isDate())
                    return up ? rt::plus(before, Value::integer(1)) : rt::minus(before, Value::integer(1));
                failed = true;  // the error block's answer is stored and yielded
                return rt::argumentError(up ? 1086 : 1087, up ? "++" : "--", std::span(&before, 1));
            });
            // A postfix form yields the old value, except after a failure, when the stored error
            // answer is yielded.
            return prefix || failed ? after : before;
        };
    }

    Store compileStore(const Node& target) {
        switch (target.kind) {
            case NodeKind::Name:
                if (std::optional<Local> local = findLocal(target.name)) {
                    return [local = *local](const FramePtr& frame, const Compute& compute) {
                        // Reads and writes the same slot, following outer frames as localSlot
                        // does.
                        Value value = compute([&] { return localSlot(frame, local); });
                        localSlot(frame, local) = value;
                        return value;
                    };
                }
                // An assignment to a bare name is one to a variable (created PRIVATE when missing), as in
                // xBase.
                [[fallthrough]];
            case NodeKind::Memvar:
                return [name = target.name](const FramePtr&, const Compute& compute) {
                    // Reads the variable only if compute asks for its present value.
                    Value value = compute([&] { return rt::variable(name); });
                    rt::assignVariable(name, value);
                    return value;
                };
            case NodeKind::Field:
                return [find = areaFinder(target), slot = FieldSlot(target.name)](
                           const FramePtr& frame, const Compute& compute) mutable {
                    std::string wanted;
                    Area* area = find(frame, wanted);
                    // When the area or the field is missing, the error value is returned and
                    // nothing is computed or stored.
                    if (!area) return noAlias(wanted);
                    std::optional<std::size_t> index = slot.in(*area);
                    if (!index) return noField(slot.name());
                    Value value = compute([&] { return area->field(*index); });
                    area->assignField(*index, value);
                    return value;
                };
            case NodeKind::Element:
                return [array = compile(*target.children[0]), index = compile(*target.children[1])](
                           const FramePtr& frame, const Compute& compute) {
                    // The container and the index are evaluated once, before compute runs, so
                    // x[i()] += 1 calls i() only once.
                    Value container = array(frame);
                    Value at = index(frame);
                    Value value = compute([&] { return rt::element(container, at); });
                    rt::setElement(container, at, value);
                    return value;
                };
            default:  // a message without arguments: the parser accepts no other target
                return [receiver = compile(*target.children[0]), message = target.name](
                           const FramePtr& frame, const Compute& compute) {
                    Value object = receiver(frame);
                    Value value = compute([&] { return rt::send(object, message); });
                    std::array<Value, 1> args{value};
                    // The setter is sent as the message name with a leading underscore and the new
                    // value as its single argument.
                    rt::send(object, "_" + message, rt::Args(args));
                    return value;
                };
        }
    }

    // The parameter lists of the blocks being compiled, innermost last; they are pointers into the
    // tree being compiled.
    std::vector<const std::vector<std::string>*> scopes_;
    std::vector<std::string> functions_;
    std::vector<std::string> names_;
};

}  // namespace

Program compileTree(const Node& root) {
    // A fresh Compiler for each tree, so no scopes or collected names carry over from one tree to
    // the next.
    return Compiler().run(root);
}

}  // namespace kx::expr::detail
