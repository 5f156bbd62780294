/*
 * Supplies the row callbacks of a TWBrowse. Table rows go through run-time functions looked up by
 * name, and each call is wrapped in InArea, which selects the alias's work area and restores the
 * previous area afterwards. The callbacks capture a raw pointer to the browse and read cAlias on
 * each run, so the browse must outlive them. Array and numbered rows keep their position in the
 * browse's nAt, clamped to 1..length.
 */
#include "platform/kit/controls/browse_sources.h"

#include <algorithm>

#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/font.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"

namespace kx::kit {
namespace {

// A registered function by name, looked up once; nothing when the engine is not registered.
rt::Value call(const char* name, std::vector<rt::Value> args = {}) {
    // The lookup runs on every call. A missing function gives an empty value, which truth reads as
    // false and the number checks treat as zero.
    const rt::Function* function = rt::findFunction(name);
    if (!function) return {};
    return (*function)(args);
}

// Only a logical true counts; a value of any other type is false.
bool truth(const rt::Value& value) {
    return value.isLogical() && value.asLogical();
}

// Moves one row at a time so it can answer how far it really went. Going forward, landing on EOF
// steps back so the table stays on the last row. Going back, BOF ends the loop without counting
// that step. Example: asked for 3 from the second-to-last row, it moves once (1), lands on EOF on
// the next step, steps back and answers 1.
std::int64_t skipRows(std::int64_t nRows) {
    if (nRows == 0) {
        // A zero skip asks the table to reread its current row.
        call("DBSKIP", {rt::Value::integer(0)});
        return 0;
    }
    std::int64_t moved = 0;
    if (nRows > 0) {
        while (moved < nRows) {
            call("DBSKIP", {rt::Value::integer(1)});
            if (truth(call("EOF"))) {
                call("DBSKIP", {rt::Value::integer(-1)});
                break;
            }
            ++moved;
        }
    } else {
        while (moved > nRows) {
            call("DBSKIP", {rt::Value::integer(-1)});
            if (truth(call("BOF"))) break;
            --moved;
        }
    }
    return moved;
}

std::vector<rt::Value> fieldValues() {
    // If FCOUNT does not answer a number, the row has no fields.
    std::int64_t count = call("FCOUNT").isNumber() ? call("FCOUNT").asInteger() : 0;
    std::vector<rt::Value> values;
    values.reserve(static_cast<std::size_t>(count));
    for (std::int64_t n = 1; n <= count; ++n)
        values.push_back(call("FIELDGET", {rt::Value::integer(n)}));
    return values;
}

// Headers and widths from the table's structure: the field's name and its length in average letters.
void describeFields(TWBrowse& browse) {
    rt::Value structure = call("DBSTRUCT");
    if (!structure.isArray()) return;
    auto font = browse.Font();
    // Headers and widths are each filled only when empty, so a browse with its own headers still
    // gets widths.
    bool headers = browse.aHeaders.empty();
    bool sizes = browse.aColSizes.empty();
    for (const rt::Value& field : structure.array().items()) {
        // Structure entries with fewer than three elements are skipped.
        if (!field.isArray() || field.array().size() < 3) continue;
        std::string name = field.array().at(1).string();
        if (headers) browse.aHeaders.push_back(name);
        if (sizes) {
            int length = static_cast<int>(field.array().at(3).asInteger());
            // The width is the larger of the name's width and the field length, capped at 40, in
            // average letters, plus 8 pixels. Example: a length of 10 with 7-pixel letters gives
            // 70 + 8 = 78, unless the name is wider.
            int width =
                std::max(font->TextExtent(name).cx, std::min(length, 40) * font->AverageLetterWidth());
            browse.aColSizes.push_back(width + 8);
        }
    }
}

}  // namespace

namespace table_rows {

bool InArea(const std::string& cAlias, const std::function<void()>& work) {
    // An empty alias and "ARRAY" are not tables.
    if (cAlias.empty() || cAlias == "ARRAY") return false;
    rt::Value area = call("SELECT", {rt::Value::string(cAlias)});
    // SELECT answering 0 or a non-number means the alias is not open.
    if (!area.isNumber() || area.asInteger() == 0) return false;
    rt::Value previous = call("SELECT");
    call("DBSELECTAREA", {area});
    // Back's destructor restores the previous area on every exit from this function, including
    // when work throws.
    struct Back {
        rt::Value previous;
        ~Back() { call("DBSELECTAREA", {previous}); }
    } back{previous};
    work();
    return true;
}

std::string CurrentAlias() {
    rt::Value alias = call("ALIAS");
    return alias.isString() ? alias.string() : std::string();
}

void SoftSeek(const std::string& cAlias, const rt::Value& key) {
    InArea(cAlias, [&] {
        call("DBSEEK", {key, rt::Value::logical(true)});
        // A soft seek past every key leaves the table at EOF, so it moves to the last row instead.
        if (truth(call("EOF"))) call("DBGOBOTTOM");
    });
}

void SetOrder(const std::string& cAlias, const std::string& cTag) {
    InArea(cAlias, [&] { call("ORDSETFOCUS", {rt::Value::string(cTag)}); });
}

bool AtEnd(const std::string& cAlias) {
    bool end = true;
    InArea(cAlias, [&] { end = truth(call("EOF")); });
    return end;
}

bool RowGone(const std::string& cAlias) {
    bool gone = true;
    InArea(cAlias, [&] {
        // The row counts as gone at EOF, or when it is deleted while the Deleted setting hides
        // deleted rows; an alias that is not open also counts as gone.
        gone = truth(call("EOF")) || (truth(call("DELETED")) && rt::set(rt::SetOption::Deleted).asLogical());
    });
    return gone;
}

}  // namespace table_rows

void UseTableRows(TWBrowse& browse) {
    TWBrowse* self = &browse;
    browse.bGoTop = [self] { table_rows::InArea(self->cAlias, [] { call("DBGOTOP"); }); };
    browse.bGoBottom = [self] { table_rows::InArea(self->cAlias, [] { call("DBGOBOTTOM"); }); };
    browse.bSkip = [self](std::int64_t nRows) {
        std::int64_t moved = 0;
        table_rows::InArea(self->cAlias, [&] { moved = skipRows(nRows); });
        return moved;
    };
    browse.bLogicLen = [self] {
        std::int64_t count = 0;
        table_rows::InArea(self->cAlias, [&] {
            rt::Value last = call("LASTREC");
            count = last.isNumber() ? last.asInteger() : 0;
        });
        return count;
    };
    // A bLine that is already set is kept.
    if (!browse.bLine)
        browse.bLine = [self] {
            std::vector<rt::Value> values;
            table_rows::InArea(self->cAlias, [&] {
                if (!truth(call("EOF"))) values = fieldValues();
            });
            return values;
        };
    if (browse.aHeaders.empty() || browse.aColSizes.empty())
        table_rows::InArea(browse.cAlias, [&] { describeFields(browse); });
}

// length is called on every move, so a source that grows or shrinks is seen; an empty source still
// keeps nAt at 1.
void UseNumberedRows(TWBrowse& browse, std::function<std::int64_t()> length) {
    TWBrowse* self = &browse;
    browse.bGoTop = [self] { self->nAt = 1; };
    browse.bGoBottom = [self, length] { self->nAt = std::max<std::int64_t>(1, length()); };
    browse.bSkip = [self, length](std::int64_t nRows) {
        std::int64_t target =
            std::clamp<std::int64_t>(self->nAt + nRows, 1, std::max<std::int64_t>(1, length()));
        std::int64_t moved = target - self->nAt;
        self->nAt = target;
        return moved;
    };
    browse.bLogicLen = std::move(length);
}

void UseArrayRows(TWBrowse& browse) {
    TWBrowse* self = &browse;
    auto length = [self]() -> std::int64_t {
        return self->aArray.isArray() ? static_cast<std::int64_t>(self->aArray.array().size()) : 0;
    };
    UseNumberedRows(browse, length);
    if (!browse.bLine)
        browse.bLine = [self, length]() -> std::vector<rt::Value> {
            // Rows are read through nAt only after it is checked to lie in 1..length; an element
            // that is not an array becomes a row of one cell.
            if (self->nAt < 1 || self->nAt > length()) return {};
            const rt::Value& row = self->aArray.array().at(static_cast<std::size_t>(self->nAt));
            if (!row.isArray()) return {row};
            auto items = row.array().items();
            return {items.begin(), items.end()};
        };
}

}  // namespace kx::kit
