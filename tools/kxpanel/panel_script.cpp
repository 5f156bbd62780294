/*
 * ParsePanelScript cuts each line at '#' and passes it to rule, which accepts "never reply", "exit
 * after N" or "on CODE" followed by actions separated by ';'. Each action is parsed by action into
 * a ScriptAction. The first error stops parsing and comes back with its 1-based line number. Rules
 * are kept in file order.
 */
#include "tools/kxpanel/panel_script.h"

#include <charconv>
#include <sstream>

namespace kx::kxpanel {
namespace {

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// The whole text must be a number: "12x", "" and "+5" fail, as do values out of range, such as
// "-1" for unsigned types.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "200ms" or "2s".
std::optional<std::uint32_t> duration(std::string_view text) {
    // "ms" is tried first because it also ends in "s": "200ms" gives 200 and "2s" gives 2000.
    if (text.ends_with("ms")) return parseNumber<std::uint32_t>(text.substr(0, text.size() - 2));
    if (text.ends_with("s")) {
        auto seconds = parseNumber<std::uint32_t>(text.substr(0, text.size() - 1));
        if (seconds) return *seconds * 1000;
    }
    return std::nullopt;
}

std::variant<ScriptAction, std::string> action(const std::vector<std::string>& w) {
    ScriptAction out;
    if (w.empty()) return std::string("an empty action");
    // Words after the keyword start at index 1.
    std::size_t i = 1;
    if (w[0] == "send") {
        out.lSend = true;
    } else if (w[0] == "reply-inside") {
        out.lInside = true;
    } else if (w[0] != "reply") {
        return "unknown action \"" + w[0] + "\"";
    }
    // The code is taken only if the next word is a number, so "reply result 7" leaves nCode empty
    // and the reply uses the record's own code.
    if (i < w.size()) {
        if (auto code = parseNumber<std::uint32_t>(w[i])) {
            out.nCode = code;
            ++i;
        }
    }
    if (out.lSend && !out.nCode) return std::string("send needs a code");
    // The remaining words are key-value pairs. "result" is refused on send and "after" on
    // reply-inside. A repeated key keeps its last value.
    for (; i < w.size(); i += 2) {
        if (i + 1 == w.size()) return "\"" + w[i] + "\" needs a value";
        if (w[i] == "result" && !out.lSend) {
            auto result = parseNumber<std::int32_t>(w[i + 1]);
            if (!result) return "bad result \"" + w[i + 1] + "\"";
            out.nResult = *result;
        } else if (w[i] == "after" && !out.lInside) {
            auto ms = duration(w[i + 1]);
            if (!ms) return "bad duration \"" + w[i + 1] + "\"";
            out.nAfterMs = *ms;
        } else {
            return "unexpected \"" + w[i] + "\"";
        }
    }
    return out;
}

std::optional<std::string> rule(const std::string& line, PanelScript& script) {
    std::vector<std::string> w = words(line);
    if (w.empty()) return std::nullopt;
    // Only the exact two words match; "never reply 5" falls through to the error below.
    if (w == std::vector<std::string>{"never", "reply"}) {
        script.lNeverReply = true;
        return std::nullopt;
    }
    if (w.size() == 3 && w[0] == "exit" && w[1] == "after") {
        auto count = parseNumber<unsigned>(w[2]);
        if (!count) return "bad count \"" + w[2] + "\"";
        script.nExitAfter = count;
        return std::nullopt;
    }
    // "on 1001" alone is rejected, because a rule needs at least one action word.
    if (w.size() < 3 || w[0] != "on")
        return std::string("expected \"on CODE ...\", \"never reply\" or \"exit after N\"");
    auto code = parseNumber<std::uint32_t>(w[1]);
    if (!code) return "bad code \"" + w[1] + "\"";
    ScriptRule parsed{*code, {}};
    // The raw line after the code is split at ';', which words would lose. A trailing ';' gives an
    // empty piece and the error "an empty action".
    std::string rest = line.substr(line.find(w[1]) + w[1].size());
    std::istringstream parts(rest);
    for (std::string part; std::getline(parts, part, ';');) {
        auto one = action(words(part));
        if (auto* error = std::get_if<std::string>(&one)) return *error;
        parsed.aActions.push_back(std::get<ScriptAction>(one));
    }
    script.aRules.push_back(std::move(parsed));
    return std::nullopt;
}

}  // namespace

std::variant<PanelScript, std::string> ParsePanelScript(std::string_view text) {
    PanelScript script;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        if (auto error = rule(line, script)) return "line " + std::to_string(number) + ": " + *error;
    }
    return script;
}

}  // namespace kx::kxpanel
