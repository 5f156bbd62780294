#pragma once
// Series of test values as the series windows ask for them: counted or stepped numbers, random numbers,
// texts and dates, with or without repeats, sorted or not. A series that cannot be completed is refused
// with the reason instead of being drawn for ever.

#include <cstdint>
#include <string>
#include <vector>

#include "testscript/test_values.h"

namespace kx::testscript {

// The most characters the value editor holds.
inline constexpr std::size_t kEditorCapacity = 10000;

enum class SeriesOrder { Drawn, Ascending, Descending };

struct Series {
    std::vector<std::string> values;  // each value's text
    std::string cRefusal;             // why the series was refused; empty when it was made
};

struct NumberSeries {
    std::int64_t nCount = 1;
    double nFrom = 0;
    double nTo = 0;
    int nDec = 0;
    double nStep = 1;  // in units of the last decimal
    bool lRandom = false;
    bool lNoRepeat = false;
    SeriesOrder order = SeriesOrder::Drawn;
};
Series numberSeries(const NumberSeries& ask);

struct TextSeries {
    std::int64_t nCount = 1;
    int nLen = 1;
    TextKinds kinds;
    bool lNoRepeat = false;
    SeriesOrder order = SeriesOrder::Drawn;
};
Series textSeries(const TextSeries& ask);

struct DateSeries {
    std::int64_t nCount = 1;
    std::int32_t dFrom = 0;
    std::int32_t dTo = 0;
    bool lTwoDigitYear = false;  // "dd-mm-yy", else the date format in force
    bool lNoRepeat = false;
    SeriesOrder order = SeriesOrder::Drawn;
};
Series dateSeries(const DateSeries& ask);

// The series' values as the editor shows them: each followed by CR LF.
std::string seriesText(const std::vector<std::string>& values);

}  // namespace kx::testscript
