#pragma once
// The help functions: the product's compiled help file at a topic, at its index or at its search, through
// HtmlHelpA of "hhctrl.ocx" called by name (this library answers it with its help window). The help file's
// name and the current topic are kept here for the window kit (F1 of every window asks HELPTOPIC for its help
// id once registerFunctions has run).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/kit/window.h"
#include "platform/rt/value.h"

namespace kx::shell {

// The kit's help file name (a file of the current folder) and current topic.
void SETHELPFILE(const std::string& cFile);
std::string GETHELPFILE();
void HELPSETTOPIC(const rt::Value& xTopic);

void HELPTOPIC(const rt::Value& xTopic = {});
void HELPINDEX();
void WINHELP(const std::optional<std::string>& cFile = std::nullopt);
void HELPSEARCH(const std::string& cQuery = "");
void HELPPOPUP();
// Rows {topic as text, page, bookmark}; 0.
int SETAHELPTOPICS(const rt::Value& aTopics);
std::string GETURLFROMTOPIC(const rt::Value& xTopic);
// HtmlHelpA: its number, nothing (after the loading alert) when the library cannot be loaded.
std::optional<std::int64_t> HTMLHELP(kit::Handle hWnd, const std::string& cFile, std::int64_t nCommand,
                                     std::int64_t nData);
std::optional<std::int64_t> HTMLHELPCTX(kit::Handle hWnd, const std::string& cFile, std::int64_t nCommand,
                                        const std::string& cData);
std::optional<std::int64_t> HTMLSEARCH(const std::string& cFile, const std::string& cQuery);

// HtmlHelpA in the table of functions called by name, F1 to HELPTOPIC.
void InstallHelp();
// A process with no help asked yet (tests).
void ResetHelp();

}  // namespace kx::shell
