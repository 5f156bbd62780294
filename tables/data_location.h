#pragma once
// The process-wide data-location settings that view paths are built from, and the file-handle count and
// budget of views. Accessors: called without a value they return the setting, with one they store it first.

#include <optional>
#include <string>

#include "platform/rt/value.h"

namespace kx::tables {

bool LTABRIX(std::optional<bool> l = {});
std::string CPATHDBF(std::optional<std::string> c = {});
std::string CPATHTMP(std::optional<std::string> c = {});
std::string CDBFTABRX(std::optional<std::string> c = {});
std::string CDBFTABRX2(std::optional<std::string> c = {});
std::string CCODEMP(std::optional<std::string> c = {});
std::string CCODEMP2(std::optional<std::string> c = {});
bool LNEWTABRX(std::optional<bool> l = {});

// The handle budget (set at start-up to the handles obtained).
int NHANDLERS(std::optional<int> n = {});
// Adds n to the handle count of views and returns it.
int NCHGFILES(int n = 0);
int _N_FILES();
// Stores x when given; nothing reads it.
void SETALIAS(const rt::Value& x = {});

// Back to the values of a new process.
void resetDataLocation();

}  // namespace kx::tables
