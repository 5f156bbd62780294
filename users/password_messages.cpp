/*
 * Shows the user system's message boxes. Plain notices go through info and MSGINFO; the yes/no
 * questions go through MSGYESNO and return its answer. The fixed results let a caller use a call
 * as the failing result of a check, as in `return CONTOBLIGATORIA();`, while the int ones answer
 * 0.
 */
#include "users/password_messages.h"

#include <string>

#include "foundation/messages.h"
#include "platform/rt/dates.h"
#include "platform/rt/text.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

// Every notice goes through MSGINFO with its text wrapped as a string value.
void info(const std::string& cText, const std::string& cTitle) {
    foundation::MSGINFO(Value::string(cText), cTitle);
}

const std::string kDisabled = "Usuario deshabilitado temporalmente, póngase en contacto con el Supervisor"_cp;

}  // namespace

bool CONTOBLIGATORIA() {
    info("La contraseña en el usuario es obligatoria."_cp, "Atención"_cp);
    return false;
}

bool CONTMENOS8CHARS() {
    info("La contraseña debe contener al menos 8 caracteres."_cp, "Información"_cp);
    return false;
}

bool CONFCONTNOVALIDA() {
    info("Los dos valores indicados para la nueva contraseña no coinciden, verifique los datos."_cp,
         "Información"_cp);
    return false;
}

bool CONTANTINCORRECTA() {
    info("La contraseña anterior no es correcta, verifique los datos"_cp, "Información"_cp);
    return false;
}

int CONTNOVALIDA() {
    info("Usuario sin contraseña definida o ésta no es válida. Debe definir una nueva contraseña."_cp,
         "Atención"_cp);
    return 0;
}

bool PREGUNTARESPUESTAVACIA() {
    info("Debe rellenar la pregunta y la respuesta", "Atención"_cp);
    return false;
}

int PREGUNTAINCORRECTA() {
    info("La respuesta no es correcta, vuélvalo a intentar."_cp, "Acceso denegado");
    return 0;
}

bool USERDISABLETMP() {
    info(kDisabled, "Acceso denegado");
    return false;
}

// A count of 0 or less shows the disabled-account message and answers false. Any positive count
// answers true; 1 is worded as one chance, and any count above 1 as two.
bool PASSINCORRECTA(int nLeft) {
    if (nLeft <= 0) return USERDISABLETMP();
    info("La contraseña es incorrecta, vuélvalo a intentar. Tiene "_cp +
             (nLeft == 1 ? "una oportunidad" : "dos oportunidades") + " más."_cp,
         "Acceso denegado");
    return true;
}

// Answers true only when the user chooses yes.
bool CADUCIDADPASS(std::int32_t dExpiry) {
    // The date is written in its own format; the process's date format stays as it is.
    return foundation::MSGYESNO(
        Value::string("Su contraseña caducará el "_cp + rt::dtoc(dExpiry, "dd/mm/yy") +
                      ". ¿desea cambiar ahora su contraseña ?"_cp),
        "Atención"_cp);
}

// The box only reports the refusal; comparing the value with the validity period is left to the
// caller.
bool DIASAVISONOVALIDOS() {
    info("El valor introducido debe ser menor al periodo de validez.", "Valor no válido"_cp);
    return false;
}

// The user's yes or no is the answer, with no default chosen here.
bool MSGACTUALIZARPERMISOS() {
    return foundation::MSGYESNO(
        Value::string(
            "Se ha cambiado la configuración del Grupo de Usuarios. ¿desea reflejar estos cambios en "
            "los usuarios pertenecientes a este grupo?"_cp),
        "Atención"_cp);
}

bool MSGMODIFYUSER() {
    return foundation::MSGYESNO(
        Value::string(
            "Se ha cambiado la asignación de grupo para este usuario. ¿desea conservar sus permisos y "
            "configuración actuales?"_cp),
        "Atención"_cp);
}

int USUARIOSINPASS() {
    info("Es necesario definir una contraseña válida para el usuario."_cp, "Información"_cp);
    return 0;
}

// Answers 0, like the other int messages, so a caller can return its call as a zero result.
int SINPREGUNTA() {
    info("Supervisor sin pregunta de control definida.", "Atención"_cp);
    return 0;
}

bool PREGUNTARESPUESTAINCORRECTA() {
    info("La contraseña no puede formar parte de la pregunta o respuesta"_cp, "Atención"_cp);
    return false;
}

}  // namespace kx::users
