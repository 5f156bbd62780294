#pragma once
// Every message of the user system about passwords, answers and access, worded in one place. Each shows one
// box and answers the value its callers expect (the yes/no ones, the answer).

#include <cstdint>

namespace kx::users {

bool CONTOBLIGATORIA();
bool CONTMENOS8CHARS();
bool CONFCONTNOVALIDA();
bool CONTANTINCORRECTA();
int CONTNOVALIDA();
bool PREGUNTARESPUESTAVACIA();
int PREGUNTAINCORRECTA();
bool USERDISABLETMP();
// The tries left: two, one, or none (the account is disabled); true while some are left.
bool PASSINCORRECTA(int nLeft);
// Whether the user wants to change now the password that expires on that day.
bool CADUCIDADPASS(std::int32_t dExpiry);
bool DIASAVISONOVALIDOS();
bool MSGACTUALIZARPERMISOS();
bool MSGMODIFYUSER();
int USUARIOSINPASS();
int SINPREGUNTA();
bool PREGUNTARESPUESTAINCORRECTA();

}  // namespace kx::users
