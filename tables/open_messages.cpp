/*
 * Builds the Spanish texts told when a table or view fails to open or be created, chosen by the
 * operating-system code of the failure, and shows them through the foundation's boxes. Codes 2, 3
 * and 4 get the missing-file, missing-folder and too-many-files texts, and 5 and 32 get the access
 * texts. displayName and displayFolder split a path after its last backslash, slash or colon.
 */
#include "tables/open_messages.h"

#include "platform/rt/text.h"
#include "tables/foundation_calls.h"

namespace kx::tables {
namespace {

using rt::operator""_cp;

// A line break as the message boxes take it: line feed, then carriage return.
constexpr std::string_view kBreak = "\n\r";

std::string attention() {
    return "Atención"_cp;
}

std::string accessDenied() {
    return "Acceso denegado";
}

// The index just past the last backslash, slash or colon, or 0 when there is none:
// "c:\kx\USUARIOS.DBF" gives 6, "a:b" gives 2.
std::size_t nameStart(std::string_view cFile) {
    std::size_t slash = cFile.find_last_of("\\/:");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string tooManyFilesText() {
    return std::string("Ha superado el máximo número de ficheros abiertos."_cp) + std::string(kBreak) +
           "Debe cerrar algún proceso activo"_cp + std::string(kBreak) +
           " o reconfigurar el parámetro FILES del CONFIG.SYS"_cp;
}

// The folder is named through displayFolder; application is the word closing the sentence, and
// each caller picks its capitalisation.
std::string missingFolderText(std::string_view cFile, std::string_view application) {
    return "El directorio :" + displayFolder(cFile) + " no existe o no es accesible." + std::string(kBreak) +
           "Compruebe los directorios de la " + std::string(application);
}

std::string openErrorText() {
    return "Error en la apertura de ficheros." + std::string(kBreak) + "Revise los procesos abiertos";
}

}  // namespace

// Everything from the first dot on is dropped, so "c:\kx\libro.v2.dbf" gives "Libro"; the name is
// upper-cased and then all but its first letter lowered, e.g. "USUARIOS" to "Usuarios".
std::string displayName(std::string_view cFile) {
    std::string_view name = cFile.substr(nameStart(cFile));
    name = name.substr(0, name.find('.'));
    std::string upperName = rt::upper(name);
    // An empty name (nothing after the folder, or a leading dot) is returned as is.
    if (upperName.empty()) return upperName;
    return upperName.substr(0, 1) + rt::lower(std::string_view(upperName).substr(1));
}

std::string displayFolder(std::string_view cFile) {
    // Empty when the path has no separator; the trailing separator is kept.
    return rt::upper(cFile.substr(0, nameStart(cFile)));
}

// True when a message was shown for the code; any other code shows nothing and leaves the caller
// to decide.
bool tellTableOpenFailure(int code, std::string_view cFile) {
    switch (code) {
        case 2:
            showStop("No se ha encontrado el fichero que se intentaba abrir :" + displayName(cFile) +
                         ".dbf." + std::string(kBreak) +
                         "Compruebe que este fichero exista en el directorio :" + std::string(kBreak) +
                         displayFolder(cFile),
                     attention());
            return true;
        case 3:
            showStop(missingFolderText(cFile, "aplicación"_cp), attention());
            return true;
        case 4:
            showStop(tooManyFilesText(), attention());
            return true;
        case 5:
        // Codes 5 and 32 share the exclusive-access alert.
        case 32:
            showAlert("Es necesario tener acceso exclusivo al fichero " + displayName(cFile) +
                          ".dbf. Revise los procesos abiertos",
                      accessDenied());
            return true;
        default:
            return false;
    }
}

// Unlike the table texts, the folder follows on the same line and the name ends without a period;
// the access codes get an info box rather than an alert, and unknown codes show nothing.
void tellViewOpenFailure(int code, std::string_view cFile) {
    switch (code) {
        case 2:
            showStop("No se ha encontrado el fichero que se intentaba abrir :" + displayName(cFile) + ".dbf" +
                         std::string(kBreak) +
                         "Compruebe que este fichero exista en el directorio :" + displayFolder(cFile),
                     attention());
            break;
        case 3:
            showStop(missingFolderText(cFile, "Aplicación"_cp), attention());
            break;
        case 4:
            showStop(tooManyFilesText(), attention());
            break;
        case 5:
        case 32:
            showInfo(openErrorText(), accessDenied());
            break;
        default:
            break;
    }
}

// Only codes 3 and 5 are told; 32 and every other code stay silent.
void tellViewCreateFailure(int code, std::string_view cFile) {
    if (code == 3) showStop(missingFolderText(cFile, "aplicación"_cp), attention());
    if (code == 5) showInfo(openErrorText(), accessDenied());
}

// Shown in an alert box, whereas the openers' too-many-files case uses a stop box.
void tellTooManyFiles() {
    showAlert(tooManyFilesText(), attention());
}

}  // namespace kx::tables
