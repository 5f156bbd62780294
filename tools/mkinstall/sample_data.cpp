/*
 * Decides, for each table file of the catalogue, how many rows it gets and how each row is filled,
 * returning a Fill made of a count and a rule that fills one row by its index. The constructor
 * fixes the company codes and a shared list of account codes; fillFor then dispatches by folder to
 * companyTable, globalTable, fieldDictionary or reportTable. Random values come from a generator
 * per table (and per company), seeded from --seed and a key, so a run is repeatable and one
 * table's row count does not shift another table's values. Rules that capture this or the account
 * list need the SampleData to outlive the writing; the generators are held by shared_ptr and live
 * as long as the rule.
 */
#include "tools/mkinstall/sample_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <random>
#include <set>

#include "app/edition.h"
#include "platform/rt/text.h"
#include "tools/mkinstall/menu_rows.h"

namespace kx::mkinstall {

namespace {

using Rng = std::mt19937_64;

// Left-pads with zeros up to the width and never truncates: padded(7, 3) is "007" and padded(1234,
// 3) is "1234".
std::string padded(std::uint64_t number, int width) {
    std::string digits = std::to_string(number);
    return std::string(std::max(0, width - int(digits.size())), '0') + digits;
}

// A stream of its own for each table (and company), from the seed.
std::shared_ptr<Rng> streamFor(std::uint64_t seed, std::string_view key) {
    // Each byte of the key is XORed into a 64-bit hash, which is then multiplied. The result XORed
    // with the seed seeds the generator, so "DIARIO/001" and "DIARIO/002" get different streams
    // from one seed, and the same seed and key give the same stream every run.
    std::uint64_t hash = 1469598103934665603ull;
    for (char c : key)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return std::make_shared<Rng>(seed ^ hash);
}

// Returns a value in 0..below-1. It returns 0 when below is 0 instead of taking a modulo by zero.
std::uint64_t draw(Rng& rng, std::uint64_t below) {
    return below == 0 ? 0 : rng() % below;
}

db::Date dayOf(int year, int month, int day) {
    return {db::julianDay(year, month, day)};
}

// Converts the chrono date field by field, with no check that the date is valid.
db::Date dayOf(std::chrono::year_month_day date) {
    return dayOf(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
}

// Days from 01-07-2010 on.
db::Date dayFromJuly2010(int days) {
    // 0 is 1 July 2010, 92 is 1 October 2010 and 364 is 30 June 2011.
    return {dayOf(2010, 7, 1).julianDay + days};
}

// Whole cents from 0 to 999999, so amounts run from 0.00 to 9999.99.
double money(Rng& rng) {
    return double(draw(rng, 1'000'000)) / 100.0;
}

// Looks up the field's declared width case-insensitively in the row's table. It returns 0 when the
// table has no such field, which lets callers tell table shapes apart.
int fieldLength(const SampleRow& row, std::string_view name) {
    for (const FieldDef& field : row.table().fields) {
        if (rt::equalIgnoringCase(field.name, name)) return field.length;
    }
    return 0;
}

// A value that fits the field, for the fields no rule gives meaning to.
db::FieldValue genericValue(const FieldDef& field, int index, Rng& rng) {
    switch (field.type) {
        case 'N': {
            // Whole digits are the width less the decimals and their point, capped at six and
            // floored at none. N 12,2 gives 0..999999 plus two decimals; N 3,0 gives 0..999; N 2,2
            // gives only a fraction.
            const int digits = std::min(6, field.length - (field.decimals ? field.decimals + 1 : 0));
            const auto whole = double(draw(rng, std::uint64_t(std::pow(10.0, std::max(0, digits)))));
            const int shown = std::min(field.decimals, 6);
            return whole +
                   (shown ? double(draw(rng, std::uint64_t(std::pow(10.0, shown)))) / std::pow(10.0, shown)
                          : 0.0);
        }
        case 'D':
            // Any day within the year that starts on 1 July 2010.
            return dayFromJuly2010(int(draw(rng, 365)));
        case 'L':
            return draw(rng, 2) == 1;
        default: {
            // A one-character field gets a capital letter from A to Z. A longer one gets the field
            // name with all but its first letter lowered, plus the 1-based row number, cut to the
            // width: TITULO with length 10 at row index 4 gives "Titulo 5", and with length 6 just
            // "Titulo".
            if (field.length == 1) return std::string(1, char('A' + draw(rng, 26)));
            std::string text(field.name);
            std::transform(text.begin() + 1, text.end(), text.begin() + 1,
                           [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
            return (text + " " + std::to_string(index + 1)).substr(0, std::size_t(field.length));
        }
    }
}

// Fields are filled in the table's declared order from one stream, so that order fixes which
// random value each field gets.
void fillGeneric(SampleRow& row, int index, Rng& rng) {
    for (std::size_t i = 0; i < row.table().fields.size(); ++i) {
        row.setAt(i, genericValue(row.table().fields[i], index, rng));
    }
}

// The rule shares its generator, so consecutive rows continue one stream instead of restarting it.
RowRule genericRule(std::shared_ptr<Rng> rng) {
    return [rng](SampleRow& row, int index) { fillGeneric(row, index, *rng); };
}

// Company tables lose one row in 37 to deletion, so that steps which copy or walk them meet deleted rows.
void deleteSome(SampleRow& row, int index) {
    // Rows 36, 73, 110 and so on (counted from 0) are marked deleted. A table with fewer than 37
    // rows has none.
    if (index % 37 == 36) row.markDeleted();
}

// The generated account list cycles through these prefixes, so each appears in about an eighth of
// the accounts.
constexpr const char* kAccountPrefixes[] = {"472", "477", "430", "400", "572", "700", "600", "629"};
// The accounts TCTA lists, in order, as TIPO 1 to 6.
constexpr const char* kSpecialAccounts[] = {"472", "477", "475", "129", "120", "121"};
// Gives both the PROVINC row count and the range of the province part of TRABAJA's postal codes,
// so every postal code begins with an existing province.
constexpr std::uint64_t kProvinces = 52;

}  // namespace

SampleData::SampleData(const Options& options, std::string cPathAct)
    : options_(options), cPathAct_(std::move(cPathAct)) {
    // Codes run from 001 to the requested count. The deleted company's 999 is not among them, so
    // it gets no folder.
    for (int i = 1; i <= options.companies; ++i)
        companyCodes_.push_back(padded(std::uint64_t(i), 3));
    // At least eight accounts, so every prefix appears and the list is not empty even with --rows
    // 0.
    const int accounts = std::max(options.rows, int(std::size(kAccountPrefixes)));
    for (int k = 0; k < accounts; ++k) {
        // Account k is its prefix followed by k in nine digits: k = 0 gives 472000000000 and k = 9
        // gives 477000000009, so the codes are unique and twelve characters long.
        accounts_.push_back(kAccountPrefixes[k % std::size(kAccountPrefixes)] + padded(std::uint64_t(k), 9));
    }
}

// The stem and the place select the rule, so the same stem can be filled differently in emp/, tmp/
// and a company folder.
Fill SampleData::fillFor(const TableFile& file, const std::string& company) const {
    const std::string stem = tableStem(file.fileName);
    switch (file.place) {
        case Place::Company:
            return companyTable(stem, *file.table, company);
        case Place::Emp:
            return globalTable(stem, *file.table);
        case Place::Tmp:
            // Templates are empty, except the column table that the report folder is compared with.
            if (stem == "COLUMNAS") return reportTable(stem, false);
            // Other templates get zero rows and no rule, so only their structure is written.
            return {0, nullptr};
        case Place::Inf:
            return stem == "CAMPOS" ? fieldDictionary() : reportTable(stem, false);
        case Place::PreviousInf:
            return stem == "CAMPOS" ? fieldDictionary() : reportTable(stem, true);
    }
    // Reached only for a Place value outside its enumerators.
    return {0, nullptr};
}

Fill SampleData::companyTable(std::string_view stem, const TableDef& table,
                              const std::string& company) const {
    // Keyed by stem and company, so each company's copy of a table has its own values.
    auto rng = streamFor(options_.seed, std::string(stem) + "/" + company);
    const auto chosen = options_.tableRows.find(std::string(stem));
    // A --table-rows count for this stem overrides --rows. SUBCTA, TCTA and BABELTRA set their own
    // counts below.
    const int rows = chosen == options_.tableRows.end() ? options_.rows : chosen->second;
    const auto& accounts = accounts_;
    // Draws an index into the shared account list from this table's stream. The list is captured
    // by reference, so it must outlive the rule.
    const auto account = [rng, &accounts] { return accounts[draw(*rng, accounts.size())]; };

    if (stem == "DIARIO") {
        // After fillGeneric, the draws in a row run in the order of the statements below; moving
        // or adding a draw changes every later value of this table for the same seed.
        return {rows, [rng, account](SampleRow& row, int index) {
                    fillGeneric(row, index, *rng);
                    // Entries from October 2010 to June 2011: on both sides of 01-01-2011.
                    row.set("FECHA", dayFromJuly2010(92 + int(std::uint64_t(index) * 7919 % 273)));
                    // Three consecutive rows share an entry number: rows 0..2 are entry 1 and rows
                    // 3..5 entry 2, and the number wraps after 999999.
                    row.set("ASIEN", double(index / 3 % 999999 + 1));
                    row.set("SUBCTA", account());
                    // About a third of rows get "I"; the rest are split evenly between "E" and
                    // empty. The second draw is made only when the first is not 0.
                    row.set("TIPOOPE", std::string(draw(*rng, 3) == 0 ? "I" : draw(*rng, 2) ? "E" : ""));
                    row.set("TERIDNIF", double(draw(*rng, 3)));
                    // A quarter of the rows have no tax number; the rest have "B" and eight
                    // digits.
                    row.set("TERNIF",
                            draw(*rng, 4) == 0 ? std::string() : "B" + padded(draw(*rng, 99999999), 8));
                    row.set("L340", draw(*rng, 4) != 0);
                    row.set("AUXILIAR", std::string(draw(*rng, 3) == 0 ? "*" : draw(*rng, 2) ? "A" : ""));
                    row.set("CLIENTE", draw(*rng, 3) == 0 ? std::string() : account());
                    // METALEJE is 2010 or 2011.
                    row.set("METALEJE", double(2010 + draw(*rng, 2)));
                    deleteSome(row, index);
                }};
    }
    if (stem == "SUBCTA") {
        // One row per account of the shared list, whatever --rows or --table-rows say, so every
        // account the other tables draw exists here.
        return {int(accounts.size()), [rng, &accounts](SampleRow& row, int index) {
                    fillGeneric(row, index, *rng);
                    row.set("COD", accounts[std::size_t(index)]);
                    row.set("TITULO", "Cuenta " + accounts[std::size_t(index)]);
                    // A blank or one of the string's letters; J is twice as likely because it
                    // appears twice.
                    row.set("TIPOIVA", std::string(1, " JVPJ"[draw(*rng, 5)]));
                }};
    }
    if (stem == "TRABAJA") {
        // Postal codes begin with a province of Provinc; towns are codes of Munici.
        const int towns = options_.rows;
        // towns equals MUNICI's row count, and MUNICI's codes run from 00001 upward, so the towns
        // drawn for CCODMUN exist there. A postal code is a province 01..52 and three digits:
        // province draw 27 and number 5 give 28005.
        return {rows, [rng, account, towns](SampleRow& row, int index) {
                    fillGeneric(row, index, *rng);
                    row.set("CCODTRA", padded(std::uint64_t(index) + 1, 5));
                    row.set("CCODPOS", padded(draw(*rng, kProvinces) + 1, 2) + padded(draw(*rng, 1000), 3));
                    row.set("CCODMUN", padded(draw(*rng, std::uint64_t(towns)) + 1, 5));
                    row.set("CSUBCTA", account());
                    deleteSome(row, index);
                }};
    }
    if (stem == "TCTA") {
        // The first six special accounts; the smallest edition's integration adds the rest.
        return {int(std::size(kSpecialAccounts)), [](SampleRow& row, int index) {
                    // Six rows whatever the row options: row 0 has TIPO 1 and the first special
                    // account.
                    row.set("TIPO", double(index + 1));
                    row.set("TITULO", "Cuenta especial " + std::to_string(index + 1));
                    row.set("CUENTA", std::string(kSpecialAccounts[index]));
                }};
    }
    if (stem == "VENCI") {
        return {
            rows, [rng, account](SampleRow& row, int index) {
                fillGeneric(row, index, *rng);
                row.set("COD", account());
                const double euro = money(*rng);
                // Every fourth row (index 0, 4, 8 and so on) has no expense and skips that draw.
                // IMPGASTVEN below is the amount plus the expense.
                const double expense = index % 4 == 0 ? 0.0 : double(draw(*rng, 10000)) / 100.0;
                row.set("EURO", euro);
                row.set("IMPGASTO", expense);
                // Every third row has no expense account.
                row.set("CODGASTO", index % 3 == 0 ? std::string() : account());
                // Release 03 names who bears the expense in a word, later releases in a letter.
                static constexpr const char* kWords[] = {"EMPRESA", "CLIENTE", "PROVEEDOR", "cliente", ""};
                static constexpr const char* kLetters[] = {"E", "C", "P", ""};
                // The width of CCARGO tells the shapes apart. A field wider than one character
                // takes the five-word cycle, otherwise the four-letter cycle; row 4, for instance,
                // gets "" as a word or "E" as a letter.
                row.set("CCARGO", fieldLength(row, "CCARGO") > 1 ? std::string(kWords[index % 5])
                                                                 : std::string(kLetters[index % 4]));
                row.set("IMPGASTVEN", euro + expense);
                deleteSome(row, index);
            }};
    }
    if (stem == "MOVPERC") {
        return {rows, [rng](SampleRow& row, int index) {
                    fillGeneric(row, index, *rng);
                    // Every tenth row (index 9, 19 and so on) has an empty code; the others carry
                    // index+1 in six digits.
                    row.set("CODMOVPER",
                            index % 10 == 9 ? std::string() : padded(std::uint64_t(index) + 1, 6));
                }};
    }
    if (stem == "MOVPERD") {
        // Details name only the odd header codes: the even ones are headers without details.
        const int headers = std::max(1, rows / 2);
        return {rows, [rng, headers](SampleRow& row, int index) {
                    fillGeneric(row, index, *rng);
                    // Codes cycle 1, 3, 5 up to 2·headers−1. With 300 rows, headers is 150 and the
                    // codes run from 000001 to 000299, each used twice.
                    row.set("CODMOVPER", padded(2 * std::uint64_t(index % headers) + 1, 6));
                    // Every third detail has no entry number; the others carry index+1000 in six
                    // digits.
                    row.set("ASIEN", index % 3 == 0 ? std::string() : padded(std::uint64_t(index) + 1000, 6));
                    deleteSome(row, index);
                }};
    }
    // A company's babeltra copy is filled by globalTable from the same emp/ key, so every copy
    // holds the same rows as emp/ for a given seed.
    if (stem == "BABELTRA") return globalTable(stem, table);
    if (stem == "MOD303" || stem == "M390A") {
        return {rows, [rng](SampleRow& row, int index) {
                    fillGeneric(row, index, *rng);
                    // Blocks of four rows: rows 0..3 are 2010 with periods 1T..4T, rows 4..7 are
                    // 2011, and the years keep alternating.
                    row.set("EJERCICIO", std::string(index / 4 % 2 ? "2011" : "2010"));
                    row.set("PERIODO", std::to_string(index % 4 + 1) + "T");
                }};
    }
    if (stem == "HBABELC" || stem == "HBABELD") {
        return {rows, [rng](SampleRow& row, int index) {
                    fillGeneric(row, index, *rng);
                    row.set("NCODH", double(row.has("CFECHA") ? index + 1 : index / 3 + 1));
                    row.set("NLINEA", double(index % 3 + 1));
                    // Days 1..28 keep every month valid, giving texts such as 20110315.
                    row.set("CFECHA", "2011" + padded(draw(*rng, 12) + 1, 2) + padded(draw(*rng, 28) + 1, 2));
                }};
    }
    // Any other company table gets generic values, with one row in 37 deleted.
    return {rows, [rng](SampleRow& row, int index) {
                fillGeneric(row, index, *rng);
                deleteSome(row, index);
            }};
}

// Emp tables use the key emp/<stem>, so their values differ from those of company tables of other
// stems, except BABELTRA, which companyTable fills through here.
Fill SampleData::globalTable(std::string_view stem, const TableDef&) const {
    auto rng = streamFor(options_.seed, "emp/" + std::string(stem));
    if (stem.starts_with("VERSION")) {
        // One row taken from the stamp. The rule captures this, so the SampleData must outlive the
        // writing.
        return {1, [this](SampleRow& row, int) {
                    row.set("VERSION", options_.stamp.version);
                    row.set("FECHA", dayOf(options_.stamp.fecha));
                    row.set("RELEASE", options_.stamp.release);
                    row.set("CPATHACT", cPathAct_);
                }};
    }
    if (stem == "EMPRESA") {
        // The live companies, then one deleted company without a folder.
        return {options_.companies + 1, [this](SampleRow& row, int index) {
                    const bool deleted = index == options_.companies;
                    const std::string code = deleted ? "999" : companyCodes_[std::size_t(index)];
                    row.set("COD", code);
                    row.set("NOMBRE", "Empresa " + code);
                    row.set("NIF", "B" + padded(std::uint64_t(index) + 1, 8));
                    // PLAN cycles 1..8 and USO 0..2 by row index, and NIF follows the row,
                    // starting at B00000001.
                    row.set("PLAN", double(index % 8 + 1));
                    row.set("TASACONVER", 166.386);
                    row.set("EJERCICIO", 2011.0);
                    row.set("USO", double(index % 3));
                    if (deleted) row.markDeleted();
                }};
    }
    if (stem == "WDOCUM") {
        return {options_.rows, [rng](SampleRow& row, int index) {
                    fillGeneric(row, index, *rng);
                    static constexpr const char* kKinds[] = {"470", "471", "347", "303", "47B", "390"};
                    // CTIPO cycles through the six document kinds by row index.
                    row.set("CTIPO", std::string(kKinds[index % 6]));
                }};
    }
    if (stem == "DATEMPRE") {
        // One row per company, in code order. The tmp/ copy never comes here; fillFor leaves it
        // empty.
        return {options_.companies, [this, rng](SampleRow& row, int index) {
                    fillGeneric(row, index, *rng);
                    row.set("CODEMP", companyCodes_[std::size_t(index)]);
                }};
    }
    if (stem == "BABELTRA") {
        // Operation keys 01..40: none of the codes the updater adds.
        return {std::min(options_.rows, 40), [rng](SampleRow& row, int index) {
                    const std::string code = padded(std::uint64_t(index) + 1, 2);
                    row.set("COD_EX", code);
                    row.set("DESCRIP", "Clave de operacion " + code);
                    row.set("COD_INT", std::string(1, char('A' + index % 26)));
                    row.set("OPBIEN", std::string(draw(*rng, 2) ? "1" : ""));
                }};
    }
    if (stem == "MUNICI") {
        // Town codes run from 00001 to --rows, the range TRABAJA draws from.
        return {options_.rows, [](SampleRow& row, int index) {
                    const std::string code = padded(std::uint64_t(index) + 1, 5);
                    row.set("CCODMUN", code);
                    row.set("CNOMMUN", "Municipio " + code);
                }};
    }
    if (stem == "PROVINC") {
        // 52 rows with NCODPROV 1..52.
        return {int(kProvinces), [](SampleRow& row, int index) {
                    row.set("NCODPROV", double(index + 1));
                    row.set("CNOMPROV", "Provincia " + padded(std::uint64_t(index) + 1, 2));
                }};
    }
    // Configuration tables get three generic rows, the menus and report catalogues take the fixed
    // rows of menu_rows, and anything else gets --rows generic rows without deletions.
    if (stem.starts_with("CNF")) return {3, genericRule(rng)};
    if (stem.starts_with("MENUWIN")) return menuTableFill();
    if (stem.starts_with("LISTADO")) return reportCatalogueFill();
    return {options_.rows, genericRule(rng)};
}

Fill SampleData::fieldDictionary() const {
    // One row per field of each company table of this installation, then the report sources the steps edit.
    struct Entry {
        std::string tabla;
        int orden;
        FieldDef field;
    };
    // Held by shared_ptr so the rule keeps the list alive after this call returns.
    auto entries = std::make_shared<std::vector<Entry>>();
    std::set<std::string> done;
    for (const TableFile& file : installationTables()) {
        const std::string stem = tableStem(file.fileName);
        // Only company tables this edition and structure release hold are listed, each stem once,
        // from its first placed entry in catalogue order.
        if (file.place != Place::Company ||
            !placedIn(file, options_.edition, options_.stamp.structureRelease) || !done.insert(stem).second) {
            continue;
        }
        int orden = 0;
        for (const FieldDef& field : file.table->fields)
            entries->push_back({stem.substr(0, 10), ++orden, field});
    }
    // Each source adds that many placeholder rows, 64 in all, whose ORDEN runs from 1 up to the
    // count.
    static constexpr std::pair<const char*, int> kSources[] = {
        {"LSVENCIM", 20}, {"LSDOC347", 15}, {"LSDOC349", 18}, {"LSIVAREP", 11}};
    for (const auto& [source, count] : kSources) {
        for (int orden = 1; orden <= count; ++orden) {
            entries->push_back({source, orden, {"CAMPO", 'C', 10, 0}});
        }
    }
    return {int(entries->size()), [entries](SampleRow& row, int index) {
                const Entry& entry = (*entries)[std::size_t(index)];
                // Source rows, whose tabla begins with LS, are named CAMPO plus their order
                // (CAMPO7, for example); table rows keep the field's own name.
                const std::string campo = entry.tabla.starts_with("LS")
                                              ? "CAMPO" + std::to_string(entry.orden)
                                              : std::string(entry.field.name);
                row.set("TABLA", entry.tabla);
                row.set("ORDEN", double(entry.orden));
                row.set("CAMPO", campo);
                row.set("TIPO", std::string(1, entry.field.type));
                row.set("LONGITUD", double(entry.field.length));
                row.set("DECIMAL", double(entry.field.decimals));
                row.set("DESCRIPC", "Campo " + campo);
                row.set("VISIBLE", std::string("S"));
                row.set("MASCARA", std::string());
                // ANCHOMAX repeats the declared length, which is 10 for every source row.
                row.set("ANCHOMAX", double(entry.field.length));
                row.set("VALORES", false);
            }};
}

Fill SampleData::reportTable(std::string_view stem, bool previous) const {
    // The previous installation's definitions differ in their texts, so that a carry-over shows.
    const std::string mark = previous ? "anterior " : "";
    // inf/ and the previous installation use different keys, so their generic fields differ as
    // well as their marked texts.
    auto rng = streamFor(options_.seed, (previous ? "anterior/" : "inf/") + std::string(stem));
    if (stem == "COLUMNAS" || stem == "DINFO3") {
        // Eight amortisation reports of sixteen columns each, the same in inf/ and in the template.
        return {8 * 16, [mark](SampleRow& row, int index) {
                    const int column = index % 16 + 1;
                    row.set("INFORME", "AMOINVENT" + std::to_string(index / 16 + 1));
                    row.set("IDCOL", double(column));
                    row.set("TIPOCOL", 1.0);
                    row.set("TITULO", "Columna " + mark + std::to_string(column));
                    row.set("DATOS", "Datos " + mark + std::to_string(column));
                    row.set("DESCRIPC", "Columna " + mark + std::to_string(column));
                    row.set("ANCHO", 12.0);
                    row.set("IMPRIMIR", true);
                    row.set("VISIBLE", std::string("S"));
                }};
    }
    if (stem == "CAMPORES") {
        struct Value {
            const char *tabla, *campo, *valor, *resulta;
        };
        static constexpr Value kValues[] = {
            {"EMPRESA", "PLAN", "1", "Plan 1"},    {"EMPRESA", "PLAN", "2", "Plan 2"},
            {"EMPRESA", "PLAN", "3", "Otro plan"}, {"EMPRESA", "PLAN", "4", "Plan 4"},
            {"VENCI", "ESTADO", "P", "Pendiente"},
        };
        // Five fixed decodings, the same in both installations.
        return {int(std::size(kValues)), [](SampleRow& row, int index) {
                    row.set("TABLA", std::string(kValues[index].tabla));
                    row.set("CAMPO", std::string(kValues[index].campo));
                    row.set("VALOR", std::string(kValues[index].valor));
                    row.set("RESULTA", std::string(kValues[index].resulta));
                }};
    }
    if (stem == "INFORMES") {
        return {20, [mark](SampleRow& row, int index) {
                    // Rows 1 and 2 carry the same title differing only in case; the other titles
                    // are numbered and carry the previous installation's mark.
                    const std::string text = index == 1   ? "Listado de Facturas Emitidas"
                                             : index == 2 ? "listado de facturas emitidas"
                                                          : "Informe " + mark + std::to_string(index + 1);
                    row.set("INFORME", "INF" + padded(std::uint64_t(index) + 1, 3));
                    // CATEGORIA cycles 001..003, and SUBCAT is 001 on even rows and empty on odd
                    // ones.
                    row.set("CATEGORIA", padded(std::uint64_t(index % 3) + 1, 3));
                    row.set("SUBCAT", index % 2 ? std::string() : std::string("001"));
                    row.set("DESCRIPC", text);
                    row.set("TITULO", text);
                }};
    }
    if (stem == "INICIAL") {
        return {5, [mark](SampleRow& row, int index) {
                    static constexpr const char* kReports[] = {"LSTSUBCTA1", "LSTFACEMI", "INF003", "INF004",
                                                               "INF005"};
                    row.set("INFORME", std::string(kReports[index]));
                    // Row 1 repeats the title that row 1 of INFORMES carries; only row 0 calls
                    // GSubCta0().
                    row.set("DESCRIPC", index == 1 ? "Listado de Facturas Emitidas"
                                                   : "Inicial " + mark + std::to_string(index + 1));
                    row.set("FUNCION", std::string(index == 0 ? "GSubCta0()" : "GInforme()"));
                }};
    }
    if (stem == "CABEH") {
        // The previous installation has headers 2 to 5 where this one has 1 to 5.
        return {previous ? 4 : 5, [mark, previous](SampleRow& row, int index) {
                    // Offsetting the first number by 2 is what gives the previous installation
                    // four headers starting at CAB02.
                    const int number = index + (previous ? 2 : 1);
                    row.set("COD", "CAB" + padded(std::uint64_t(number), 2));
                    row.set("DESCRIP", "Cabecera " + mark + std::to_string(number));
                }};
    }
    if (stem == "CABED") {
        return {previous ? 12 : 15, [mark, previous](SampleRow& row, int index) {
                    static constexpr const char* kFooters[] = {"Tabrix. Grupo KX", "TABRIX. GRUPO KX",
                                                               "Tabrix. KX Grupo Orvan", "Pie propio"};
                    const int number = index / 3 + (previous ? 2 : 1);
                    const int line = index % 3 + 1;
                    row.set("COD", "CAB" + padded(std::uint64_t(number), 2));
                    row.set("LINEA", double(line));
                    row.set("TEXTO", line == 2 ? std::string(kFooters[number % 4])
                                               : "Linea " + mark + std::to_string(line));
                }};
    }
    if (stem == "FONTS") {
        return {3, [](SampleRow& row, int index) {
                    // Three fonts numbered 1..3; only the second is bold, and all have height -12
                    // and no width or colour.
                    static constexpr const char* kFaces[] = {"Arial", "Times New Roman", "Courier New"};
                    row.set("NFONT", double(index + 1));
                    row.set("CFACENAME", std::string(kFaces[index]));
                    row.set("LBOLD", index == 1);
                    row.set("LITALIC", false);
                    row.set("NWIDTH", 0.0);
                    row.set("NHEIGHT", -12.0);
                    row.set("NCOLOR", 0.0);
                }};
    }
    if (stem == "CATEGOR" || stem == "SUBCAT") {
        return {3, [rng](SampleRow& row, int index) {
                    fillGeneric(row, index, *rng);
                    row.set("INFDOC", std::string("I"));
                    // INFDOC is set first. Where the table has that field, the categories number
                    // 001..003; otherwise every row gets 001.
                    row.set("CATEGORIA",
                            row.has("INFDOC") ? padded(std::uint64_t(index) + 1, 3) : std::string("001"));
                    row.set("SUBCAT", padded(std::uint64_t(index) + 1, 3));
                    row.set("PRODUCTOS", std::string());
                }};
    }
    // Any other report table gets ten generic rows named INF001..INF010.
    return {10, [rng](SampleRow& row, int index) {
                fillGeneric(row, index, *rng);
                row.set("INFORME", "INF" + padded(std::uint64_t(index) + 1, 3));
            }};
}

}  // namespace kx::mkinstall
