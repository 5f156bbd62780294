// The stored form of passwords and answers: the byte formula other programs of the product read, round trips,
// and bytes that must survive a text field.

#include <gtest/gtest.h>

#include "platform/db/engine.h"
#include "tests/users/users_fixture.h"
#include "users/cipher.h"

namespace kx::users {
namespace {

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

class Cipher : public kxtest::UsersTest {};

TEST_F(Cipher, GoldenVectorsWorkedFromTheFormula) {
    struct Case {
        std::string plain;
        const char* stored;
    };
    // Byte j: rotate-left(plain XOR length, j mod 8) XOR key[j mod 30].
    for (const Case& c :
         {Case{"A", "23"}, Case{"secreto1", "18b6cca5b3ebbcec"},
          Case{std::string(20, ' '), "5704b1d726e2686a461db5c322f66c685504bfd2"}, Case{"", ""}}) {
        EXPECT_EQ(hex(CENCRIPTA200(c.plain)), c.stored) << c.plain;
        EXPECT_EQ(hex(Encipher(c.plain, kxtest::kTestKey)), c.stored);
    }
}

TEST_F(Cipher, EveryByteValueComesBackAndTheSameTextGivesTheSameBytes) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    for (std::size_t length : {1u, 20u, 200u, 256u, 300u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += all[(i * 7 + length) % 256];
        EXPECT_EQ(CDESENCRIPTA200(CENCRIPTA200(text)), text) << length;
        EXPECT_EQ(CENCRIPTA200(text), CENCRIPTA200(text));
        EXPECT_EQ(CENCRIPTA200(text).size(), length);
    }
    // Without a valid key nothing is enciphered, so nothing is stored or compared in the clear.
    writeKey("corta");
    EXPECT_EQ(CENCRIPTA200("secreto1"), "");
}

TEST_F(Cipher, ZeroHighAndTrailingBlankBytesSurviveATextField) {
    // Stored bytes 0x00, 0x81 and a final blank: the plain texts that give them.
    std::string stored = std::string("\x00", 1) + "\x81" + std::string(17, 'x') + " ";
    const std::string plain = Decipher(stored, kxtest::kTestKey);
    ASSERT_EQ(Encipher(plain, kxtest::kTestKey), stored);
    install();
    setUser("00", {{"CCLAVE", rt::Value::string(stored)}});
    EXPECT_EQ(userField("00", "CCLAVE").string(), stored);
}

}  // namespace
}  // namespace kx::users
