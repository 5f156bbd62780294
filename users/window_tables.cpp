/*
 * Finds the users window's tables from any alias of an open view. It scans the rows of
 * tables::_A_ENTORNO, where element 1 of each row is a view number and element 2 is an alias.
 * ViewMembersOf finds the alias's view and collects that view's aliases in row order.
 * UsersTablesOf maps the first eight of them onto UsersTables.
 */
#include "users/window_tables.h"

#include "platform/rt/array.h"
#include "platform/rt/text.h"
#include "tables/views.h"

namespace kx::users {

std::vector<std::string> ViewMembersOf(std::string_view cAlias) {
    const rt::Value rows = tables::_A_ENTORNO();
    std::optional<std::int64_t> nView;
    for (const rt::Value& row : rows.array().items())
        if (rt::equalIgnoringCase(row.array().at(2).text(), cAlias)) nView = row.array().at(1).asInteger();
    std::vector<std::string> members;
    if (!nView) return members;
    for (const rt::Value& row : rows.array().items())
        if (row.array().at(1).asInteger() == *nView) members.push_back(row.array().at(2).string());
    return members;
}

std::optional<UsersTables> UsersTablesOf(std::string_view cAlias) {
    const std::vector<std::string> members = ViewMembersOf(cAlias);
    if (members.size() < 4) return std::nullopt;
    // The index is 1-based. With five members, member(6) to member(8) give "".
    auto member = [&](std::size_t n) { return n <= members.size() ? members[n - 1] : std::string(); };
    return UsersTables{member(1), member(2), member(3), member(4),
                       member(5), member(6), member(7), member(8)};
}

}  // namespace kx::users
