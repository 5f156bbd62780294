#pragma once
// The Supervisor's forgotten password: his security question, answered in a dialog as often as he likes
// (each wrong answer logged); a right answer marks his row for a new password.

#include <string>

#include "platform/rt/value.h"

namespace kx::users {

// cAnswer is the stored (enciphered) answer; the login's users alias is on the row. True when answered right.
bool FORGOTMYPWD(const rt::Value& cQuestion, const rt::Value& cAnswer);

// Whether a typed answer is the stored one, without regard to case and surrounding blanks.
bool AnswerMatches(std::string_view cTyped, std::string_view cStored);

}  // namespace kx::users
