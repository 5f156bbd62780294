/*
 * Tracks one grouping level of a report. Reset captures the group expression's value and zeroes
 * one total per column. Changed compares the current row's value with that captured value, and Add
 * accumulates numeric column values. SayHeader and SayFooter print the group's lines through the
 * report's device.
 */
#include "platform/kit/print/report_group.h"

#include "platform/kit/print/device.h"
#include "platform/kit/print/report.h"
#include "platform/kit/print/report_block.h"
#include "platform/rt/operators.h"

namespace kx::print {

TRGroup::TRGroup(rt::Value bGroupExpr, rt::Value bHead, rt::Value bFoot, TReport& oReport, bool lEjects)
    : bGroup(std::move(bGroupExpr)),
      bHeader(std::move(bHead)),
      bFooter(std::move(bFoot)),
      lEject(lEjects),
      report_(oReport) {}

void TRGroup::Stabilize() {
    TPrinter& device = *report_.oDevice;
    nHeaderHeight =
        HasHeader() ? device.GetTextHeight(report_.cCharPattern, *report_.Font(report_.FontFor(bHeadFont)))
                    : 0;
    bool totals = false;
    for (const auto& column : report_.aColumns)
        totals = totals || column->lTotal;
    // Reads the report's nDataHeight, so the report must compute it before it stabilizes its
    // groups. A footer line is reserved when there is a footer block or any column keeps totals.
    nFooterHeight = bFooter.isBlock() || totals ? report_.nDataHeight : 0;
}

void TRGroup::Reset() {
    cValue = Run(bGroup);
    nCounter = 0;
    aTotal.assign(report_.aColumns.size(), rt::Value::integer(0));
}

bool TRGroup::Changed() const {
    // Compares the freshly evaluated expression with the value captured by Reset, using the run
    // time's exact equality.
    return !rt::exactlyEqual(Run(bGroup), cValue).asLogical();
}

void TRGroup::Add(std::size_t nColumn, const rt::Value& value) {
    // Non-numeric values and column indexes past the totals are ignored, so calling Add before any
    // Reset adds nothing.
    if (nColumn < aTotal.size() && value.isNumber()) aTotal[nColumn] = rt::plus(aTotal[nColumn], value);
}

void TRGroup::SayHeader(int nRow) {
    if (!HasHeader()) return;
    int font = report_.FontFor(bHeadFont);
    // Header and footer blocks receive the report object as their argument. Width 0 is passed
    // instead of a column width.
    report_.oDevice->Say(nRow, report_.nMargin, TextOf(Run(bHeader, {report_.Self()})), report_.Font(font), 0,
                         report_.TextColour(font));
}

void TRGroup::SayFooter(int nRow) {
    if (bFooter.isBlock()) {
        int font = report_.FontFor(bFootFont);
        report_.oDevice->Say(nRow, report_.nMargin, TextOf(Run(bFooter, {report_.Self()})),
                             report_.Font(font), 0, report_.TextColour(font));
    }
    // Totals share the footer's row. Columns without lTotal print nothing.
    for (std::size_t i = 0; i < report_.aColumns.size() && i < aTotal.size(); ++i)
        report_.aColumns[i]->SayTotal(nRow, aTotal[i]);
}

}  // namespace kx::print
