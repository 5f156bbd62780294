#pragma once
// The editor's two member lists: the data members of the current item's control and of the item itself,
// one row each as a blank, the member's name and its value.

#include <memory>
#include <vector>

#include "platform/kit/controls/wbrowse.h"
#include "platform/rt/value.h"

namespace kx::testscript {

// A browse over the rows of MemberRows at nRow, nCol (pixels) in oWnd, in the user's list look.
std::shared_ptr<kit::TWBrowse> NewMemberList(int nRow, int nCol, int nWidth, int nHeight, kit::TWindow* oWnd);
// The members ({name, value} pairs) as the list shows them; the list on its first row, repainted.
void ShowMembers(kit::TWBrowse& oList, const std::vector<rt::Value>& aInfo);

}  // namespace kx::testscript
