#include "web/einforma_form.h"

#include <gtest/gtest.h>

namespace {

using kx::web::formDecode;
using kx::web::formEncode;
using kx::web::readAnswer;

TEST(EInformaForm, EncodesAndDecodesEveryByte) {
    EXPECT_EQ(formEncode("Año 2 & a=b+c/ü"), "A%C3%B1o+2+%26+a%3Db%2Bc%2F%C3%BC");
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(formDecode(formEncode(all)), all);
    EXPECT_EQ(formDecode("a+b%41%6a"), "a bAj");
}

TEST(EInformaForm, AnswersAreReadOrRefusedAsAWhole) {
    auto read = readAnswer("result=0&session=ABC&value1=FAC_SGC_1007&label1=C%C3%B3digo\r\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->result, 0);
    EXPECT_EQ(read->fields.at("session"), "ABC");
    EXPECT_EQ(read->fields.at("label1"), "Código");
    EXPECT_EQ(readAnswer("code=3&result=-7")->result, -7);

    const char* malformed[] = {
        "",                         // no result
        "session=ABC",              // no result
        "result=",                  // empty result
        "result=1x",                // not a number
        "result=99999999999",       // beyond 32 bits
        "result=0&result=1",        // twice
        "result=0&code=1&code=2",   // a key twice
        "result=0&code",            // a pair without "="
        "result=0&Code=1",          // upper case key
        "result=0&code=%4",         // a cut escape
        "result=0&code=%zz",        // not hexadecimal
        "result=0&code=%C3%28",     // not UTF-8
        "result=0&code=%ED%A0%80",  // a surrogate
        "result=0&code=%C0%AF",     // an overlong form
    };
    for (const char* body : malformed)
        EXPECT_FALSE(readAnswer(body)) << body;
    EXPECT_FALSE(readAnswer("result=0&v=" + std::string(kx::web::kMaxAnswerSize, 'a')));
}

}  // namespace
