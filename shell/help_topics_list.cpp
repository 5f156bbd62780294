/*
 * Turns a topics table chosen by the user into a SETAHELPTOPICS({...}) expression on the
 * clipboard, with one {TOPIC, PAGINA, MARCADOR} row per record in table order.
 */
#include "shell/help_topics_list.h"

#include <string>

#include "foundation/messages.h"
#include "looks/alias_fields.h"
#include "platform/db/engine.h"
#include "platform/kit/backend.h"
#include "platform/kit/common_dialogs.h"
#include "platform/os/file_functions.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/table_open.h"

namespace kx::shell {
namespace {

constexpr char kAlias[] = "topics";

// A text as a literal: between double quotes, or single ones, or its pieces joined around CHR(34).
std::string literal(std::string_view cText) {
    // Double quotes are preferred, then single ones; only a text holding both kinds is split, so
    // a"b'c becomes "a" + CHR(34) + "b'c".
    if (cText.find('"') == std::string_view::npos) return "\"" + std::string(cText) + "\"";
    if (cText.find('\'') == std::string_view::npos) return "'" + std::string(cText) + "'";
    std::string out;
    std::size_t start = 0;
    for (std::size_t quote = cText.find('"'); quote != std::string_view::npos;
         quote = cText.find('"', start)) {
        out += "\"" + std::string(cText.substr(start, quote - start)) + "\" + CHR(34) + ";
        start = quote + 1;
    }
    return out + "\"" + std::string(cText.substr(start)) + "\"";
}

std::string valueLiteral(const rt::Value& value, bool lTrim) {
    if (value.isNumber()) return std::string(rt::alltrim(rt::str(value)));
    // Values that are neither numbers nor strings are written as an empty literal.
    std::string text = value.isString() ? value.string() : std::string();
    return literal(lTrim ? std::string(rt::alltrim(text)) : text);
}

}  // namespace

int MAKELISTHELP() {
    std::optional<std::string> file =
        kit::ChooseFile({.cTitle = "Tabla de temas", .cMask = "topics.dbf|topics.dbf"});
    if (!file || !os::fileExists(*file)) {
        foundation::MSGINFO(rt::Value::string("Proceso cancelado"));
        return 0;
    }
    // A failed open returns 0 with no message of its own here.
    if (!tables::LNETUSE(*file, {.cAlias = kAlias})) return 0;
    db::WorkArea& topics = *db::workspace().area(std::string_view(kAlias));
    std::string rows;
    for (db::goTop(topics); !topics.eof(); db::skip(topics)) {
        // TOPIC keeps its blanks while PAGINA and MARCADOR are trimmed; an empty table gives
        // SETAHELPTOPICS({}).
        rows += std::string(rows.empty() ? "" : ", ") + "{" +
                valueLiteral(looks::FieldOf(kAlias, "TOPIC"), false) + ", " +
                valueLiteral(looks::FieldOf(kAlias, "PAGINA"), true) + ", " +
                valueLiteral(looks::FieldOf(kAlias, "MARCADOR"), true) + "}";
    }
    // The work area is closed through the number of its alias before the clipboard is set.
    db::workspace().close(db::workspace().numberOf(kAlias));
    kit::CurrentBackend().SetClipboardText("SETAHELPTOPICS({" + rows + "})");
    foundation::MSGINFO(rt::Value::string(rt::toCp1252("Operación terminada")));
    return 0;
}

}  // namespace kx::shell
