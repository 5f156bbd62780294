#include "foundation/work_date.h"

namespace kx::foundation {
namespace {

std::optional<std::int32_t>& workDate() {
    static std::optional<std::int32_t> date;
    return date;
}

}  // namespace

std::optional<std::int32_t> DSETDATE(std::optional<std::int32_t> dDate) {
    if (dDate) workDate() = dDate;
    return workDate();
}

void resetWorkDate() {
    workDate().reset();
}

}  // namespace kx::foundation
