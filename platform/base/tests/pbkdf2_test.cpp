/*
 * Checks the key derivation against published results, then its hex form and its refusal of zero
 * iterations.
 */
#include "Pbkdf2.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two lower-case digits per byte, high half first: 0xB7 gives "b7".
std::string Hex(const unsigned char* p, size_t n)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += kDigits[p[i] >> 4];
        s += kDigits[p[i] & 15];
    }
    return s;
}

// Published PBKDF2-HMAC-SHA256 vectors.
TEST(Pbkdf2, KnownVectors)
{
    // std::string carries the lengths that are passed on beside the pointers. The 40-byte case
    // needs more than one 32-byte SHA-256 block, so it also covers the joining of blocks and the
    // cut of the last one.
    struct Case {
        std::string password, salt;
        unsigned iterations;
        size_t size;
        const char* expected;
    };
    const Case cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& c : cases) {
        // Must hold the largest size in the table, now 40.
        unsigned char out[64] = {};
        ASSERT_TRUE(Pbkdf2HmacSha256(c.password.data(), c.password.size(), c.salt.data(),
                                     c.salt.size(), c.iterations, out, c.size));
        EXPECT_EQ(Hex(out, c.size), c.expected) << c.password << " " << c.iterations;
    }
}

TEST(Pbkdf2, HexFormAndRefusals)
{
    EXPECT_EQ(Pbkdf2HmacSha256Hex("secret", "0123abcd", 10000),
              "de34e94dcc0927521f0f4fb4eddf190f01f3f1216689653df66ddcf3cffa888c");
    // An empty password is allowed; 32 bytes of key make 64 digits.
    EXPECT_EQ(Pbkdf2HmacSha256Hex("", "0123abcd", 1).size(), 64u);
    unsigned char out[4];
    EXPECT_FALSE(Pbkdf2HmacSha256("a", 1, "b", 1, 0, out, sizeof out));
}

}  // namespace
