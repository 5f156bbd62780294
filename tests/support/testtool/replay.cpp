/*
 * Runs a Script that ReadScript has already split into statements. Run executes the global Dims
 * and then Sub Main, and Do handles each statement. Expression texts are split into toks_ anew
 * each time and parsed by descent from Expression down to Primary, so one parse must finish before
 * the next begins. Window and control statements go through Act, which finds the target by Object,
 * drives it through the Input and appends a TraceLine. attached_ remembers the window and the last
 * object of each kind, so later references may leave out their reference text.
 */
#include "tests/support/testtool/replay.h"

#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <variant>

#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/folder.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/messages.h"
#include "platform/kit/window_functions.h"
#include "tests/support/testtool/references.h"

namespace kxtest::testtool {
namespace {

using kx::kit::TWindow;

// A value of the script: a text, a number or a truth value.
using Value = std::variant<std::string, double, bool>;

// Integral numbers print without decimals, so 3 gives "3", while 2.5 goes through std::to_string
// and gives "2.500000". Truth values become True or False, which is also the text that comparisons
// and & see.
std::string textOf(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    double number = std::get<double>(value);
    if (number == std::floor(number) && std::abs(number) < 1e15)
        return std::to_string(static_cast<long long>(number));
    return std::to_string(number);
}

// Truth values follow the script's rule of True as -1 and False as 0. Text is read by std::stod,
// which takes a leading number, so "12abc" gives 12 and "abc" raises a ReplayError naming nLine.
double numberOf(const Value& value, int nLine) {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;
    try {
        return std::stod(std::get<std::string>(value));
    } catch (const std::exception&) {
        throw ReplayError(nLine, "not a number: " + std::get<std::string>(value));
    }
}

// Only a bool is used as it is. Any other value must read as a number, with non-zero meaning true,
// so the text "yes" is an error rather than true.
bool truthOf(const Value& value, int nLine) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    return numberOf(value, nLine) != 0;
}

// End is the default kind, so a value-initialised Token marks the end of a token list.
struct Token {
    enum class Kind { Text, Number, Name, Symbol, End } eKind = Kind::End;
    std::string cText;
};

// The list always ends with one End token, which lets the parser peek without bounds checks.
// Numbers carry no sign: a leading minus is a Symbol handled by Unary.
std::vector<Token> tokens(const std::string& cText, int nLine) {
    std::vector<Token> out;
    std::size_t at = 0;
    while (at < cText.size()) {
        char c = cText[at];
        if (c == ' ' || c == '\t') {
            ++at;
        } else if (c == '"') {
            std::string text;
            for (++at;; ++at) {
                if (at >= cText.size()) throw ReplayError(nLine, "a text without its closing quote");
                // A doubled quote inside a text stands for one quote, so the literal "a""b" yields
                // a"b.
                if (cText[at] == '"') {
                    if (at + 1 < cText.size() && cText[at + 1] == '"') {
                        text += '"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                text += cText[at];
            }
            out.push_back({Token::Kind::Text, text});
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t end = at;
            while (end < cText.size() &&
                   (std::isdigit(static_cast<unsigned char>(cText[end])) || cText[end] == '.'))
                ++end;
            out.push_back({Token::Kind::Number, cText.substr(at, end - at)});
            at = end;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t end = at;
            while (end < cText.size() &&
                   (std::isalnum(static_cast<unsigned char>(cText[end])) || cText[end] == '_'))
                ++end;
            out.push_back({Token::Kind::Name, cText.substr(at, end - at)});
            at = end;
        } else {
            // The two-character operators are taken whole, so <> is never read as < followed by >.
            // Any other character must be one of the listed symbols.
            std::string two = cText.substr(at, 2);
            std::string symbol = two == "<>" || two == "<=" || two == ">=" ? two : std::string(1, c);
            if (std::string("=<>+-&*/(),.").find(c) == std::string::npos)
                throw ReplayError(nLine, std::string("unknown character ") + c);
            out.push_back({Token::Kind::Symbol, symbol});
            at += symbol.size();
        }
    }
    out.push_back({});
    return out;
}

// A name equal to one of these is parsed as a window or control reference rather than a variable.
const char* const kKinds[] = {"WINDOW",  "EDITBOX",  "RADIOBUTTON", "CHECKBOX",
                              "LISTBOX", "COMBOBOX", "BUTTON",      "GUIOBJECT"};

bool isKind(const std::string& cUpper) {
    for (const char* kind : kKinds)
        if (cUpper == kind) return true;
    return false;
}

// Holds either a scalar in uValue, which starts as empty text, or, when lArray is set, a fixed
// list of elements. Assign and element refuse to mix the two.
struct Variable {
    std::vector<Value> aElements;  // an array's, 1-based in the script
    Value uValue = std::string();
    bool lArray = false;
};

class Interpreter {
  public:
    // input_ is kept as a reference, so the caller's Input must outlive the Interpreter.
    Interpreter(Script script, std::string cExe, Input& input)
        : script_(std::move(script)), exe_(std::move(cExe)), input_(input) {}

    std::vector<TraceLine> Run() {
        Block(script_.aGlobals);
        auto main = script_.aSubs.find("MAIN");
        if (main == script_.aSubs.end()) throw ReplayError(0, "no Sub Main()");
        Block(main->second);
        return trace_;
    }

  private:
    void Block(const std::vector<Statement>& statements) {
        for (const Statement& statement : statements)
            Do(statement);
    }

    void Do(const Statement& s) {
        // line_ is set first so every ReplayError raised while this statement runs names its
        // script line.
        line_ = s.nLine;
        switch (s.eKind) {
            case Statement::Kind::Dim: {
                Variable variable;
                // An array Dim sizes itself by evaluating cFrom, so Dim a(3) gives three
                // empty-text elements a(1) to a(3), and a count of 2.9 gives 2. Running a Dim
                // again replaces the old variable.
                if (!s.cFrom.empty()) {
                    variable.lArray = true;
                    variable.aElements.assign(static_cast<std::size_t>(numberOf(Eval(s.cFrom), line_)),
                                              std::string());
                }
                variables_[s.cTarget] = variable;
                break;
            }
            case Statement::Kind::Assign:
                Assign(s.cTarget, Eval(s.cText));
                break;
            case Statement::Kind::Call: {
                auto sub = script_.aSubs.find(s.cTarget);
                if (sub == script_.aSubs.end()) throw ReplayError(line_, "unknown statement " + s.cTarget);
                Block(sub->second);
                break;
            }
            case Statement::Kind::For: {
                // Bounds and step are evaluated once, before the first turn, so changing their
                // variables in the body has no effect.
                double from = numberOf(Eval(s.cFrom), line_), to = numberOf(Eval(s.cTo), line_);
                double step = numberOf(Eval(s.cStep), line_);
                if (step == 0) throw ReplayError(s.nLine, "For with a step of 0");
                // The counter is a double and runs up for a positive step and down for a negative
                // one. For example, For i = 1 To 3 makes three turns and leaves i at 4.
                double i = from;
                for (; step > 0 ? i <= to : i >= to; i += step) {
                    Assign(s.cTarget, i);
                    Block(s.aBody);
                    // The body's statements move line_; resetting it makes errors in the next
                    // turn's Assign name the For line.
                    line_ = s.nLine;
                }
                Assign(s.cTarget, i);  // past the end, as the loop left it
                break;
            }
            case Statement::Kind::If:
                Block(truthOf(Eval(s.cText), s.nLine) ? s.aBody : s.aElse);
                break;
            case Statement::Kind::DoWhile:
                // The condition is evaluated before each turn. If it is still true after kMaxTurns
                // bodies, the loop is taken as endless and raises a ReplayError.
                for (int turns = 0; truthOf(Eval(s.cText), s.nLine); ++turns) {
                    if (turns == kMaxTurns) throw ReplayError(s.nLine, "Do While never ends");
                    Block(s.aBody);
                    line_ = s.nLine;
                }
                break;
            case Statement::Kind::MsgBox:
                // A MsgBox is only recorded in the trace, with id 0; nothing is shown.
                trace_.push_back({line_, 0, "MsgBox", textOf(Eval(s.cText))});
                break;
            case Statement::Kind::Object:
                Act(s.cText);
                break;
        }
    }

    // A target without a parenthesis names a scalar, and an undeclared one is created by the map
    // lookup. A target such as "A(2)" splits into the name A and the index text, with the last
    // character taken as the closing parenthesis.
    void Assign(const std::string& cTarget, const Value& value) {
        std::size_t open = cTarget.find('(');
        std::string name = Upper(cTarget.substr(0, open));
        if (open == std::string::npos) {
            Variable& variable = variables_[name];
            if (variable.lArray) throw ReplayError(line_, name + " is an array");
            variable.uValue = value;
            return;
        }
        element(name, Eval(cTarget.substr(open + 1, cTarget.size() - open - 2))) = value;
    }

    // Indexes are 1-based and checked before truncation, so with three elements 0.5 and 4 are
    // errors, while 2.7 reaches a(2).
    Value& element(const std::string& cName, const Value& index) {
        auto found = variables_.find(cName);
        if (found == variables_.end() || !found->second.lArray)
            throw ReplayError(line_, cName + " is no array");
        double n = numberOf(index, line_);
        if (n < 1 || n > static_cast<double>(found->second.aElements.size()))
            throw ReplayError(line_, cName + "(" + textOf(index) + ") out of its bounds");
        return found->second.aElements[static_cast<std::size_t>(n) - 1];
    }

    // Expressions.
    Value Eval(const std::string& cText) {
        // toks_ and at_ are replaced here, so Eval must not be called while another expression is
        // being parsed. The whole text must be used up; leftover tokens raise "unknown statement".
        toks_ = tokens(cText, line_);
        at_ = 0;
        Value value = Expression();
        if (peek().eKind != Token::Kind::End) throw ReplayError(line_, "unknown statement");
        return value;
    }
    const Token& peek() const { return toks_[at_]; }
    // Symbols match exactly, and names match an upper-case keyword without regard to case, so and,
    // And and AND all match AND. The token is consumed only on a match.
    bool take(const std::string& cSymbol) {
        const Token& t = peek();
        if ((t.eKind == Token::Kind::Symbol && t.cText == cSymbol) ||
            (t.eKind == Token::Kind::Name && Upper(t.cText) == cSymbol)) {
            ++at_;
            return true;
        }
        return false;
    }
    void expect(const std::string& cSymbol) {
        if (!take(cSymbol)) throw ReplayError(line_, "expected " + cSymbol);
    }

    // And and Or share one level and apply left to right, with both sides always evaluated, so a
    // And b Or c is (a And b) Or c.
    Value Expression() {
        Value left = Comparison();
        for (;;) {
            if (take("AND")) {
                Value right = Comparison();
                left = truthOf(left, line_) && truthOf(right, line_);
            } else if (take("OR")) {
                Value right = Comparison();
                left = truthOf(left, line_) || truthOf(right, line_);
            } else {
                return left;
            }
        }
    }

    // At most one comparison is taken, so a = b = c leaves "= c" unread and Eval rejects it. Two
    // numbers compare by value; anything else compares as text, so 10 < "9" is true because "10"
    // sorts before "9".
    Value Comparison() {
        Value left = Sum();
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (!take(op)) continue;
            Value right = Sum();
            int order = 0;
            if (std::holds_alternative<double>(left) && std::holds_alternative<double>(right)) {
                double a = std::get<double>(left), b = std::get<double>(right);
                order = a < b ? -1 : a > b ? 1 : 0;
            } else {
                order = textOf(left).compare(textOf(right));
                order = order < 0 ? -1 : order > 0 ? 1 : 0;
            }
            std::string o = op;
            return o == "<>"   ? order != 0
                   : o == "<=" ? order <= 0
                   : o == ">=" ? order >= 0
                   : o == "="  ? order == 0
                   : o == "<"  ? order < 0
                               : order > 0;
        }
        return left;
    }

    // +, -, *, / and & share one level and apply left to right, so 2 + 3 * 4 gives 20, not 14. +
    // joins two texts but adds in every other case, so "2" + 3 gives 5, while & always joins the
    // texts.
    Value Sum() {
        Value left = Unary();
        for (;;) {
            if (take("&")) {
                left = textOf(left) + textOf(Unary());
            } else if (take("+")) {
                Value right = Unary();
                if (std::holds_alternative<std::string>(left) && std::holds_alternative<std::string>(right))
                    left = std::get<std::string>(left) + std::get<std::string>(right);
                else
                    left = numberOf(left, line_) + numberOf(right, line_);
            } else if (take("-")) {
                left = numberOf(left, line_) - numberOf(Unary(), line_);
            } else if (take("*")) {
                left = numberOf(left, line_) * numberOf(Unary(), line_);
            } else if (take("/")) {
                left = numberOf(left, line_) / numberOf(Unary(), line_);
            } else {
                return left;
            }
        }
    }

    // Minus and Not bind tighter than any operator and may nest, so -2 * 3 is (-2) * 3 and Not Not
    // 5 is True.
    Value Unary() {
        if (take("-")) return -numberOf(Unary(), line_);
        if (take("NOT")) return !truthOf(Unary(), line_);
        return Primary();
    }

    // The order of the checks is literals, parentheses, True and False, object kinds, then array
    // elements and variables. Because of that order, a variable named like a kind or like True
    // cannot be read.
    Value Primary() {
        Token t = peek();
        if (t.eKind == Token::Kind::Text || t.eKind == Token::Kind::Number) {
            ++at_;
            if (t.eKind == Token::Kind::Text) return t.cText;
            return std::stod(t.cText);
        }
        if (take("(")) {
            Value inner = Expression();
            expect(")");
            return inner;
        }
        if (t.eKind != Token::Kind::Name) throw ReplayError(line_, "unknown statement");
        std::string name = Upper(t.cText);
        if (name == "TRUE" || name == "FALSE") {
            ++at_;
            return name == "TRUE";
        }
        // An object reference in an expression yields only its Text or Enabled property.
        if (isKind(name)) {
            TWindow& object = Object();
            expect(".");
            std::string property = Upper(peek().cText);
            ++at_;
            if (property == "TEXT") return Text(object);
            if (property == "ENABLED") return object.IsEnabled();
            throw ReplayError(line_, "unknown property " + property);
        }
        // A name followed by ( is an array element. Otherwise the name must already exist in
        // variables_.
        ++at_;
        if (take("(")) {
            Value index = Expression();
            expect(")");
            return element(name, index);
        }
        auto found = variables_.find(name);
        if (found == variables_.end()) throw ReplayError(line_, "unknown name " + t.cText);
        return found->second.uValue;
    }

    // Trailing blanks of the window text are dropped so scripts compare against the visible text.
    // positionOf and Page trim their texts the same way.
    static std::string Text(const TWindow& window) {
        std::string text = kx::kit::GetWindowText(window.hWnd);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

    // Kind("reference"[, tpAttachChild]) or the kind alone (the one last attached); toks_ at the kind.
    TWindow& Object() {
        // Without a parenthesis, the kind alone refers to the object attached last. Its handle is
        // looked up again, so a handle that no longer maps to a window raises "no ... attached".
        std::string kind = Upper(peek().cText);
        ++at_;
        if (!take("(")) {
            auto last = attached_.find(kind);
            TWindow* window = last == attached_.end() ? nullptr : kx::kit::WindowFromHandle(last->second);
            if (window == nullptr) throw ReplayError(line_, "no " + kind + " attached");
            return *window;
        }
        // The reference is any expression, so it may be built from variables; its text is then
        // parsed into Key=Value pairs.
        Reference reference = ReadReference(textOf(Expression()));
        bool child = false;
        if (take(",")) {
            if (!take("TPATTACHCHILD")) throw ReplayError(line_, "unknown Window option");
            child = true;
        }
        expect(")");
        // A window is searched among the top-level windows, or inside the attached window with
        // tpAttachChild. Every other kind needs an attached window to search in.
        if (kind == "WINDOW") return FindWindow(reference, exe_, window(), child, line_);
        TWindow* parent = window();
        if (parent == nullptr) throw ReplayError(line_, "no window attached");
        return FindControl(kind, reference, *parent, line_);
    }

    // The window of the last Window(...).Attach, or null when none was attached or its handle no
    // longer maps to a window.
    TWindow* window() const {
        auto found = attached_.find("WINDOW");
        return found == attached_.end() ? nullptr : kx::kit::WindowFromHandle(found->second);
    }

    // Kind(...).Method arguments
    void Act(const std::string& cText) {
        // The statement is split into toks_ anew, then the object, the method name and a
        // comma-separated list of argument expressions are read up to End.
        toks_ = tokens(cText, line_);
        at_ = 0;
        std::string kind = Upper(peek().cText);
        TWindow& object = Object();
        expect(".");
        std::string method = Upper(peek().cText);
        ++at_;
        std::vector<Value> args;
        while (peek().eKind != Token::Kind::End) {
            args.push_back(Expression());
            if (!take(",") && peek().eKind != Token::Kind::End) throw ReplayError(line_, "unknown statement");
        }
        // Windows are traced with id 0 and controls with their nId.
        const int id = kind == "WINDOW" ? 0 : object.nId;
        auto arg = [&](std::size_t n) {
            if (n >= args.size()) throw ReplayError(line_, method + " without its value");
            return args[n];
        };
        // Attach only records the handle under its kind and sends no input. It is traced even when
        // the object is disabled, because the enabled check comes later.
        if (method == "ATTACH") {
            attached_[kind] = object.hWnd;
            trace_.push_back({line_, id, "Attach", ""});
            return;
        }
        const std::string cMethod = methodName(method);
        if (cMethod.empty()) throw ReplayError(line_, "unknown method " + method);
        // The traced value is the first argument's text, or "x,y" for a Click at a point.
        std::string value = args.empty() ? "" : textOf(args[0]);
        if (method == "CLICK" && args.size() >= 2) value = textOf(args[0]) + "," + textOf(args[1]);
        // A disabled object gets no input; the attempt is traced as Disabled with the value it
        // would have had.
        if (!object.IsEnabled()) {
            trace_.push_back({line_, id, "Disabled", value});
            return;
        }
        if (method == "SETTEXT") {
            // The click 3 pixels in from the left edge at mid-height gives the edit the focus
            // before the characters are sent.
            input_.Click(object, {3, object.nHeight() / 2});
            input_.Chars(object, "\x01" + textOf(arg(0)));
        } else if (method == "TYPE") {
            Type(object, textOf(arg(0)));
        } else if (method == "CLICK") {
            // Click defaults to the centre. Two arguments give a point inside the object, for
            // example Click 10, 5.
            kx::kit::Point at{object.nWidth() / 2, object.nHeight() / 2};
            if (args.size() >= 2)
                at = {static_cast<int>(numberOf(args[0], line_)), static_cast<int>(numberOf(args[1], line_))};
            input_.Click(object, at);
        } else if (method == "SELECT") {
            Choose(object, positionOf(object, textOf(arg(0))));
        } else if (method == "SELECTINDEX") {
            Choose(object, static_cast<int>(numberOf(arg(0), line_)));
        } else {
            // methodName has already rejected every other name, so only TextSelect reaches this
            // branch.
            Page(object, textOf(arg(0)));
        }
        // The action is traced only after its input went through, so a failing Select or
        // TextSelect leaves no trace line.
        trace_.push_back({line_, id, cMethod, value});
    }

    // Gives the spelling used in the trace; an empty result marks an unknown method.
    static std::string methodName(const std::string& cUpper) {
        for (const char* name : {"SetText", "Type", "Click", "Select", "SelectIndex", "TextSelect"})
            if (Upper(name) == cUpper) return name;
        return "";
    }

    // "{Intro}" is Enter, "{N+}" the plus key; the rest is typed as it is.
    void Type(TWindow& object, const std::string& cKeys) {
        // A click at the centre is sent only when the object lacks the focus. Text goes out in
        // runs between braces, so "ab{Intro}c" sends "ab", Enter, then "c". An opening brace
        // without a closing one takes the rest of the text as the key name.
        if (!object.HasFocus()) input_.Click(object, {object.nWidth() / 2, object.nHeight() / 2});
        std::size_t at = 0;
        while (at < cKeys.size()) {
            if (cKeys[at] != '{') {
                std::size_t brace = cKeys.find('{', at);
                input_.Chars(object, cKeys.substr(at, brace == std::string::npos ? brace : brace - at));
                at = brace == std::string::npos ? cKeys.size() : brace;
                continue;
            }
            std::size_t close = cKeys.find('}', at);
            std::string key =
                Upper(cKeys.substr(at + 1, close == std::string::npos ? close : close - at - 1));
            if (key == "INTRO")
                input_.Key(object, kx::kit::VK_RETURN);
            else if (key == "N+")
                input_.Chars(object, "+");
            else
                throw ReplayError(line_, "unknown key {" + key + "}");
            at = close == std::string::npos ? cKeys.size() : close + 1;
        }
    }

    // Returns the 1-based position of the first item equal to the text once its trailing blanks
    // are dropped. List boxes and combo boxes both keep their items in aItems.
    int positionOf(TWindow& object, const std::string& cItem) {
        const std::vector<std::string>* items = nullptr;
        if (auto* list = dynamic_cast<kx::kit::TListBox*>(&object)) items = &list->aItems;
        if (auto* combo = dynamic_cast<kx::kit::TComboBox*>(&object)) items = &combo->aItems;
        if (items == nullptr) throw ReplayError(line_, "Select on a control without items");
        for (std::size_t n = 0; n < items->size(); ++n) {
            std::string item = (*items)[n];
            while (!item.empty() && item.back() == ' ')
                item.pop_back();
            if (item == cItem) return static_cast<int>(n) + 1;
        }
        throw ReplayError(line_, "no item " + cItem);
    }

    // The nPos-th item (1 the first) by the keyboard, once the click gave the control the focus; a combo
    // box's list opens with the click and takes the item with Enter.
    void Choose(TWindow& object, int nPos) {
        // Home moves to the first item and each Down to the next, so position 3 sends Home, Down,
        // Down. Positions 1 and below send Home only.
        auto* combo = dynamic_cast<kx::kit::TComboBox*>(&object);
        if (!combo && !dynamic_cast<kx::kit::TListBox*>(&object))
            throw ReplayError(line_, "Select on a control without items");
        input_.Click(object, {object.nWidth() / 2, object.nHeight() / 2});
        input_.Key(object, kx::kit::VK_HOME);
        for (int n = 1; n < nPos; ++n)
            input_.Key(object, kx::kit::VK_DOWN);
        if (combo) input_.Key(object, kx::kit::VK_RETURN);
    }

    // A folder's page by its prompt: the first tab clicked, then the keyboard.
    void Page(TWindow& object, const std::string& cPrompt) {
        // Prompts are compared without their & marks and trailing blanks, so "&General " matches
        // "General"; the first match wins.
        auto* folder = dynamic_cast<kx::kit::TFolder*>(&object);
        if (folder == nullptr) throw ReplayError(line_, "TextSelect on a control without pages");
        int page = 0;
        for (std::size_t n = 0; n < folder->aPrompts.size() && page == 0; ++n) {
            std::string prompt = folder->aPrompts[n];
            std::erase(prompt, '&');
            while (!prompt.empty() && prompt.back() == ' ')
                prompt.pop_back();
            if (prompt == cPrompt) page = static_cast<int>(n) + 1;
        }
        if (page == 0) throw ReplayError(line_, "no page " + cPrompt);
        // Clicking inside the first tab gives the folder the focus, and each Right moves one page,
        // so page 3 needs two.
        input_.Click(object, {kFirstTab, kFirstTab});
        for (int n = 1; n < page; ++n)
            input_.Key(object, kx::kit::VK_RIGHT);
    }

    static constexpr int kMaxTurns = 100000;
    static constexpr int kFirstTab = 6;  // a point inside the first tab of a folder

    Script script_;
    std::string exe_;
    Input& input_;
    std::vector<TraceLine> trace_;
    // Keys are upper-case names; Dim and Assign create the entries.
    std::map<std::string, Variable> variables_;
    std::map<std::string, kx::kit::Handle> attached_;  // the window and the last object of each kind
    // toks_ and at_ hold the expression being parsed; Eval and Act reset both.
    std::vector<Token> toks_;
    std::size_t at_ = 0;
    // The script line of the current statement, named by every ReplayError raised here.
    int line_ = 0;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const TraceLine& step) {
    return out << "line " << step.nLine << " id " << step.nId << " " << step.cAction << " " << step.cValue;
}

// The whole script is parsed first, so a fault in its structure anywhere is raised before any
// input is sent.
std::vector<TraceLine> Replay(const std::string& cScript, const std::string& cExe, Input& oInput) {
    return Interpreter(ReadScript(cScript), cExe, oInput).Run();
}

}  // namespace kxtest::testtool
