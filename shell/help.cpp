/*
 * Keeps the help settings in one state record and routes help requests to HtmlHelpA in hhctrl.ocx.
 * InstallHelp registers htmlHelpA under that name, which turns each call into a ShowHelp view.
 * SETAHELPTOPICS fills the table that GETURLFROMTOPIC uses to turn a numeric topic into a page
 * name.
 */
#include "shell/help.h"

#include <vector>

#include "foundation/messages.h"
#include "platform/kit/help_request.h"
#include "platform/kit/window_functions.h"
#include "platform/os/file_functions.h"
#include "platform/os/native_calls.h"
#include "platform/rt/array.h"
#include "platform/rt/clock.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "shell/help_window.h"

namespace kx::shell {
namespace {

using rt::Value;

constexpr std::int64_t kDisplayTopic = 0;
constexpr std::int64_t kDisplayIndex = 2;
constexpr std::int64_t kDisplaySearch = 3;

struct TopicRow {
    std::string cTopic;
    std::string cPage;
};

struct HelpState {
    std::string cFile;
    Value xTopic;
    std::vector<TopicRow> aTopics;
    std::optional<std::uint32_t> nLastTopic;  // the tick count, which only moves forward
};
HelpState state;

// The help file in the current folder.
std::string helpPath() {
    // The path is built from the current folder at each call, so a folder change moves where the
    // file is looked for.
    return os::currentDirectory() + "\\" + state.cFile;
}

std::string textOf(const Value& value) {
    return value.isString() ? value.string() : std::string();
}

// HtmlHelpA(hWnd, "file::\page#mark", command, data); the query of a search travels as the data's text.
os::NativeValue htmlHelpA(std::span<os::NativeValue> arguments) {
    const std::string target = os::textArgument(arguments, 1);
    const std::int64_t command = os::numberArgument(arguments, 2);
    // For example "C:\app\help.chm::\html\intro.htm#part" gives the file "C:\app\help.chm" and the
    // page "/html/intro.htm#part"; without "::" the page is empty.
    std::size_t colons = target.find("::");
    const std::string file = target.substr(0, colons);
    std::string page = colons == std::string::npos ? std::string() : target.substr(colons + 2);
    for (char& c : page)
        if (c == '\\') c = '/';
    bool shown = false;
    if (command == kDisplayTopic) shown = ShowHelp(file, HelpView::Topic, page, "");
    if (command == kDisplayIndex) shown = ShowHelp(file, HelpView::Index, "", "");
    if (command == kDisplaySearch)
        shown = ShowHelp(file, HelpView::Search, "", os::textArgument(arguments, 3));
    // The result is the help window's handle when a view was shown, else 0.
    kit::TWindow* window = shown ? HelpWindow() : nullptr;
    return std::int64_t(window ? window->hWnd : 0);
}

std::optional<std::int64_t> callHtmlHelp(kit::Handle hWnd, const std::string& cFile, std::int64_t nCommand,
                                         os::NativeValue data) {
    std::vector<os::NativeValue> arguments{std::int64_t(hWnd), cFile, nCommand, std::move(data)};
    os::NativeCall call = os::callNative("hhctrl.ocx", "HtmlHelpA", arguments);
    // A call that cannot be made shows its alert and gives nothing; a non-numeric result counts as
    // 0.
    if (!call.called) {
        foundation::MSGALERT(Value::string(call.alert));
        return std::nullopt;
    }
    const auto* number = std::get_if<std::int64_t>(&call.result);
    return number ? *number : 0;
}

}  // namespace

void SETHELPFILE(const std::string& cFile) {
    state.cFile = cFile;
}

std::string GETHELPFILE() {
    return state.cFile;
}

void HELPSETTOPIC(const Value& xTopic) {
    state.xTopic = xTopic;
}

void HELPTOPIC(const Value& xTopic) {
    // A nil topic falls back to the one set by HELPSETTOPIC.
    const Value topic = xTopic.isNil() ? state.xTopic : xTopic;
    std::string page;
    std::string mark;
    if (topic.isString()) {
        const std::string text = topic.string();
        std::size_t hash = text.find('#');
        // Text splits at the first "#", so "intro#part" gives page "intro" and mark "part";
        // numbers go through the topic table.
        page = text.substr(0, hash);
        if (hash != std::string::npos) mark = text.substr(hash + 1);
    } else if (topic.isNumber()) {
        page = GETURLFROMTOPIC(topic);
    }
    const std::uint32_t now = rt::clock().tickCount();
    if (!page.empty()) {
        if (state.cFile.empty()) {
            foundation::MSGALERT(Value::string(rt::toCp1252("No se definió el fichero de ayuda")));
        } else if (!os::fileExists(helpPath())) {
            foundation::MSGALERT(Value::string("No se encuentra " + helpPath()));
        } else if (!state.nLastTopic || now - *state.nLastTopic > 1000) {
            HTMLHELP(kit::GetActiveWindow(),
                     helpPath() + "::\\html\\" + page + ".htm" + (mark.empty() ? "" : "#" + mark),
                     kDisplayTopic, 0);
        }
    } else {
        // When there is no page, from no topic or an unknown number, the index opens instead.
        HELPINDEX();
    }
    // The time is recorded on every call, even after an alert or the index, so any call starts a
    // new 1000-tick wait.
    state.nLastTopic = now;
}

void HELPINDEX() {
    HTMLHELP(kit::GetActiveWindow(), helpPath(), kDisplayIndex, 0);
}

void WINHELP(const std::optional<std::string>& cFile) {
    HTMLHELP(kit::GetActiveWindow(), cFile.value_or(helpPath()), kDisplayIndex, 0);
}

void HELPSEARCH(const std::string& cQuery) {
    HTMLSEARCH(helpPath(), cQuery);
}

void HELPPOPUP() {}

int SETAHELPTOPICS(const Value& aTopics) {
    state.aTopics.clear();
    if (!aTopics.isArray()) return 0;
    for (const Value& row : aTopics.array().items()) {
        // Rows with fewer than two items are skipped. Item 1 is the topic, with numbers trimmed to
        // text so 15 becomes "15", and item 2 is the page; the function always returns 0.
        if (!row.isArray() || row.array().size() < 2) continue;
        const Value topic = row.array().at(1);
        state.aTopics.push_back({topic.isNumber() ? std::string(rt::alltrim(rt::str(topic))) : textOf(topic),
                                 textOf(row.array().at(2))});
    }
    return 0;
}

std::string GETURLFROMTOPIC(const Value& xTopic) {
    const std::string topic(rt::alltrim(xTopic.isNumber() ? rt::str(xTopic) : textOf(xTopic)));
    for (const TopicRow& row : state.aTopics)
        if (row.cTopic == topic) return row.cPage;
    return {};
}

std::optional<std::int64_t> HTMLHELP(kit::Handle hWnd, const std::string& cFile, std::int64_t nCommand,
                                     std::int64_t nData) {
    return callHtmlHelp(hWnd, cFile, nCommand, nData);
}

std::optional<std::int64_t> HTMLHELPCTX(kit::Handle hWnd, const std::string& cFile, std::int64_t nCommand,
                                        const std::string& cData) {
    return callHtmlHelp(hWnd, cFile, nCommand, cData);
}

std::optional<std::int64_t> HTMLSEARCH(const std::string& cFile, const std::string& cQuery) {
    // The query record (size 32, not Unicode, proximity -1, not run) opens the search with the query filled
    // in.
    return callHtmlHelp(0, cFile, kDisplaySearch, cQuery);
}

void InstallHelp() {
    os::registerNativeFunction("hhctrl.ocx", "HtmlHelpA", htmlHelpA);
    // Help id 0 is passed as nil, so it opens the topic set by HELPSETTOPIC.
    kit::SetHelpHandler([](int nHelpId) { HELPTOPIC(nHelpId ? Value::integer(nHelpId) : Value()); });
}

void ResetHelp() {
    CloseHelpWindow();
    state = {};
}

}  // namespace kx::shell
