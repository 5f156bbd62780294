/*
 * Exposes TKXWeb to the run time as an object of class TKXWEB, whose messages map by name onto its
 * fields and methods. The class is built once, on first use, from a table of name and lambda
 * pairs. Each lambda receives the C++ object and the call's arguments, already wrapped with the
 * message name. WebObject wraps a shared TKXWeb in an instance of that class and WebOf recovers
 * it, and every message finds its object through WebOf before running.
 */
#include "web/web_object.h"

#include <functional>
#include <utility>

#include "platform/kit/print/runtime_objects.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "web/kxweb.h"

namespace kx::web {
namespace {

using rt::Value;
using Method = std::function<Value(TKXWeb&, const rt::Arguments&)>;

// The font becomes an eight-element array in a fixed order: id, font handle as an integer, face
// name, size, bold, italic, colour and class. A font without a colour reports false in the seventh
// place.
Value fontEntry(const WebFont& font) {
    return Value::arrayOf(
        {Value::integer(font.nId), Value::integer(static_cast<std::int64_t>(font.hFont)),
         Value::string(font.cFaceName), font.nSize, Value::logical(font.lBold), Value::logical(font.lItalic),
         font.nColor ? Value::integer(*font.nColor) : Value::logical(false), Value::string(font.cClass)});
}

template <class Member>
std::pair<const char*, Method> readInteger(const char* name, Member member) {
    // The member pointer is captured in the lambda, so one helper serves every integer field; for
    // example, readInteger("NPAGE", &TKXWeb::nPage) answers nPage.
    return {name, [member](TKXWeb& web, const rt::Arguments&) { return Value::integer(web.*member); }};
}

const rt::Class& webClass() {
    static rt::Class cls("TKXWEB");
    // The lambda runs once, as the initialiser of a static local, so methods are added to cls a
    // single time however often webClass is called.
    static bool made = [] {
        const std::pair<const char*, Method> methods[] = {
            {"LOK", [](TKXWeb& w, const rt::Arguments&) { return Value::logical(w.lOk); }},
            {"OK", [](TKXWeb& w, const rt::Arguments&) { return Value::logical(w.Ok()); }},
            readInteger("NTIPO", &TKXWeb::nTipo),
            {"_NTIPO",
             [](TKXWeb& w, const rt::Arguments& a) {
                 // Setter messages, whose names begin with an underscore, store the converted
                 // first argument and return that argument as given. The defaults are 0 here and
                 // false for _LDEBUG.
                 w.nTipo = static_cast<int>(a.integer(0, 0));
                 return a[0];
             }},
            {"LDEBUG", [](TKXWeb& w, const rt::Arguments&) { return Value::logical(w.lDebug); }},
            {"_LDEBUG",
             [](TKXWeb& w, const rt::Arguments& a) {
                 w.lDebug = a.logical(0, false);
                 return a[0];
             }},
            {"_ODEVICE",
             [](TKXWeb& w, const rt::Arguments& a) {
                 w.oDevice = print::PrinterOf(a[0]).get();
                 return a[0];
             }},
            {"CHTMLDIR", [](TKXWeb& w, const rt::Arguments&) { return Value::string(w.cHTMLDir); }},
            {"CHTMLDIRDESTINO", [](TKXWeb& w, const rt::Arguments&) { return Value::string(w.cHTMLDirDestino); }},
            {"CTITLE", [](TKXWeb& w, const rt::Arguments&) { return Value::string(w.cTitle); }},
            {"AHTMLDBFS", [](TKXWeb& w, const rt::Arguments&) { return rt::textArray(w.aHTMLDbfs); }},
            readInteger("NPAGE", &TKXWeb::nPage),
            readInteger("NDOCUMENT", &TKXWeb::nDocument),
            readInteger("NTOTALPAGES", &TKXWeb::nTotalPages),
            {"ADOCUMENTS",
             [](TKXWeb& w, const rt::Arguments&) {
                 // Each call builds a new array holding the documents.
                 Value list = Value::newArray();
                 for (const Value& document : w.aDocuments)
                     list.array().push(document);
                 return list;
             }},
            {"_STARTPAGE",
             [](TKXWeb& w, const rt::Arguments&) {
                 w._StartPage();
                 return Value();
             }},
            {"_ENDPAGE", [](TKXWeb&, const rt::Arguments&) { return Value(); }},
            {"BEGINDOCUMENT",
             [](TKXWeb& w, const rt::Arguments& a) {
                 // Arguments are read by position: the first, fifth and sixth as texts defaulting
                 // to empty, and the second to fourth as lists of texts.
                 return Value::logical(w.BeginDocument(a.text(0, ""), a.texts(1), a.texts(2), a.texts(3),
                                                       a.text(4, ""), a.text(5, "")));
             }},
            {"ENDDOCUMENT", [](TKXWeb& w, const rt::Arguments&) { return Value::logical(w.EndDocument()); }},
            {"ADDIMAGE",
             [](TKXWeb& w, const rt::Arguments& a) {
                 return Value::logical(w.AddImage(a.text(0, ""), a.text(1, "")));
             }},
            {"SELECTFONT",
             [](TKXWeb& w, const rt::Arguments& a) {
                 return fontEntry(w.SelectFont(a.text(0, ""), static_cast<int>(a.integer(1, 0)),
                                               static_cast<std::uintptr_t>(a.integer(2, 0))));
             }},
            {"GETFONT",
             [](TKXWeb& w, const rt::Arguments& a) {
                 return fontEntry(w.GetFont(static_cast<int>(a.integer(0, 0))));
             }},
            {"ACTIVATE",
             [](TKXWeb& w, const rt::Arguments& a) {
                 // The writer's report, when given, tells whether its pages are landscape.
                 Value report = a[0];
                 std::optional<bool> narrow;
                 // Only a report object is asked LISNARROW; anything else, including no argument
                 // at all, passes no value to Activate.
                 if (report.isObject()) narrow = rt::send(report, "LISNARROW").asLogical();
                 w.Activate(narrow);
                 return Value();
             }},
            {"PREVIEW", [](TKXWeb& w, const rt::Arguments&) { return Value::logical(w.Preview()); }},
            {"END",
             [](TKXWeb& w, const rt::Arguments&) {
                 w.End();
                 return Value();
             }},
            {"SETCURDIR",
             [](TKXWeb& w, const rt::Arguments& a) {
                 w.SetCurDir(a.text(0, ""));
                 return Value();
             }},
            {"GETCURDIR", [](TKXWeb& w, const rt::Arguments&) { return Value::string(w.GetCurDir()); }},
            {"CPAGE",
             [](TKXWeb& w, const rt::Arguments& a) {
                 // The second argument defaults to 1, and the first and third default to 0 and
                 // false.
                 return Value::string(w.cPage(static_cast<int>(a.integer(0, 0)), static_cast<int>(a.integer(1, 1)),
                                              a.logical(2, false)));
             }},
            {"COUNTPAGESFORDOCUMENT",
             [](TKXWeb& w, const rt::Arguments& a) {
                 auto n = a.optionalInteger(0);
                 // A missing argument is passed on as no document at all rather than as zero.
                 return Value::integer(w.CountPagesForDocument(n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt));
             }},
            {"COUNTDOCUMENTS", [](TKXWeb& w, const rt::Arguments&) { return Value::integer(w.CountDocuments()); }},
            {"EXPLORE",
             [](TKXWeb& w, const rt::Arguments& a) {
                 w.Explore(a.text(0, ""));
                 return Value();
             }},
        };
        for (const auto& [name, method] : methods) {
            // Each closure keeps its own copy of the name for the Arguments it builds.
            cls.addMethod(name, [method, name = std::string(name)](Value& self, rt::Args args) {
                std::shared_ptr<TKXWeb> web = WebOf(self);
                rt::Arguments arguments(args, name);
                // A receiver that carries no TKXWeb gets an empty value, and the method is not
                // called.
                return web ? method(*web, arguments) : Value();
            });
        }
        return true;
    }();
    (void)made;
    return cls;
}

}  // namespace

Value WebObject(std::shared_ptr<TKXWeb> web) {
    return rt::nativeObject<TKXWeb>(webClass(), std::move(web));
}

std::shared_ptr<TKXWeb> WebOf(const Value& value) {
    return rt::nativeOf<TKXWeb>(value, webClass());
}

}  // namespace kx::web
