#pragma once
// The print layer's objects as the run time sees them, so that stored expressions and hooks called by name
// can pass devices, reports, fonts and pens around: a run-time object stands for the C++ object and answers
// its members by message (HDC, NHORZRES(), SAY(...), _NTIPOFONT := ...).

#include <memory>

#include "platform/rt/value.h"

namespace kx::kit {
class TFont;
}

namespace kx::print {

class TPrinter;
class TReport;
class TPen;

rt::Value PrinterObject(std::shared_ptr<TPrinter> device);
std::shared_ptr<TPrinter> PrinterOf(const rt::Value& value);
rt::Value ReportObject(std::shared_ptr<TReport> report);
std::shared_ptr<TReport> ReportOf(const rt::Value& value);
rt::Value FontObject(std::shared_ptr<kit::TFont> font);
std::shared_ptr<kit::TFont> FontOf(const rt::Value& value);
rt::Value PenObject(std::shared_ptr<TPen> pen);
std::shared_ptr<TPen> PenOf(const rt::Value& value);

}  // namespace kx::print
