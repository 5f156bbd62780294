#pragma once
// The list-look dialog (20011) on a sample of the caller's list: lines, header, selection and row colours,
// alternate rows, the classic look and the extra row height.

namespace kx::kit {
class TWBrowse;
}

namespace kx::looks {

// Accepted: the caller's list takes the sample's look (true). Either way the classic flag takes the state of
// the classic check box.
bool CONFIGBRW(kit::TWBrowse& oList);

}  // namespace kx::looks
