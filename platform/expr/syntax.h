#pragma once
// The tree the parser builds and the compiler turns into closures.

#include <memory>
#include <string>
#include <vector>

#include "platform/rt/value.h"

namespace kx::expr::detail {

struct Node;
using NodePtr = std::unique_ptr<Node>;

enum class NodeKind {
    Literal,    // literal
    Name,       // name: a block parameter, else a field of the current area, else a dynamic variable
    Field,      // FIELD->name, alias->name, (expr)->name; children: [the alias expression] when computed
    Memvar,     // M->name, MEMVAR->name
    InArea,     // alias->(body), (expr)->(body); children: [the alias expression,] body
    Call,       // name(children...)
    ArrayOf,    // {children...}
    Element,    // children[0][children[1]]
    Send,       // children[0]:name(children[1..])
    Block,      // {|params| children...}: params, text is the block's source
    Unary,      // op children[0]: "-", "+", ".NOT."
    Binary,     // children[0] op children[1], ".AND." and ".OR." included
    Assign,     // children[0] op children[1]: op ":=" or a compound one ("+=", ...)
    Increment,  // op "++" or "--" on children[0]; prefix tells which value it yields
    List,       // (children...): every one evaluated, the last one's value
};

struct Node {
    NodeKind kind;
    std::size_t position = 0;  // 1-based, for messages
    std::string name;          // names, operators, messages
    std::string alias;  // Field, InArea: the alias as written ("" for the current area or a computed one)
    rt::Value literal;
    std::vector<NodePtr> children;
    std::vector<std::string> params;  // Block
    std::string text;                 // Block: its source
    bool prefix = false;              // Increment
    int depth = 1;                    // nesting of the subtree, bounded so that no text can exhaust the stack
};

}  // namespace kx::expr::detail
