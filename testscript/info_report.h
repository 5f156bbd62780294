#pragma once
// The inspection report of a window: one table row per window, menu, bar and control, depth first in
// creation order, with what the test tool's author needs to find each of them (class, id, place, texts).

#include <filesystem>
#include <optional>

#include "platform/kit/dialog.h"
#include "platform/kit/menu/menu.h"
#include "web/thtml.h"

namespace kx::testscript {

// The rows of oObject and, recursively, of everything it holds.
void FWVERINFO(kit::TWindow& oObject, web::THtml& oPage);
// The menu's pictures and prompts, sub-menus indented by level.
void RECORREMENU(const kit::TMenu& oMenu, web::THtml& oPage, int nLevel = 0);
// The 1-based place of a folder page among its folder's pages; 1 when it is not one of them.
int NPAGINA(const kit::TDialog& oDialog);

// "info.htm" in the current folder, or in the user's state folder when the current one is not writable.
std::filesystem::path InspectionReportPath();
// Writes the report of oWnd over the previous one; its path, or nothing when it could not be written (the
// user was told).
std::optional<std::filesystem::path> WriteInspectionReport(kit::TWindow& oWnd);

}  // namespace kx::testscript
