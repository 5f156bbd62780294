#pragma once
// GetSystemMetrics with the classic Windows values the kit draws with (caption 18, dialog frame 3, icons
// 32, scroll bars 16, menu bar 19); the screen size comes from the back end.

namespace kx::kit {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CYMENU = 15;

int GetSystemMetrics(int nIndex);

}  // namespace kx::kit
