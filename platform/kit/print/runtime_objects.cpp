#include "platform/kit/print/runtime_objects.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/kit/font.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/pen.h"
#include "platform/kit/print/report.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"

namespace kx::print {
namespace {

using rt::Args;
using rt::argument;
using rt::Value;

const rt::Class& printerClass();
const rt::Class& reportClass();
const rt::Class& fontClass();
const rt::Class& penClass();

int number(Args args, std::size_t i, int nDefault = 0) {
    const Value& v = argument(args, i);
    return v.isNumber() ? static_cast<int>(v.asInteger()) : nDefault;
}

double real(Args args, std::size_t i) {
    const Value& v = argument(args, i);
    return v.isNumber() ? v.asDouble() : 0;
}

Value integer(long long n) {
    return Value::integer(n);
}

using PrinterMethod = std::function<Value(TPrinter&, Args)>;

void addPrinterMethods(rt::Class& cls) {
    const std::pair<const char*, PrinterMethod> methods[] = {
        {"HDC", [](TPrinter& d, Args) { return integer(d.hDC); }},
        {"CDOCUMENT", [](TPrinter& d, Args) { return Value::string(d.cDocument); }},
        {"_CDOCUMENT",
         [](TPrinter& d, Args a) {
             d.cDocument = argument(a, 0).string();
             return argument(a, 0);
         }},
        {"LMETA", [](TPrinter& d, Args) { return Value::logical(d.lMeta); }},
        {"NPAGE", [](TPrinter& d, Args) { return integer(d.nPage); }},
        {"NTIPOFONT", [](TPrinter& d, Args) { return integer(d.nTipoFont); }},
        {"_NTIPOFONT",
         [](TPrinter& d, Args a) {
             d.nTipoFont = number(a, 0, 1);
             return argument(a, 0);
         }},
        {"LBOLD", [](TPrinter& d, Args) { return Value::logical(d.lBold); }},
        {"_LBOLD",
         [](TPrinter& d, Args a) {
             d.lBold = argument(a, 0).isLogical() && argument(a, 0).asLogical();
             return argument(a, 0);
         }},
        {"NHORZRES", [](TPrinter& d, Args) { return integer(d.nHorzRes()); }},
        {"NVERTRES", [](TPrinter& d, Args) { return integer(d.nVertRes()); }},
        {"NLOGPIXX", [](TPrinter& d, Args) { return integer(d.nLogPixX()); }},
        {"NLOGPIXY", [](TPrinter& d, Args) { return integer(d.nLogPixY()); }},
        {"GETORIENTATION", [](TPrinter& d, Args) { return integer(d.GetOrientation()); }},
        {"SETLANDSCAPE",
         [](TPrinter& d, Args) {
             d.SetLandscape();
             return Value();
         }},
        {"SETPORTRAIT",
         [](TPrinter& d, Args) {
             d.SetPortrait();
             return Value();
         }},
        {"GETTEXTWIDTH",
         [](TPrinter& d, Args a) {
             auto font = FontOf(argument(a, 1));
             return integer(d.GetTextWidth(argument(a, 0).text(), font ? *font : *d.DefaultFont()));
         }},
        {"GETTEXTHEIGHT",
         [](TPrinter& d, Args a) {
             auto font = FontOf(argument(a, 1));
             return integer(d.GetTextHeight(argument(a, 0).text(), font ? *font : *d.DefaultFont()));
         }},
        {"SETCOPIES",
         [](TPrinter& d, Args a) {
             d.SetCopies(number(a, 0, 1));
             return Value();
         }},
        {"SETDRAFT",
         [](TPrinter& d, Args a) {
             d.SetDraft(!argument(a, 0).isLogical() || argument(a, 0).asLogical());
             return Value();
         }},
        {"SETSIZE",
         [](TPrinter& d, Args a) {
             d.SetSize(number(a, 0), number(a, 1));
             return Value();
         }},
        {"STARTPAGE",
         [](TPrinter& d, Args) {
             d.StartPage();
             return Value();
         }},
        {"ENDPAGE",
         [](TPrinter& d, Args) {
             d.EndPage();
             return Value();
         }},
        {"SAY",
         [](TPrinter& d, Args a) {
             d.Say(number(a, 0), number(a, 1), argument(a, 2).text(), FontOf(argument(a, 3)), number(a, 4),
                   static_cast<kit::Colour>(number(a, 5)), number(a, 6, kit::TRANSPARENT), number(a, 7));
             return Value();
         }},
        {"CMSAY",
         [](TPrinter& d, Args a) {
             d.CmSay(real(a, 0), real(a, 1), argument(a, 2).text(), FontOf(argument(a, 3)), real(a, 4),
                     static_cast<kit::Colour>(number(a, 5)), number(a, 6, kit::TRANSPARENT), number(a, 7));
             return Value();
         }},
        {"MMSAY",
         [](TPrinter& d, Args a) {
             d.MmSay(real(a, 0), real(a, 1), argument(a, 2).text(), FontOf(argument(a, 3)), real(a, 4),
                     static_cast<kit::Colour>(number(a, 5)), number(a, 6, kit::TRANSPARENT), number(a, 7));
             return Value();
         }},
        {"LINE",
         [](TPrinter& d, Args a) {
             auto pen = PenOf(argument(a, 4));
             d.Line(number(a, 0), number(a, 1), number(a, 2), number(a, 3), pen.get());
             return Value();
         }},
        {"BOX",
         [](TPrinter& d, Args a) {
             auto pen = PenOf(argument(a, 4));
             d.Box(number(a, 0), number(a, 1), number(a, 2), number(a, 3), pen.get());
             return Value();
         }},
        {"END", [](TPrinter& d, Args) { return Value::logical(d.End()); }},
    };
    for (const auto& [name, method] : methods) {
        cls.addMethod(name, [method](Value& self, Args args) {
            std::shared_ptr<TPrinter> device = PrinterOf(self);
            return device ? method(*device, args) : Value();
        });
    }
}

const rt::Class& printerClass() {
    static rt::Class cls("TPRINTER");
    static const bool made = (addPrinterMethods(cls), true);
    (void)made;
    return cls;
}

void addReportMethods(rt::Class& c) {
    {
        auto read = [](auto member) {
            return [member](Value& self, Args) {
                std::shared_ptr<TReport> report = ReportOf(self);
                return report ? member(*report) : Value();
            };
        };
        c.addMethod("NPAGE", read([](TReport& r) { return integer(r.nPage); }));
        c.addMethod("NROW", read([](TReport& r) { return integer(r.nRow); }));
        c.addMethod("NCOUNTER", read([](TReport& r) { return integer(r.nCounter); }));
        c.addMethod("LBREAK", read([](TReport& r) { return Value::logical(r.lBreak); }));
        c.addMethod("LISNARROW", read([](TReport& r) { return Value::logical(r.lIsNarrow); }));
        c.addMethod("CNAME", read([](TReport& r) { return Value::string(r.cName); }));
        c.addMethod("ODEVICE", read([](TReport& r) { return PrinterObject(r.oDevice); }));
        c.addMethod("_LBREAK", [](Value& self, Args args) {
            if (auto report = ReportOf(self)) report->lBreak = argument(args, 0).asLogical();
            return argument(args, 0);
        });
        c.addMethod("STARTPAGE", read([](TReport& r) {
                        r.StartPage();
                        return Value();
                    }));
        c.addMethod("ENDPAGE", read([](TReport& r) {
                        r.EndPage();
                        return Value();
                    }));
    }
}

const rt::Class& reportClass() {
    static rt::Class cls("TREPORT");
    static const bool made = (addReportMethods(cls), true);
    (void)made;
    return cls;
}

const rt::Class& fontClass() {
    static const rt::Class cls("TFONT");
    return cls;
}

const rt::Class& penClass() {
    static const rt::Class cls("TPEN");
    return cls;
}

}  // namespace

rt::Value PrinterObject(std::shared_ptr<TPrinter> device) {
    return device ? rt::nativeObject<TPrinter>(printerClass(), std::move(device)) : Value();
}

std::shared_ptr<TPrinter> PrinterOf(const rt::Value& value) {
    return rt::nativeOf<TPrinter>(value, printerClass());
}

rt::Value ReportObject(std::shared_ptr<TReport> report) {
    return report ? rt::nativeObject<TReport>(reportClass(), std::move(report)) : Value();
}

std::shared_ptr<TReport> ReportOf(const rt::Value& value) {
    return rt::nativeOf<TReport>(value, reportClass());
}

rt::Value FontObject(std::shared_ptr<kit::TFont> font) {
    return font ? rt::nativeObject<kit::TFont>(fontClass(), std::move(font)) : Value();
}

std::shared_ptr<kit::TFont> FontOf(const rt::Value& value) {
    return rt::nativeOf<kit::TFont>(value, fontClass());
}

rt::Value PenObject(std::shared_ptr<TPen> pen) {
    return pen ? rt::nativeObject<TPen>(penClass(), std::move(pen)) : Value();
}

std::shared_ptr<TPen> PenOf(const rt::Value& value) {
    return rt::nativeOf<TPen>(value, penClass());
}

}  // namespace kx::print
