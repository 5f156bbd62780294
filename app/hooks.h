#pragma once
// The updater's answers to the hooks that the shared library calls (a host product supplies its own), and the
// registration of the updater's public functions under their names, so that stored expressions and a host
// reach them.

#include <string_view>

namespace kx::app {

// Registered as "__PRODUCT": the product code in capitals.
std::string_view PRODUCT();
// The file name of the product's main program.
std::string_view APPMAINEXENAME();

// Registers every public function of the updater, main module first at start-up. The hooks that answer with
// nothing (AINDEXCHAIN, KX_ACONFIG, WL_AWLIST, LSWLOGO) and the five empty stubs exist only as registered
// names.
void registerUpdaterFunctions();

}  // namespace kx::app
