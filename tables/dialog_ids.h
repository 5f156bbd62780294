#pragma once
// The dialog resources of this library (res/tables/tables.rc) and the colours their texts use.

#include "platform/kit/colour.h"

namespace kx::tables {

inline constexpr int kDeleteDialog = 20013;
inline constexpr int kDeleteTouchDialog = 20014;
inline constexpr int kLockQuestionDialog = 20048;
inline constexpr int kIntegrityWarningDialog = 20200;

inline constexpr kit::Colour kDarkRed = 0x000080;
inline constexpr kit::Colour kDarkBlue = 0x800000;

}  // namespace kx::tables
