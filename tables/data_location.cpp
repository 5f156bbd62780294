/*
 * Keeps the data-location settings in one function-local static, created on first use.
 * resetDataLocation assigns a fresh value to return every setting to its new-process state. Each
 * accessor stores a given value and then returns the current one. The file count instead changes
 * only by addition.
 */
#include "tables/data_location.h"

namespace kx::tables {
namespace {

struct DataLocation {
    bool lTabrix = false;
    std::string cPathDbf;
    std::string cPathTmp;
    std::string cDbfTabrx;
    std::string cDbfTabrx2;
    std::string cCodEmp;
    std::string cCodEmp2;
    bool lNewTabrx = false;
    int nHandlers = 0;
    int nFiles = 0;
    rt::Value alias;
};

DataLocation& location() {
    static DataLocation state;
    return state;
}

template <class T>
T access(T& setting, std::optional<T> value) {
    if (value) setting = std::move(*value);
    return setting;
}

}  // namespace

bool LTABRIX(std::optional<bool> l) {
    return access(location().lTabrix, l);
}

std::string CPATHDBF(std::optional<std::string> c) {
    return access(location().cPathDbf, std::move(c));
}

std::string CPATHTMP(std::optional<std::string> c) {
    return access(location().cPathTmp, std::move(c));
}

std::string CDBFTABRX(std::optional<std::string> c) {
    return access(location().cDbfTabrx, std::move(c));
}

std::string CDBFTABRX2(std::optional<std::string> c) {
    return access(location().cDbfTabrx2, std::move(c));
}

std::string CCODEMP(std::optional<std::string> c) {
    return access(location().cCodEmp, std::move(c));
}

std::string CCODEMP2(std::optional<std::string> c) {
    return access(location().cCodEmp2, std::move(c));
}

bool LNEWTABRX(std::optional<bool> l) {
    return access(location().lNewTabrx, l);
}

int NHANDLERS(std::optional<int> n) {
    return access(location().nHandlers, n);
}

// Worked case: starting from 2, NCHGFILES(1) returns 3 and NCHGFILES(-1) brings it back to 2. The
// default of 0 only reads the count, as _N_FILES does.
int NCHGFILES(int n) {
    return location().nFiles += n;
}

int _N_FILES() {
    return location().nFiles;
}

void SETALIAS(const rt::Value& x) {
    // A nil x leaves the stored alias as it is, so the alias cannot be cleared through here.
    if (!x.isNil()) location().alias = x;
}

void resetDataLocation() {
    location() = DataLocation{};
}

}  // namespace kx::tables
