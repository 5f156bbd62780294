/*
 * Each table is built as a vector at every call and handed to lookup, which answers with the whole
 * table, one row or an empty text. The product table starts with "Tabrix", followed by the names
 * from the settings. The application rows are matched by the running product's number: the
 * record's, else the host's. Colours come from a settings table whose names may end in "*" for
 * prefix matching.
 */
#include "shell/product_tables.h"

#include <vector>

#include "errors/product.h"
#include "host/hooks.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/text.h"
#include "shell/product_info.h"
#include "shell/settings.h"

namespace kx::shell {
namespace {

using rt::Value;

constexpr kit::Colour kOtherProductColour = 6915072;  // RGB(0, 132, 105)

Value lookup(const std::vector<std::string>& rows, const Value& n) {
    // No argument gives the whole table and a non-number gives "". Rows count from 1: AANNOS(3) is
    // "2006" and AANNOS(11) is "".
    if (n.isNil()) return rt::textArray(rows);
    if (!n.isNumber()) return Value::string("");
    std::int64_t row = n.asInteger();
    if (row < 1 || row > static_cast<std::int64_t>(rows.size())) return Value::string("");
    return Value::string(rows[static_cast<std::size_t>(row - 1)]);
}

std::vector<std::string> productRows() {
    // "Tabrix" takes row 1, so product number n sits in row n + 1, as ProductName uses.
    std::vector<std::string> rows{"Tabrix"};
    for (std::string& name : OtherProductNames())
        rows.push_back(std::move(name));
    return rows;
}

std::int64_t runningProduct() {
    // The record's NPRODUCTO wins when it exists and is numeric; otherwise the host's number is
    // used.
    return ProductNumber("NPRODUCTO").value_or(host::hooks().NPRODUCTO());
}

// The first matching row wins. The pointer points into the caller's vector, which the caller keeps
// alive while reading it.
const ApplicationRow* applicationRow(const std::vector<ApplicationRow>& rows) {
    std::int64_t producto = runningProduct();
    for (const ApplicationRow& row : rows)
        if (row.nProducto == producto) return &row;
    return nullptr;
}

}  // namespace

Value APRODUCTOS(const Value& n) {
    return lookup(productRows(), n);
}

Value AANNOS(const Value& n) {
    return lookup({"2004", "2005", "2006", "2007", "2008", "2009", "2010", "2011", "2012", "2013"}, n);
}

Value ATEMPORADAS(const Value& n) {
    return lookup({"Invierno", "Primavera", "Verano", rt::toCp1252("Otoño"), "Otros"}, n);
}

Value ALINEASPRODUCTO(const Value& n) {
    return lookup({rt::toCp1252("Lúmina"), "Mirtal", rt::toCp1252("Zénda"), "Varda"}, n);
}

Value ASUITES(const Value& n) {
    return lookup({"No es Suite", SuiteName(), "OEM"}, n);
}

Value ATIPOCOMERCIALIZACION(const Value& n) {
    Value row = lookup({"", "Especial"}, n);
    // Row 2 is wrapped as "(Especial)"; row 1 stays the empty text.
    if (n.isNumber() && n.asInteger() == 2) return Value::string("(" + row.string() + ")");
    return row;
}

Value GETAPRODUCTOS(const Value& n) {
    return APRODUCTOS(n);
}

std::string ProductName(std::int64_t nProducto) {
    // Product 0 reads row 1.
    return APRODUCTOS(Value::integer(nProducto + 1)).string();
}

std::string GETORVANAPPLICATIONNAME() {
    std::vector<ApplicationRow> rows = ApplicationRows();
    const ApplicationRow* row = applicationRow(rows);
    return row ? row->cName : std::string();
}

std::string GETORVANAPPLICATIONKEY() {
    std::vector<ApplicationRow> rows = ApplicationRows();
    const ApplicationRow* row = applicationRow(rows);
    return row ? row->cKey : std::string();
}

std::int64_t NPRODUCTFROMEXE() {
    // Families are tried in order; the first one with any existing program file wins.
    for (const FamilyNumber& family : FamilyNumbers())
        for (const std::string& file : errors::ProductFamilyFiles(family.cFamily))
            if (os::fileExists(file)) return family.nProducto;
    return 0;
}

kit::Colour NCLRTEXTPRODUCT(std::string_view cProduct) {
    std::string name = rt::upper(cProduct);
    for (const ProductColour& row : ProductColours()) {
        // A trailing "*" makes the name a prefix: "AB*" matches "ABCD". The name is upper-cased
        // and the table's names are compared as they stand.
        bool prefix = row.cName.ends_with('*');
        std::string_view wanted = prefix ? std::string_view(row.cName).substr(0, row.cName.size() - 1)
                                         : std::string_view(row.cName);
        if (prefix ? name.starts_with(wanted) : name == wanted) return row.nColour;
    }
    return kOtherProductColour;
}

bool ProductWithoutEdition(std::string_view cProductUpper) {
    for (const std::string& word : NoEditionWords())
        if (cProductUpper.find(word) != std::string_view::npos) return true;
    return false;
}

}  // namespace kx::shell
