/*
 * Turns a script's text into a Script, one line at a time. ReadScriptText skips blank and "#"
 * lines and gives each other line to a LineReader, which pulls out a step name and its
 * parenthesised arguments. Those go to step, which checks the argument count against a table and
 * calls the matching Script method. After the first step on a line, only .In and .DuringWork may
 * follow, each joined by a dot. Any ScriptError raised while reading a line is thrown again with
 * that line's number in front.
 */
#include "platform/kit/backend/headless/script_text.h"

#include <cctype>
#include <charconv>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit/backend/headless/script_driver.h"
#include "platform/kit/messages.h"
#include "platform/rt/text.h"

namespace kx::kit::headless {
namespace {

// The names key() accepts in place of a number; as a function-local static the map is built once,
// on first use.
const std::map<std::string, unsigned>& virtualKeys() {
    static const std::map<std::string, unsigned> keys = {{"VK_BACK", VK_BACK},       {"VK_TAB", VK_TAB},
                                                         {"VK_RETURN", VK_RETURN},   {"VK_SHIFT", VK_SHIFT},
                                                         {"VK_CONTROL", VK_CONTROL}, {"VK_MENU", VK_MENU},
                                                         {"VK_ESCAPE", VK_ESCAPE},   {"VK_SPACE", VK_SPACE},
                                                         {"VK_PRIOR", VK_PRIOR},     {"VK_NEXT", VK_NEXT},
                                                         {"VK_END", VK_END},         {"VK_HOME", VK_HOME},
                                                         {"VK_LEFT", VK_LEFT},       {"VK_UP", VK_UP},
                                                         {"VK_RIGHT", VK_RIGHT},     {"VK_DOWN", VK_DOWN},
                                                         {"VK_INSERT", VK_INSERT},   {"VK_DELETE", VK_DELETE},
                                                         {"VK_F1", VK_F1},           {"VK_F4", VK_F4}};
    return keys;
}

// One argument: a number, a name or a string (its text, quotes and escapes resolved).
struct Argument {
    // True for a quoted argument: number rejects it, key skips the name lookup for it, and text
    // requires it.
    bool lString = false;
    // For a quoted argument, the text with its escapes removed; otherwise the raw word with
    // trailing blanks trimmed.
    std::string cText;
};

// Reads one line: calls of the form Name(arguments) joined by dots.
class LineReader {
  public:
    explicit LineReader(std::string_view line) : line_(line) {}

    // Blanks are skipped first, so trailing spaces after the last call count as the end of the
    // line.
    bool done() {
        skipBlanks();
        return at_ == line_.size();
    }
    void expect(char c) {
        skipBlanks();
        if (at_ >= line_.size() || line_[at_] != c) fail(std::string("expected '") + c + "'");
        ++at_;
    }
    // A run of letters, digits and underscores; an empty run fails, so a line like "(1)" or
    // "Click(1).(" reports a missing step.
    std::string name() {
        skipBlanks();
        std::size_t start = at_;
        while (at_ < line_.size() &&
               (std::isalnum(static_cast<unsigned char>(line_[at_])) || line_[at_] == '_'))
            ++at_;
        if (start == at_) fail("expected a step");
        return std::string(line_.substr(start, at_ - start));
    }
    // "()" gives an empty list; otherwise arguments are separated by commas up to ')'. A trailing
    // comma, as in "Click(1,)", reaches argument at ')' and fails as a missing argument.
    std::vector<Argument> arguments() {
        expect('(');
        std::vector<Argument> out;
        skipBlanks();
        if (at_ < line_.size() && line_[at_] == ')') {
            ++at_;
            return out;
        }
        while (true) {
            out.push_back(argument());
            skipBlanks();
            if (at_ < line_.size() && line_[at_] == ',') {
                ++at_;
                continue;
            }
            expect(')');
            return out;
        }
    }
    // ReadScriptText catches this and puts the line number in front of the reason.
    [[noreturn]] void fail(const std::string& why) const { throw ScriptError(why); }

  private:
    void skipBlanks() {
        while (at_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[at_])))
            ++at_;
    }
    Argument argument() {
        skipBlanks();
        if (at_ < line_.size() && line_[at_] == '"') {
            ++at_;
            Argument text{true, {}};
            while (at_ < line_.size() && line_[at_] != '"') {
                if (line_[at_] == '\\' && at_ + 1 < line_.size()) ++at_;
                text.cText += line_[at_++];
            }
            expect('"');
            return text;
        }
        // An unquoted word runs up to the next comma or ')', so it may hold inner spaces; leading
        // blanks were skipped above and trailing ones are trimmed below.
        std::size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ',' && line_[at_] != ')')
            ++at_;
        std::string word(line_.substr(start, at_ - start));
        while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back())))
            word.pop_back();
        if (word.empty()) fail("an argument is missing");
        return {false, word};
    }

    std::string_view line_;
    std::size_t at_ = 0;
};

// Decimal, or hexadecimal after a 0x or 0X prefix. The whole word must be used, so "12px" fails,
// and a value out of range for long long also fails. A leading minus works for decimal, as in
// Wheel's "-1".
long long number(const Argument& a) {
    if (a.lString) throw ScriptError("expected a number, found \"" + a.cText + "\"");
    bool hex = a.cText.starts_with("0x") || a.cText.starts_with("0X");
    std::string_view digits = std::string_view(a.cText).substr(hex ? 2 : 0);
    long long value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (error != std::errc() || end != digits.data() + digits.size())
        throw ScriptError("expected a number, found " + a.cText);
    return value;
}

int id(const Argument& a) {
    return static_cast<int>(number(a));
}

// An unquoted name found in virtualKeys gives its code; anything else is read as a number, so a
// quoted "VK_RETURN" or an unknown name fails as not a number.
unsigned key(const Argument& a) {
    if (auto found = virtualKeys().find(a.cText); !a.lString && found != virtualKeys().end())
        return found->second;
    return static_cast<unsigned>(number(a));
}

// Quoted arguments only; the file's UTF-8 becomes CP1252 for the step.
std::string text(const Argument& a) {
    if (!a.lString) throw ScriptError("expected a text in quotes, found " + a.cText);
    return rt::toCp1252(a.cText);
}

// Reads x from a[first] and y from a[first + 1]; step has already checked the count. For Drag's
// five arguments, the id is at 0, the start point at 1 and 2, and the end point at 3 and 4.
Point point(const std::vector<Argument>& a, std::size_t first) {
    return {static_cast<int>(number(a[first])), static_cast<int>(number(a[first + 1]))};
}

void step(Script& script, const std::string& name, const std::vector<Argument>& a) {
    // The exact number of arguments each step takes; a name missing here is reported as an unknown
    // step.
    static const std::map<std::string, std::size_t> counts = {
        {"Click", 1},        {"ClickAt", 3},      {"DoubleClick", 3},   {"RightClick", 3}, {"Hover", 3},
        {"Drag", 5},         {"Wheel", 4},        {"Hold", 1},          {"Release", 1},    {"Type", 2},
        {"Key", 1},          {"Close", 0},        {"FireTimer", 0},     {"Advance", 1},    {"ChooseFile", 1},
        {"ChooseFolder", 1}, {"ChooseColour", 1}, {"CancelChooser", 0}, {"In", 1},         {"DuringWork", 0}};
    auto count = counts.find(name);
    if (count == counts.end()) throw ScriptError("unknown step " + name);
    if (a.size() != count->second)
        throw ScriptError(name + " takes " + std::to_string(count->second) + " arguments");
    // At most one branch matches. Each argument is converted before its Script call, so a bad
    // argument throws before the step is added.
    if (name == "Click") script.Click(id(a[0]));
    if (name == "ClickAt") script.ClickAt(id(a[0]), point(a, 1));
    if (name == "DoubleClick") script.DoubleClick(id(a[0]), point(a, 1));
    if (name == "RightClick") script.RightClick(id(a[0]), point(a, 1));
    if (name == "Hover") script.Hover(id(a[0]), point(a, 1));
    if (name == "Drag") script.Drag(id(a[0]), point(a, 1), point(a, 3));
    if (name == "Wheel") script.Wheel(id(a[0]), point(a, 1), static_cast<int>(number(a[3])));
    if (name == "Hold") script.Hold(key(a[0]));
    if (name == "Release") script.Release(key(a[0]));
    if (name == "Type") script.Type(id(a[0]), text(a[1]));
    if (name == "Key") script.Key(key(a[0]));
    if (name == "Close") script.Close();
    if (name == "FireTimer") script.FireTimer();
    if (name == "Advance") script.Advance(static_cast<std::uint32_t>(number(a[0])));
    if (name == "ChooseFile") script.ChooseFile(text(a[0]));
    if (name == "ChooseFolder") script.ChooseFolder(text(a[0]));
    if (name == "ChooseColour") script.ChooseColour(static_cast<Colour>(number(a[0])));
    if (name == "CancelChooser") script.CancelChooser();
    if (name == "In") script.In(text(a[0]));
    if (name == "DuringWork") script.DuringWork();
}

}  // namespace

Script ReadScriptText(std::string_view text) {
    Script script;
    // getline splits on '\n'; the '\r' removed below makes CRLF files read the same.
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t first = line.find_first_not_of(" \t");
        // Lines of only spaces and tabs, or whose first non-blank character is '#', are skipped
        // but still counted in the line number.
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            LineReader reader(line);
            std::string name = reader.name();
            // In and DuringWork are accepted only after a dot that follows a step:
            // "Click(5).In("Main")" reads, a line starting with In(...) fails.
            if (name == "In" || name == "DuringWork") reader.fail("a line starts with a step");
            step(script, name, reader.arguments());
            // Any chain of them may follow, as in Click(5).In("Main").DuringWork(); anything else
            // after a step, such as a second Click, fails.
            while (!reader.done()) {
                reader.expect('.');
                std::string then = reader.name();
                if (then != "In" && then != "DuringWork")
                    reader.fail("only .In and .DuringWork follow a step");
                step(script, then, reader.arguments());
            }
        } catch (const ScriptError& error) {
            throw ScriptError("line " + std::to_string(number) + ": " + error.what());
        }
    }
    return script;
}

}  // namespace kx::kit::headless
