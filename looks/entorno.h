#pragma once
// The option "Entorno": the user's stored window sizes and list fonts thrown away (dialog 20015) and the look
// read again from the user's row.

namespace kx::looks {

// Nothing while an option window is open (LFREEMENU).
void ENTORNO();

}  // namespace kx::looks
