#pragma once
// The process-wide settings that the start-up initialises, each read and written only through its accessor:
// called without a value it returns the setting, called with one it stores it first and returns it.

#include <optional>
#include <string>

#include "platform/rt/value.h"

namespace kx::foundation {

// The data root: a folder ending in a backslash to which file names are appended.
std::string CPATHSTART(std::optional<std::string> cPath = {});
// Network use and the largest edition: one setting under two names.
bool LNETWORK(std::optional<bool> lNetwork = {});
bool LZENDA(std::optional<bool> lZenda = {});
bool LLUMINA(std::optional<bool> lLumina = {});
std::string CPATHEXE(std::optional<std::string> cPath = {});
std::string CPATHINFORME(std::optional<std::string> cPath = {});
std::string CPATHDBFDELEGACION(std::optional<std::string> cPath = {});

// The three-element menu-mode array, shared (not a copy). Element n (1 to 3) becomes v when v is not empty.
rt::Value AMENUMODE(int n = 0, const rt::Value& v = {});

// The print destinations the report printing base offers.
bool LDEST_PANTALLA();
bool LDEST_IMPRESORA();
bool LDEST_FICHERO();
bool LDEST_HTML();
bool LDEST_EXCEL();
// Recomputes the destination flags: all on, the spreadsheet only in the largest edition.
void UPDATEPRINTINGOPTIONS();

// Back to the values before any start-up: texts "", edition flags false, destinations on, menu mode empty.
void resetSettings();

}  // namespace kx::foundation
