#pragma once
// kxdemo's main window: "kxdemo", with a line at its foot showing the user and the work date.

#include <string>

#include "platform/kit/colour.h"
#include "platform/kit/window.h"

namespace kx::kxdemo {

// Makes and shows the main window (not modal); the host's OWND from then on. It closes only when
// `bCanClose` agrees.
kit::TWindow& OpenMainWindow(kit::Predicate bCanClose = nullptr);
// The main window, nullptr before it is made.
kit::TWindow* MainWindow();
void ShowUserInMainWindow(const std::string& cCode);
void PaintMainWindow(kit::Colour nColour);
// Serves the main window until it closes.
void RunMainWindow();
// Lets the main window go (at the end of the program).
void ForgetMainWindow();

}  // namespace kx::kxdemo
