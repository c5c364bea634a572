// The credential cipher, checked against values computed independently with the openssl command line tool.
#include "UnitCredential.h"
#include "UnitRequestBody.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace cubrix::protocol;

namespace {

// One settings value, built once, serves every test; the tests that need other settings copy it
// and change a single field.
const TProtocolSettings Defaults = DefaultProtocolSettings();

TEST(ProtocolDefaults, UnscrambleToPrintableKeyMaterial) {
    // An empty text from ValidateProtocolSettings means the settings are usable; the refusals
    // below only need a non-empty reason.
    EXPECT_EQ(ValidateProtocolSettings(Defaults), "");
    EXPECT_EQ(UnscrambleKey(Defaults.Key, Defaults.Seed, Defaults.Offset),
              "FEdouJZjlApo2OKGvJhPVIOlXOz5sLAt");
    EXPECT_EQ(UnscrambleKey(Defaults.Vector, Defaults.Seed, Defaults.Offset), "xZUNtDZ4B4HtLGAU");
    EXPECT_EQ(std::string(Defaults.Url), "http://127.0.0.1:8080/actionV.php");
}

TEST(ProtocolDefaults, RejectsUnusableSettings) {
    TProtocolSettings s = Defaults;
    // Each case starts again from a fresh copy, so exactly one field is wrong at a time.
    s.Key.pop_back();
    EXPECT_NE(ValidateProtocolSettings(s), "");
    s = Defaults;
    s.Seed = "abc";
    EXPECT_NE(ValidateProtocolSettings(s), "");
    s = Defaults;
    s.Offset = 200; // unscrambles outside printable ASCII
    EXPECT_NE(ValidateProtocolSettings(s), "");
}

TEST(UnscrambleKey, SubtractsSeedAndAddsOffset) {
    // Worked: 'b' - 'A' + 64 = 98 - 65 + 64 = 97, which is 'a'; the seed repeats, so 'd' takes 'A'
    // again: 100 - 65 + 64 = 99, which is 'c'. An empty key gives an empty result.
    EXPECT_EQ(UnscrambleKey("bcde", "AB", 64), "aacc");
    EXPECT_EQ(UnscrambleKey("", "AB", 5), "");
}

struct TKnownCipher {
    std::string Plain;
    std::string Encrypted;
};

class CredentialKnownAnswer : public testing::TestWithParam<TKnownCipher> {};

TEST_P(CredentialKnownAnswer, EncryptsAndDecryptsExactly) {
    EXPECT_EQ(EncryptCredential(GetParam().Plain, Defaults), GetParam().Encrypted);
    EXPECT_EQ(DecryptCredential(GetParam().Encrypted, Defaults), GetParam().Plain);
}

INSTANTIATE_TEST_SUITE_P(
    Openssl, CredentialKnownAnswer,
    testing::Values(TKnownCipher{"player@example.com", "=4eNIclKhFW8+UKKEb0wQkc6sfWYPp+YJXRuoHw680bH"},
                    TKnownCipher{"", "==AyckdPFJNV0H+rzF1fwqd0"},
                    TKnownCipher{"0123456789abcdef", "=E46RZSrPsLYFnZ9qF5k9rGqZNxuzDV6HbrAPpvsiN7A"}),
    [](const testing::TestParamInfo<TKnownCipher>& info) {
        // Test names come from the plain length, e.g. Length18, so no two cases may have plain
        // texts of equal length.
        return "Length" + std::to_string(info.param.Plain.size());
    });

TEST(EncryptCredential, LengthAndPaddingFollowTheBlockRule) {
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string plain(length, 'x');
        std::string text = EncryptCredential(plain, Defaults);
        // The cipher text is whole 16-byte blocks with at least one padding byte, so 16 letters
        // give 32 bytes, not 16. Base64 then gives 4 letters per 3 bytes rounded up: 32 bytes make
        // 44 letters, and 32 % 3 = 2 leaves one '='.
        std::size_t cipherBytes = 16 * (length / 16 + 1);
        EXPECT_EQ(text.size(), 4 * ((cipherBytes + 2) / 3)) << length;
        const std::size_t padding =
            (3 - cipherBytes % 3) % 3; // "=" signs, moved to the front by the reversal
        EXPECT_EQ(text.find_first_not_of('='), padding) << length;
        EXPECT_EQ(DecryptCredential(text, Defaults), plain);
    }
    // Equal inputs must give equal texts: the encryption mixes in nothing that changes from call
    // to call.
    EXPECT_EQ(EncryptCredential("same", Defaults), EncryptCredential("same", Defaults));
    // Non-ASCII UTF-8 bytes must come back unchanged.
    EXPECT_EQ(DecryptCredential(EncryptCredential("пароль", Defaults), Defaults), "пароль");
}

TEST(DecryptCredential, RefusesMalformedText) {
    const std::string good = EncryptCredential("player@example.com", Defaults);
    TProtocolSettings otherMask = Defaults;
    otherMask.Mask = 0x11;
    TProtocolSettings otherKey = Defaults;
    otherKey.Key[0] = 'Z';
    // Empty text, non-Base64, padding only, too short for a block, a cut-off first letter, a
    // cut-off tail and a block-sized run of 'A's must all decrypt to nullopt.
    for (const std::string& bad :
         {std::string(), std::string("not base64!"), std::string("===="), std::string("AAAA"), good.substr(1),
          good.substr(0, 24), std::string(good.size(), 'A')})
        EXPECT_EQ(DecryptCredential(bad, Defaults), std::nullopt) << bad;
    // With the wrong mask or key the result may be nullopt or other bytes; only the original text
    // is ruled out.
    EXPECT_NE(DecryptCredential(good, otherMask), "player@example.com");
    EXPECT_NE(DecryptCredential(good, otherKey), std::optional<std::string>("player@example.com"));
}

TEST(Base64, RoundTripsEveryRemainder) {
    EXPECT_EQ(Base64Encode("f"), "Zg==");
    EXPECT_EQ(Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64Encode("foo"), "Zm9v");
    std::string bytes;
    // Prefixes of the 256 byte values, lengths 1 to 256, cover each length remainder mod 3 and
    // every byte value.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
        EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
    }
    // Padding followed by data, three padding signs, and padding in the middle are all refused.
    EXPECT_EQ(Base64Decode("Zg=a"), std::nullopt);
    EXPECT_EQ(Base64Decode("Z==="), std::nullopt);
    EXPECT_EQ(Base64Decode("Zg==Zg=="), std::nullopt);
}

TEST(RegistrationBlock, CarriesEmailAndPassword) {
    // The password holds the seed itself, so decryption must still return it whole rather than
    // split it at that inner seed.
    auto r = DecryptRegistrationBlock(
        EncryptRegistrationBlock("a@b.cd", "se" + Defaults.Seed + "cret", Defaults), Defaults);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Email, "a@b.cd");
    EXPECT_EQ(r->Password, "se" + Defaults.Seed + "cret");
    // The block is the reversed text "seed + e-mail + seed + password", encrypted like a credential.
    EXPECT_EQ(EncryptRegistrationBlock("mail1", "pass1", Defaults),
              EncryptCredential("1ssap" + std::string(Defaults.Seed.rbegin(), Defaults.Seed.rend()) +
                                    "1liam" + std::string(Defaults.Seed.rbegin(), Defaults.Seed.rend()),
                                Defaults));
    // A text that decrypts correctly but lacks the seed layout is refused.
    EXPECT_EQ(DecryptRegistrationBlock(EncryptCredential("no markers here", Defaults), Defaults),
              std::nullopt);
}

TEST(RequestBody, FollowsTheEnvelopeLayout) {
    // The layout is fixed text: members in the order p1, p4, p2, p3, every value a JSON string
    // including the action, each credential encrypted on its own.
    std::string body = BuildRequestBody(21, {"2"}, "e", "p", Defaults);
    EXPECT_EQ(body, "{\"p1\":\"21\", \"p4\":\"2\", \"p2\":\"" + EncryptCredential("e", Defaults) +
                        "\", \"p3\":\"" + EncryptCredential("p", Defaults) + "\"}");
    // Quotes and backslashes in a parameter are escaped, so the body parses back to the same text
    // and exactly four members.
    auto parsed = nlohmann::json::parse(BuildRequestBody(22, {"Say \"hi\" \\ now"}, "e", "p", Defaults));
    EXPECT_EQ(parsed["p4"], "Say \"hi\" \\ now");
    EXPECT_EQ(parsed.size(), 4u);
}

} // namespace
