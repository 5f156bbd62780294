// The editor's member lists: what a control, an item or a bare window holds, row by row; and the preview of
// one item's script lines.

#include "foundation/messages.h"
#include "platform/kit/backend.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/icon.h"
#include "platform/rt/object.h"
#include "platform/rt/text.h"
#include "testscript/test_partner.h"
#include "testscript/tp_item.h"

namespace kx::testscript {
namespace {

// The class name under which a partner is wrapped as an object value; OfValue takes back only
// values of this class.
const char kPartnerClass[] = "TTESTPARTNER";

// The hourglass while the members are read.
class BusyCursor {
  public:
    // The cursor is made on first use and kept for the run. The destructor passes null to drop it,
    // so the hourglass lasts exactly as long as the scope holding a BusyCursor.
    BusyCursor() {
        static const std::shared_ptr<kit::TCursor> hourglass = kit::TCursor::Shape(kit::CursorShape::Wait);
        kit::CurrentBackend().SetCursor(hourglass.get());
    }
    ~BusyCursor() { kit::CurrentBackend().SetCursor(nullptr); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

rt::Value row(rt::Value cName, rt::Value uValue) {
    return rt::Value::arrayOf({std::move(cName), std::move(uValue)});
}

// The rows of an object's members: names in upper case; the leading members whose names begin with "A"
// followed by a row per element when they hold an array.
std::vector<rt::Value> memberRows(const std::vector<kit::DataMember>& aMembers) {
    std::vector<rt::Value> rows;
    bool leading = true;
    for (const kit::DataMember& member : aMembers) {
        std::string name = rt::upper(member.cName);
        // leading stays true only while every name so far began with "A". For aSerie, aTeclas,
        // cValtype, only the first two get element rows, and no later "A" name does.
        leading = leading && name.starts_with('A');
        rows.push_back(row(rt::Value::string(name), member.uValue));
        if (!leading || !member.uValue.isArray()) continue;
        const rt::Array& elements = member.uValue.array();
        for (std::size_t n = 1; n <= elements.size(); ++n)
            rows.push_back(row(rt::Value::string(" "), elements.at(n)));
    }
    return rows;
}

}  // namespace

// Members are added in row order, and the leading "a" members (aSerie, aTeclas) are the ones
// memberRows expands element by element.
std::vector<kit::DataMember> TTPItem::DataMemberList() const {
    kit::DataMembers a;
    a.Add("aSerie", aSerie);
    a.Add("aTeclas", aTeclas);
    a.Add("cValtype", cValtype);
    a.Add("cVarName", cVarName);
    a.Add("cxClassName", cxClassName);
    a.Add("lBucle", lBucle);
    a.Add("lChecked", lChecked);
    a.Add("lClickear", lClickear);
    a.Add("nXClick", nXClick);
    a.Add("nYClick", nYClick);
    a.Add("lEnter", lEnter);
    a.Add("lSelected", lSelected);
    a.Add("nNivel", nNivel);
    // oObject is the control as a kit object when there is one, else the bare handle when a window
    // exists, else an empty value.
    if (kit::TWindow* window = KitObject()) {
        a.Add("oObject", window);
    } else if (Window() != nullptr) {
        a.Add("oObject", oObject);
    } else {
        a.Add("oObject", rt::Value());
    }
    // weak_from_this gives an empty pointer when the partner is not owned by a shared_ptr, so the
    // value then wraps null.
    a.Add("oTestPartner",
          TTestPartner::ObjectValue(oTestPartner ? oTestPartner->weak_from_this().lock() : nullptr));
    a.Add("lTieneLupa", lTieneLupaMember);
    a.Add("cLabel", cLabel);
    a.Add("cCondicion", cCondicion);
    a.Add("cFin", cFin);
    a.Add("cIni", cIni);
    a.Add("cSteps", cSteps);
    a.Add("cType", cType);
    a.Add("cVar", cVar);
    a.Add("lFin", lFin);
    a.Add("lIni", lIni);
    a.Add("nRec", nRec);
    a.Add("nLeft", nLeft);
    a.Add("nTop", nTop);
    a.Add("dMin", dMin);
    a.Add("dMax", dMax);
    a.Add("nMin", nMin);
    a.Add("nMax", nMax);
    a.Add("lMay", lMay);
    a.Add("lMin", lMin);
    a.Add("lMax", lMax);
    a.Add("lNum", lNum);
    a.Add("lSimb", lSimb);
    a.Add("lNegativos", lNegativos);
    a.Add("lDecimales", lDecimales);
    a.Add("lLetras", lLetras);
    return a.List();
}

TTestPartner::MemberSource TTestPartner::LoadaObjInfo(MemberSource uValue, int nList) {
    // nList 2 fills aObjInfo2 and any other number fills aObjInfo. Clearing first means a null
    // source leaves the list empty.
    std::vector<rt::Value>& list = nList == 2 ? aObjInfo2 : aObjInfo;
    list.clear();
    // A bare handle has no members to read, so its single row is the handle number and a blank.
    if (auto* hBare = std::get_if<kit::Handle>(&uValue)) {
        list.push_back(row(rt::Value::string(std::to_string(*hBare)), rt::Value::string(" ")));
        return uValue;
    }
    std::vector<kit::DataMember> members;
    {
        // The hourglass covers only the reading and building of rows; it is gone before the alert
        // below appears.
        BusyCursor busy;
        if (auto* window = std::get_if<const kit::TWindow*>(&uValue);
            window != nullptr && *window != nullptr) {
            members = (*window)->DataMemberList();
        } else if (auto* item = std::get_if<const TTPItem*>(&uValue); item != nullptr && *item != nullptr) {
            members = (*item)->DataMemberList();
        } else {
            // A null window or item leaves the list empty and shows no alert.
            return uValue;
        }
        list = memberRows(members);
    }
    // Members were read but none came back, so the user is told the class exposes none.
    if (members.empty()) foundation::MSGALERT(rt::Value::string("Class no exports methods to access data"));
    return uValue;
}

rt::Value TTestPartner::ObjectValue(const std::shared_ptr<TTestPartner>& partner) {
    return kit::KitObjectValue(kPartnerClass, partner);
}

std::shared_ptr<TTestPartner> TTestPartner::OfValue(const rt::Value& value) {
    if (!value.isObject() || value.object().objectClass().name() != kPartnerClass) return nullptr;
    // The cast relies on the class-name check above; a value of any other class gives null.
    return std::static_pointer_cast<TTestPartner>(value.object().native());
}

void GENSCRIPT(const kit::TWindow& oList, TTestPartner& oTP) {
    auto* list = dynamic_cast<const kit::TWBrowse*>(&oList);
    // nAt is the browse's 1-based row; outside 1 to the item count nothing is written.
    if (list == nullptr || list->nAt < 1 || list->nAt > static_cast<std::int64_t>(oTP.aItems.size())) return;
    int nAt = static_cast<int>(list->nAt);
    int nCount = 0;
    // nCount starts at 0, is passed to GetLastLabel by reference, and is then handed to the item's
    // GenScript.
    oTP.GetLastLabel(nAt, nCount);
    foundation::WQOUT({rt::Value::string(oTP.aItems[static_cast<std::size_t>(nAt - 1)]->GenScript(nCount))});
}

}  // namespace kx::testscript
