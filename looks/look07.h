#pragma once
// The host's 2007 look of the colour dialog: without the list-style part, the rest moved right.

namespace kx::kit {
class TWindow;
}

namespace kx::looks {

// Only when the host's LLOOK07() is true. Children whose text matches " Estilo de listas", "Configurar" or
// "&Líneas", and the list 300, are hidden; children whose text matches none of "&Aceptar", "&Cancelar",
// "A&yuda" move 110 pixels right, "C&olores" and "&Fuentes" 50 more. A text matches an entry that begins
// with it, so a child without text matches (it is hidden and stays where it is).
void HIDEFROMLOOK07(kit::TWindow& oDlg);

}  // namespace kx::looks
