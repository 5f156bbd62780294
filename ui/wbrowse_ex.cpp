/*
 * Narrows a table browse to records whose cField value lies between uValue1 and uValue2. SetFilter
 * checks that the range matches the controlling index key in type, then replaces the browse's
 * navigation: go top seeks the lower key, go bottom seeks the upper key through goBottomInRange,
 * and skip walks record by record through skipInRange, stopping where inRange fails. Each table
 * step runs inside kit::table_rows::InArea for cAlias, so area() returns the browse's work area.
 * nCuenta counts rows with those same blocks and then returns to the record it started on. Paint
 * records whether the table reached its top or bottom, and BrowseScope passes the range and the
 * refresh and BugUp calls to the row-deletion dialog.
 */
#include "ui/wbrowse_ex.h"

#include <cstdlib>

#include "foundation/messages.h"
#include "platform/db/engine.h"
#include "platform/expr/expression.h"
#include "platform/kit/controls/browse_sources.h"
#include "platform/rt/operators.h"

namespace kx::ui {
namespace {

constexpr std::uint32_t kCountedRecords = 1000;

// The browse's table in its work area, which the row actions make current while they run.
db::WorkArea* area() {
    return db::workspace().currentArea();
}

rt::Value evaluate(const std::string& cExpression) {
    expr::Compiled compiled = expr::compile(cExpression);
    // A compile failure yields a nil Value instead of an error.
    return compiled.ok() ? compiled.expression().evaluate() : rt::Value();
}

char typeOf(const rt::Value& value) {
    char letter = value.typeLetter();
    // 'M' is treated as 'C', so the two letters pass the type check together.
    return letter == 'M' ? 'C' : letter;
}

class BrowseScope : public tables::ScopedBrowse {
  public:
    explicit BrowseScope(TWBrowseEx& oBrw) : oBrw_(oBrw) {}
    std::string cAlias() override { return oBrw_.cAlias; }
    // Without a range, the dialog sees an empty field.
    std::string cField() override { return oBrw_.HasRange() ? oBrw_.cField : ""; }
    rt::Value uValue1() override { return oBrw_.uValue1; }
    rt::Value uValue2() override { return oBrw_.uValue2; }
    void BugUp() override { oBrw_.BugUp(); }
    void Refresh() override { oBrw_.Refresh(); }

  private:
    TWBrowseEx& oBrw_;
};

}  // namespace

TWBrowseEx::TWBrowseEx() : scope_(std::make_unique<BrowseScope>(*this)) {}

// A text key longer than the index's keys is cut to their length: only that much of it can be sought.
rt::Value TWBrowseEx::seekable(const rt::Value& uKey) {
    if (!uKey.isString()) return uKey;
    // The length comes from evaluating the key expression on the current record. If that key is 8
    // characters, "ABCDEFGHIJ" is cut to "ABCDEFGH".
    std::size_t length = evaluate(area()->controllingOrder().keyExpression()).text().size();
    return uKey.text().size() > length ? rt::Value::string(uKey.string().substr(0, length)) : uKey;
}

bool TWBrowseEx::inRange() {
    if (!HasRange()) return true;
    // A range whose types disagree excludes every record.
    if (!typesAgree_) return false;
    rt::Value key = evaluate(cField);
    return rt::greaterEqual(key, uValue1).asLogical() && rt::lessEqual(key, uValue2).asLogical();
}

void TWBrowseEx::SetFilter(const std::string& cNewField, rt::Value uNewValue1,
                           std::optional<rt::Value> uNewValue2) {
    cField = cNewField;
    uValue1 = std::move(uNewValue1);
    // With one value, both ends are equal, so SetFilter("CODE", "A1") admits only keys equal to
    // "A1".
    uValue2 = uNewValue2 ? std::move(*uNewValue2) : uValue1;
    typesAgree_ = true;
    if (!uValue1.isNil() && IsTableBrowse()) {
        kit::table_rows::InArea(cAlias, [&] {
            db::WorkArea* current = area();
            std::string key = current ? current->controllingOrder().keyExpression() : "";
            char want = typeOf(uValue1);
            // The index key, cField on the current record, and the upper bound must all carry the
            // lower bound's type letter.
            typesAgree_ =
                typeOf(evaluate(key)) == want && typeOf(evaluate(cField)) == want && typeOf(uValue2) == want;
        });
        if (!typesAgree_)
            foundation::MSGALERT(
                rt::Value::string("TWBrowse SetFilter() types don't match with current Index Key type!"));
    }
    // A non-table browse gets length 0 and keeps its navigation blocks as they are.
    if (!IsTableBrowse()) {
        bLogicLen = [] { return std::int64_t(0); };
        return;
    }
    if (HasRange()) {
        auto inArea = [this](auto work) { kit::table_rows::InArea(cAlias, work); };
        // A range of another type than the index's key has no rows: its keys are never sought.
        bGoTop = [this, inArea] {
            inArea([this] {
                if (area() && typesAgree_) db::seek(*area(), seekable(uValue1), true);
            });
        };
        bGoBottom = [this, inArea] {
            inArea([this] {
                if (area() && typesAgree_) goBottomInRange();
            });
        };
        bSkip = [this, inArea](std::int64_t nRows) {
            std::int64_t moved = 0;
            inArea([&] { moved = area() ? skipInRange(nRows) : 0; });
            return moved;
        };
    } else {
        kit::UseTableRows(*this);
    }
    // bLogicLen and nLen are set only after the navigation blocks, because nCuenta runs those
    // blocks.
    bLogicLen = [this] { return nCuenta(); };
    nLen = nCuenta();
    lHitTop = lHitBottom = false;
    // Leaves the record on the first key of the range.
    if (HasRange()) bGoTop();
}

// The last record whose key passes the range: the last one matching the upper key, else the one before the
// first key past it.
void TWBrowseEx::goBottomInRange() {
    db::WorkArea& table = *area();
    if (db::seek(table, seekable(uValue2), true, true)) return;
    // A failed seek that ends at end of file means every key lies below the upper bound, so the
    // last record is taken. Otherwise the record before the one landed on is taken.
    if (table.eof())
        table.goBottom();
    else
        table.skip(-1);
}

std::int64_t TWBrowseEx::skipInRange(std::int64_t nRows) {
    db::WorkArea& table = *area();
    if (nRows == 0) return 0;
    long step = nRows < 0 ? -1 : 1;
    std::int64_t count = 0;
    // Every step is taken from an in-range record, so an overshoot of one is corrected below. For
    // nRows = 3, with A and B in range and C outside: the walk goes A→B→C, the loop stops with
    // count 2, C fails the test, and the step back to B returns 1.
    while (count < std::abs(nRows) && inRange() && !table.eof() && !table.bof()) {
        table.skip(step);
        ++count;
    }
    // Only one correction applies: leaving the file at either end, or leaving the range, undoes
    // the last step and its count.
    if (table.eof()) {
        table.skip(-1);
        --count;
    } else if (table.bof()) {
        table.goTop();
        --count;
    } else if (!inRange()) {
        table.skip(-step);
        --count;
    }
    return step * count;
}

std::int64_t TWBrowseEx::nCuenta() {
    if (!IsTableBrowse()) return 0;
    std::int64_t result = 0;
    kit::table_rows::InArea(cAlias, [&] {
        db::WorkArea* table = area();
        if (!table) return;
        std::uint32_t kept = table->recno();
        bool hasRecords = !(table->bof() && table->eof());
        auto finish = [&](std::int64_t n) {
            table->goTo(kept);
            result = n;
        };
        if (bGoBottom) bGoBottom();
        // Returns 0 for an empty table, for a bottom step that ran off either end, or when the
        // range's bottom record fails the test.
        if (!hasRecords || table->bof() || table->eof() || (HasRange() && !inRange())) return finish(0);
        // Record numbers are physical. A range whose last record is 1000 or beyond is reported as
        // kHugeLen without a walk.
        if (table->recno() >= kCountedRecords) return finish(kHugeLen);
        if (bGoTop) bGoTop();
        std::int64_t count = 0;
        int visible = nRowCount();
        while (true) {
            // With 5 visible rows, a 3-row range returns 3. An 8-row range stops when the count
            // reaches 6 and returns kHugeLen.
            if (++count > visible) return finish(kHugeLen);
            std::uint32_t before = table->recno();
            // Skip goes through bSkip, and the count ends once a step leaves the record number
            // unchanged.
            Skip(1);
            if (table->recno() == before) break;
        }
        finish(count);
    });
    return result;
}

bool TWBrowseEx::HasRows() {
    if (!bSkip) return false;
    // With a range, rows exist when the logic length is above 0. Without one, they exist when the
    // table is not at its end.
    if (HasRange()) return bLogicLen && bLogicLen() > 0;
    return IsTableBrowse() && !kit::table_rows::AtEnd(cAlias);
}

void TWBrowseEx::Paint() {
    // At the top of the screen the table steps back and forth once, so that it knows where its start is.
    if (IsTableBrowse() && nRowPos == 1 && !lIconView)
        kit::table_rows::InArea(cAlias, [] {
            db::WorkArea* table = area();
            if (!table || table->eof()) return;
            table->skip(-1);
            if (!table->bof()) table->skip(1);
        });
    TWBrowse::Paint();
    if (IsTableBrowse())
        kit::table_rows::InArea(cAlias, [this] {
            // These flags are read after painting, so they reflect where the paint left the table.
            lHitTop = area() && area()->bof();
            lHitBottom = area() && area()->eof();
        });
}

}  // namespace kx::ui
