/*
 * Turns argv into Options, or into a one-line reason for refusing the command line. parseOptions
 * starts from the defaults of Options and a release 01 stamp, then reads the arguments left to
 * right. Flags that take a value consume the next argument, and the single bare argument is the
 * root. Release names go through stampOf, which looks them up in app::releases(), and --table-rows
 * entries are checked against the catalogue's company tables by addTableRows. No option touches
 * the file system; the root is only recorded.
 */
#include "tools/mkinstall/options.h"

#include <charconv>
#include <optional>

#include "app/release.h"
#include "tools/mkinstall/catalogue.h"

namespace kx::mkinstall {

namespace {

using namespace std::chrono_literals;

// from_chars must consume the whole text, so "12x", " 12", "-1", "+1", an empty string and a
// number too large for uint64_t are all refused. least and most are inclusive. into may already
// hold the number when the range test fails.
bool parseNumber(const std::string& text, std::uint64_t& into, std::uint64_t least, std::uint64_t most) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, into);
    return error == std::errc{} && stop == end && into >= least && into <= most;
}

// "Diario=300000": a company table of the catalogue and its row count.
std::optional<std::string> addTableRows(const std::string& value, Options& options) {
    // Only the first '=' splits, so in "A=B=3" the count text is "B=3", which is refused.
    const std::size_t equals = value.find('=');
    std::uint64_t rows = 0;
    // The upper bound keeps the later int conversion in range.
    if (equals == std::string::npos || !parseNumber(value.substr(equals + 1), rows, 0, 10'000'000)) {
        return "--table-rows takes TABLE=N with N from 0 to 10000000";
    }
    // Matching goes through tableStem, so "diario", "Diario" and "DIARIO.dbf" name the same table.
    // The map key is that stem, the form companyTable looks up.
    const std::string stem = tableStem(value.substr(0, equals));
    for (const TableFile& file : installationTables()) {
        // Only company-folder entries count, so a table that lies only in emp/, tmp/ or inf/ is
        // refused. When the flag is repeated for one table, the last value wins.
        if (file.place == Place::Company && tableStem(file.fileName) == stem) {
            options.tableRows[stem] = int(rows);
            return std::nullopt;
        }
    }
    return "--table-rows: no company table is called '" + value.substr(0, equals) + "'";
}

}  // namespace

std::variant<DataStamp, std::string> stampOf(const std::string& name) {
    // A name must equal a release's cRelease text exactly. The stamp then takes that release's
    // date, its text, and its number as the structure release.
    for (const app::Release& release : app::releases()) {
        if (name == release.cRelease) {
            return DataStamp{name, "Tabrix 2011", release.dFecha, std::string(release.cRelease),
                             release.nRelease};
        }
    }
    // other-year and unknown both stamp the release text "09" and the installed release's number
    // as the structure release; they differ only in version text and date.
    const int newest = app::releaseInstalled().nRelease;
    if (name == "other-year")
        return DataStamp{name, "Tabrix 2010", {2009y, std::chrono::September, 1d}, "09", newest};
    if (name == "unknown")
        return DataStamp{name, "Tabrix 2011", {2011y, std::chrono::July, 20d}, "09", newest};
    return "unknown release '" + name + "' (01..09, other-year or unknown)";
}

std::variant<Options, std::string> parseOptions(int argc, const char* const* argv) {
    Options options;
    // The default is release 01's stamp; std::get throws if "01" is not among app::releases().
    options.stamp = std::get<DataStamp>(stampOf("01"));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--edition" || arg == "--release" || arg == "--companies" ||
                                arg == "--rows" || arg == "--seed" || arg == "--table-rows";
        // A flag that needs a value is refused when it is the last argument. Otherwise the next
        // argument is taken as its value, even when it begins with "--".
        if (takesValue && i + 1 >= argc) return arg + " needs a value";
        const std::string value = takesValue ? argv[++i] : "";
        std::uint64_t number = 0;
        if (arg == "--edition") {
            if (value == "Z") {
                options.edition = app::Edition::Zenda;
            } else if (value == "M") {
                options.edition = app::Edition::Mirtal;
            } else if (value == "L") {
                options.edition = app::Edition::Lumina;
            } else {
                return "unknown edition '" + value + "' (Z, M or L)";
            }
        } else if (arg == "--release") {
            auto stamp = stampOf(value);
            if (auto* error = std::get_if<std::string>(&stamp)) return *error;
            options.stamp = std::get<DataStamp>(stamp);
        } else if (arg == "--companies") {
            // At most 998, so the three-digit company codes 001..998 never reach 999, the code the
            // sample data gives the deleted company.
            if (!parseNumber(value, number, 0, 998)) return "--companies takes 0 to 998";
            options.companies = int(number);
        } else if (arg == "--rows") {
            if (!parseNumber(value, number, 0, 10'000'000)) return "--rows takes 0 to 10000000";
            options.rows = int(number);
        } else if (arg == "--table-rows") {
            // addTableRows returns a reason only on failure; an empty optional means the entry was
            // stored.
            if (auto error = addTableRows(value, options)) return *error;
        } else if (arg == "--seed") {
            if (!parseNumber(value, number, 0, UINT64_MAX)) return "--seed takes a whole number";
            options.seed = number;
        } else if (arg == "--previous") {
            options.previous = true;
        } else if (arg.starts_with("--") || !options.root.empty()) {
            return "unexpected argument '" + arg + "'";
        } else {
            options.root = arg;
        }
    }
    // Every other option has a default; only the root must be given.
    if (options.root.empty()) return "the installation folder ROOT is missing";
    return options;
}

}  // namespace kx::mkinstall
