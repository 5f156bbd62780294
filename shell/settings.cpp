/*
 * Reads this library's product settings from one section of the installation settings. Each key
 * has a built-in default. Lists separated by commas, semicolons and bars are parsed into names,
 * application rows, families and colours. Each list goes through split, which trims every piece.
 * Malformed entries in the application, family and colour lists are dropped without a report, so a
 * bad setting shortens a list instead of failing.
 */
#include "shell/settings.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "foundation/installation_settings.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::shell {
namespace {

constexpr std::string_view kSection = "Productos";

std::string setting(std::string_view key, std::string fallback) {
    return foundation::installationSetting(kSection, key, [&] { return fallback; });
}

// Worked cases: "a, b" gives "a" and "b". "a,,b" keeps an empty middle piece. Empty text gives one
// empty piece, which is cleared below, so it yields no parts.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The comparison is <= so that text ending in a separator still yields a final empty piece.
    // For example, "a," gives "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        parts.emplace_back(rt::alltrim(text.substr(start, end - start)));
        start = end + 1;
    }
    if (parts.size() == 1 && parts.front().empty()) parts.clear();
    return parts;
}

// Only an integer filling the whole text counts. "12" gives 12, while "12a" or " 12" give nothing,
// so callers trim first.
std::optional<std::int64_t> number(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Builds "Producto 2,Producto 3" and so on up to "Producto 25", which is 24 names.
std::string defaultNames() {
    std::string names;
    for (int row = 2; row <= 25; ++row)
        names += (row > 2 ? "," : "") + std::string("Producto ") + std::to_string(row);
    return names;
}

}  // namespace

std::vector<std::string> OtherProductNames() {
    std::vector<std::string> names = split(setting("Nombres", defaultNames()), ',');
    // Always 24 entries: a shorter setting is padded with empty names and a longer one is cut.
    names.resize(24);
    return names;
}

std::string SuiteName() {
    return setting("Suite", "Suite");
}

std::vector<ApplicationRow> ApplicationRows() {
    std::vector<ApplicationRow> rows;
    for (const std::string& row : split(setting("Aplicaciones", ""), ';')) {
        std::vector<std::string> fields = split(row, '|');
        // A row is "producto|key|name". A row with any other number of fields, or with a
        // non-numeric producto, is skipped.
        std::optional<std::int64_t> producto = fields.size() == 3 ? number(fields[0]) : std::nullopt;
        if (producto) rows.push_back({*producto, fields[1], fields[2]});
    }
    return rows;
}

std::vector<std::string> NoEditionWords() {
    std::vector<std::string> words;
    for (const std::string& word : split(setting("SinEdicion", "PRODUCTO 24,PRODUCTO 25"), ','))
        if (!word.empty()) words.push_back(rt::upper(word));
    return words;
}

std::string AboutNotice() {
    return setting("Aviso", rt::toCp1252("Todos los derechos reservados."));
}

std::vector<FamilyNumber> FamilyNumbers() {
    std::vector<FamilyNumber> families;
    // Each entry is "FAMILY:number", so "GESTION:1" gives family GESTION with 1. Entries lacking a
    // colon or a number are left out, and the order is kept.
    for (const std::string& entry : split(setting("Orden", "TABRX:0,GESTION:1,PELVO:2"), ',')) {
        std::size_t colon = entry.find(':');
        std::optional<std::int64_t> producto =
            colon == std::string::npos ? std::nullopt : number(rt::alltrim(entry.substr(colon + 1)));
        if (producto) families.push_back({std::string(rt::alltrim(entry.substr(0, colon))), *producto});
    }
    return families;
}

std::vector<ProductColour> ProductColours() {
    std::vector<ProductColour> colours;
    // Each entry is split at its first "=", and the name is upper-cased.
    for (const std::string& entry : split(setting("Colores", "TABRIX=10921984,TABRX*=10921984"), ',')) {
        std::size_t equals = entry.find('=');
        std::optional<std::int64_t> colour =
            equals == std::string::npos ? std::nullopt : number(rt::alltrim(entry.substr(equals + 1)));
        if (colour)
            colours.push_back(
                {rt::upper(rt::alltrim(entry.substr(0, equals))), static_cast<kit::Colour>(*colour)});
    }
    return colours;
}

}  // namespace kx::shell
