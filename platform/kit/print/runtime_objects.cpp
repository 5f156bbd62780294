/*
 * Exposes printers, reports, fonts and pens to the run time as native objects of the classes
 * TPRINTER, TREPORT, TFONT and TPEN, each holding a shared pointer to its C++ object. Messages
 * reach that C++ object through methods registered by name. Getters answer a Value; setters, whose
 * names start with an underscore, store their argument and answer it. Each class is built once, on
 * first use, by a function-local static, and each Object/Of pair wraps and unwraps through that
 * same class. Fonts and pens carry no methods and travel only as arguments.
 */
#include "platform/kit/print/runtime_objects.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/kit/font.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/pen.h"
#include "platform/kit/print/report.h"
#include "platform/rt/arguments.h"
#include "platform/rt/object.h"

namespace kx::print {
namespace {

using rt::Args;
using rt::Value;

// Declared ahead so the methods and the wrapping functions below share one class object per type.
const rt::Class& printerClass();
const rt::Class& reportClass();
const rt::Class& fontClass();
const rt::Class& penClass();

// Reads argument i as an integer, with nDefault as the fallback given to a.integer, narrowed to
// int.
int number(const rt::Arguments& a, std::size_t i, int nDefault = 0) {
    return static_cast<int>(a.integer(i, nDefault));
}

Value integer(long long n) {
    return Value::integer(n);
}

using PrinterMethod = std::function<Value(TPrinter&, const rt::Arguments&)>;

void addPrinterMethods(rt::Class& cls) {
    const std::pair<const char*, PrinterMethod> methods[] = {
        {"HDC", [](TPrinter& d, const rt::Arguments&) { return integer(d.hDC); }},
        {"CDOCUMENT", [](TPrinter& d, const rt::Arguments&) { return Value::string(d.cDocument); }},
        {"_CDOCUMENT",
         [](TPrinter& d, const rt::Arguments& a) {
             // The setter answers its argument, so assigning through the message yields the
             // assigned value.
             d.cDocument = a[0].string();
             return a[0];
         }},
        {"LMETA", [](TPrinter& d, const rt::Arguments&) { return Value::logical(d.lMeta); }},
        {"NPAGE", [](TPrinter& d, const rt::Arguments&) { return integer(d.nPage); }},
        {"NTIPOFONT", [](TPrinter& d, const rt::Arguments&) { return integer(d.nTipoFont); }},
        {"_NTIPOFONT",
         [](TPrinter& d, const rt::Arguments& a) {
             // Falls back to 1 when no number is given.
             d.nTipoFont = number(a, 0, 1);
             return a[0];
         }},
        {"LBOLD", [](TPrinter& d, const rt::Arguments&) { return Value::logical(d.lBold); }},
        {"_LBOLD",
         [](TPrinter& d, const rt::Arguments& a) {
             // Anything but a logical true turns bold off.
             d.lBold = a[0].isLogical() && a[0].asLogical();
             return a[0];
         }},
        {"NHORZRES", [](TPrinter& d, const rt::Arguments&) { return integer(d.nHorzRes()); }},
        {"NVERTRES", [](TPrinter& d, const rt::Arguments&) { return integer(d.nVertRes()); }},
        {"NLOGPIXX", [](TPrinter& d, const rt::Arguments&) { return integer(d.nLogPixX()); }},
        {"NLOGPIXY", [](TPrinter& d, const rt::Arguments&) { return integer(d.nLogPixY()); }},
        {"GETORIENTATION", [](TPrinter& d, const rt::Arguments&) { return integer(d.GetOrientation()); }},
        {"SETLANDSCAPE",
         [](TPrinter& d, const rt::Arguments&) {
             d.SetLandscape();
             return Value();
         }},
        {"SETPORTRAIT",
         [](TPrinter& d, const rt::Arguments&) {
             d.SetPortrait();
             return Value();
         }},
        {"GETTEXTWIDTH",
         [](TPrinter& d, const rt::Arguments& a) {
             auto font = FontOf(a[1]);
             // Without a font object in the second argument, the device's default font measures
             // the text.
             return integer(d.GetTextWidth(a[0].text(), font ? *font : *d.DefaultFont()));
         }},
        {"GETTEXTHEIGHT",
         [](TPrinter& d, const rt::Arguments& a) {
             auto font = FontOf(a[1]);
             return integer(d.GetTextHeight(a[0].text(), font ? *font : *d.DefaultFont()));
         }},
        {"SETCOPIES",
         [](TPrinter& d, const rt::Arguments& a) {
             d.SetCopies(number(a, 0, 1));
             return Value();
         }},
        {"SETDRAFT",
         [](TPrinter& d, const rt::Arguments& a) {
             // A missing or non-logical argument turns draft on. Only a logical false turns it
             // off.
             d.SetDraft(!a[0].isLogical() || a[0].asLogical());
             return Value();
         }},
        {"SETSIZE",
         [](TPrinter& d, const rt::Arguments& a) {
             d.SetSize(number(a, 0), number(a, 1));
             return Value();
         }},
        {"STARTPAGE",
         [](TPrinter& d, const rt::Arguments&) {
             d.StartPage();
             return Value();
         }},
        {"ENDPAGE",
         [](TPrinter& d, const rt::Arguments&) {
             d.EndPage();
             return Value();
         }},
        {"SAY",
         [](TPrinter& d, const rt::Arguments& a) {
             // The arguments are row, column, text, font, width, text colour, back colour
             // (transparent by default) and alignment. A fourth argument that is not a font passes
             // a null font.
             d.Say(number(a, 0), number(a, 1), a[2].text(), FontOf(a[3]), number(a, 4),
                   static_cast<kit::Colour>(number(a, 5)), number(a, 6, kit::TRANSPARENT), number(a, 7));
             return Value();
         }},
        {"CMSAY",
         [](TPrinter& d, const rt::Arguments& a) {
             d.CmSay(a.number(0, 0), a.number(1, 0), a[2].text(), FontOf(a[3]), a.number(4, 0),
                     static_cast<kit::Colour>(number(a, 5)), number(a, 6, kit::TRANSPARENT), number(a, 7));
             return Value();
         }},
        {"MMSAY",
         [](TPrinter& d, const rt::Arguments& a) {
             d.MmSay(a.number(0, 0), a.number(1, 0), a[2].text(), FontOf(a[3]), a.number(4, 0),
                     static_cast<kit::Colour>(number(a, 5)), number(a, 6, kit::TRANSPARENT), number(a, 7));
             return Value();
         }},
        {"LINE",
         [](TPrinter& d, const rt::Arguments& a) {
             // A fifth argument that is not a pen passes a null pen to the device.
             auto pen = PenOf(a[4]);
             d.Line(number(a, 0), number(a, 1), number(a, 2), number(a, 3), pen.get());
             return Value();
         }},
        {"BOX",
         [](TPrinter& d, const rt::Arguments& a) {
             auto pen = PenOf(a[4]);
             d.Box(number(a, 0), number(a, 1), number(a, 2), number(a, 3), pen.get());
             return Value();
         }},
        {"END", [](TPrinter& d, const rt::Arguments&) { return Value::logical(d.End()); }},
    };
    for (const auto& [name, method] : methods) {
        // The table is local to this function, so each closure keeps its own copies of the name
        // and the method. The name is also handed to the argument reader.
        cls.addMethod(name, [name = name, method = method](Value& self, Args args) {
            std::shared_ptr<TPrinter> device = PrinterOf(self);
            // A receiver that is not a printer answers nil, and the method is not run.
            return device ? method(*device, rt::Arguments(args, name)) : Value();
        });
    }
}

const rt::Class& printerClass() {
    static rt::Class cls("TPRINTER");
    // The comma expression runs addPrinterMethods exactly once, on the first call, after cls
    // exists.
    static const bool made = (addPrinterMethods(cls), true);
    (void)made;
    return cls;
}

void addReportMethods(rt::Class& c) {
    {
        // read turns a function of TReport into a method that answers nil when the receiver is not
        // a report.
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
        // A report without a device answers nil, because PrinterObject wraps only a non-null
        // pointer.
        c.addMethod("ODEVICE", read([](TReport& r) { return PrinterObject(r.oDevice); }));
        c.addMethod("_LBREAK", [](Value& self, Args args) {
            const rt::Arguments a(args, "_LBREAK");
            // Only a report receiver is changed, and a missing or non-logical argument stores
            // false. The argument is answered either way.
            if (auto report = ReportOf(self)) report->lBreak = a.logical(0, false);
            return a[0];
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

// Has no methods; the class only tags font values so that FontOf can find them.
const rt::Class& fontClass() {
    static const rt::Class cls("TFONT");
    return cls;
}

const rt::Class& penClass() {
    static const rt::Class cls("TPEN");
    return cls;
}

}  // namespace

// A null pointer gives nil rather than an empty object.
rt::Value PrinterObject(std::shared_ptr<TPrinter> device) {
    return device ? rt::nativeObject<TPrinter>(printerClass(), std::move(device)) : Value();
}

std::shared_ptr<TPrinter> PrinterOf(const rt::Value& value) {
    // Looks the value up against printerClass(), the same class PrinterObject wraps with.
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
