#pragma once
// This library's settings in the installation's "kx.ini" (section [Productos], written with their defaults on
// first use), which the product linking the library configures: the names of product rows 2 to 25, the
// suite's name, the application table, the two words of the products shown without edition, the about box's
// notice, the product families looked for by NPRODUCTFROMEXE with their numbers, and the product colours. The
// families' program-file lists are the error library's keys of the same section.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/colour.h"

namespace kx::shell {

// Product rows 2 to 25.
std::vector<std::string> OtherProductNames();
std::string SuiteName();

struct ApplicationRow {
    std::int64_t nProducto = 0;
    std::string cKey;  // the application key, never logged
    std::string cName;
};
std::vector<ApplicationRow> ApplicationRows();

// Words of an upper-cased product name whose products have no edition.
std::vector<std::string> NoEditionWords();
std::string AboutNotice();

struct FamilyNumber {
    std::string cFamily;  // a family of the error library's [Productos] file lists
    std::int64_t nProducto = 0;
};
// In the order they are looked for.
std::vector<FamilyNumber> FamilyNumbers();

struct ProductColour {
    std::string cName;  // upper case; a final "*" matches every name starting with the rest
    kit::Colour nColour = 0;
};
std::vector<ProductColour> ProductColours();

}  // namespace kx::shell
