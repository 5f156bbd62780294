#pragma once
// kxdemo's main window: the kit's MDI frame "kxdemo" with a fixed menu (until the menu of the menu tables is
// built after the login), a bar whose buttons are made through the host hook NEWBAR2010, and the message bar
// showing the user and the work date. Its items call functions registered by name (demo_functions.h), as the
// menu tables' items do.

#include <string>

#include "platform/kit/actions.h"
#include "platform/kit/colour.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/rt/value.h"

namespace kx::kxdemo {

// Makes the main window (not shown yet); the host's OWND from then on.
kit::TMdiFrame& MakeMainWindow();
// The main window, nullptr before it is made.
kit::TMdiFrame* MainWindow();
// Shows the main window and serves it until it ends: bStart once its loop runs, bCanClose on every close
// request.
void RunMainWindow(kit::Action bStart, kit::Predicate bCanClose = nullptr);
void ShowUserInMainWindow(const std::string& cCode);
// The menu built from the menu tables replaces the fixed one, unless it has no items (no menu table).
void ShowMenu(const rt::Value& oMenu);
void PaintMainWindow(kit::Colour nColour);
// Lets the main window go (at the end of the program).
void ForgetMainWindow();

}  // namespace kx::kxdemo
