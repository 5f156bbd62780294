#pragma once
// The registration of the updater's public functions under their names, so that stored expressions and a
// host reach them, with the hooks the updater answers itself (__PRODUCT, APPMAINEXENAME, AINDEXCHAIN,
// KX_ACONFIG, WL_AWLIST, LSWLOGO): their answers are the host's defaults (host/hooks.h), registered by name.

namespace kx::app {

// Registers every public function of the updater, main module first at start-up. The five empty stubs exist
// only as registered names.
void registerUpdaterFunctions();

}  // namespace kx::app
