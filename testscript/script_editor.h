#pragma once
// What the editor window "Scripts" offers by name besides TTestPartner::Show.

#include "platform/kit/window.h"
#include "testscript/test_partner.h"

namespace kx::testscript {

// The "Selec." header of an open editor's item list: the first call unmarks every item, the next marks them
// all. Nothing for a list that is not an open editor's.
void SELECCION(TTestPartner& oTP, kit::TWindow& oList);

}  // namespace kx::testscript
