#pragma once
// The product-information record "stProdInfoNume": which product, edition, suite, year, commercial type,
// product type and release the running program is (filled by the host), its process id and the paths of
// this program and of the product's main program (filled here). Absent until INITPRODINFO.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::shell {

// Creates the record (replacing any earlier one) with its process id and program paths.
void INITPRODINFO();
// The record, or nothing.
rt::Value _OPRODUCTINFO();
// cFullExePath and cMainExePath from this program's file and the product's main-program name.
void SETEXEPATHS();
// The same for a program file given in Windows form.
void SetExePathsOf(std::string_view cProgram);

// A numeric member of the record ("NPRODUCTO", "NPROCESSID", ...); nothing without a record.
std::optional<std::int64_t> ProductNumber(std::string_view cMember);
// Drops the record (tests).
void ForgetProductInfo();

}  // namespace kx::shell
