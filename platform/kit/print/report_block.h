#pragma once
// The report engine's blocks are the run time's code blocks, so that stored expressions and C++ alike can
// fill a report. These helpers make and evaluate them; an empty Value is "no block".

#include <functional>
#include <string>

#include "platform/rt/block.h"
#include "platform/rt/value.h"

namespace kx::print {

rt::Value Block(std::function<rt::Value()> body);
rt::Value TextBlock(std::string cText);
// The block's answer, or nothing when there is no block.
rt::Value Run(const rt::Value& block, std::initializer_list<rt::Value> args = {});
// The block's answer as a logical (no block: lDefault).
bool Holds(const rt::Value& block, bool lDefault);
// The block's answer as text: texts as they are, other values as Transform writes them with cPicture.
std::string TextOf(const rt::Value& value, const std::string& cPicture = {});
// The block's answer as a 1-based font number (no block or no number: 1).
int FontNumber(const rt::Value& block);

}  // namespace kx::print
