#pragma once
// The library's dialogs (res/web/web.rc) and the ids their code binds.

namespace kx::web {

inline constexpr int kLoginDialog = 20091;
inline constexpr int kProgressDialog = 20092;
inline constexpr int kCostDialog = 20093;
inline constexpr int kSessionExpiredDialog = 20094;
inline constexpr int kErrorDialog = 20095;
inline constexpr int kRiskDialog = 20096;
inline constexpr int kDestinationDialog = 20180;

inline constexpr int kAccept = 400;
inline constexpr int kCancel = 401;
inline constexpr int kThirdAction = 402;

// Dark red (128, 0, 0) and dark blue (0, 0, 128) as Windows colours.
inline constexpr unsigned kDarkRed = 0x000080;
inline constexpr unsigned kDarkBlue = 0x800000;

}  // namespace kx::web
