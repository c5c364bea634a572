/*
 * Encrypts and decrypts the protocol's credential strings. EncryptCredential XORs each byte with
 * the settings' mask, pads to whole 16-byte blocks in PKCS #7 style and runs AES-128-CBC with a
 * key and IV unscrambled from the settings. It then base64-encodes the result and reverses the
 * text. DecryptCredential undoes these steps in the opposite order and rejects bad padding. The
 * registration block joins e-mail and password between copies of the seed before the same
 * encryption, and base64 is done here by hand with the standard alphabet and '=' padding.
 */
#include "UnitCredential.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace cubrix::protocol {

namespace {

// The AES block size in bytes, and the least key and IV length accepted.
constexpr std::size_t BlockSize = 16;

struct TCipherContextFree {
    // Lets unique_ptr free the OpenSSL context on every return path.
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextFree>;

// Runs AES-128-CBC over whole blocks; the PKCS #7 padding is applied and checked by the callers so that the
// exact rule (and its failure) stays visible here rather than inside OpenSSL.
std::optional<std::string> RunCipher(const std::string& input, const TProtocolSettings& settings,
                                     bool encrypt) {
    const std::string key = UnscrambleKey(settings.Key, settings.Seed, settings.Offset);
    const std::string iv = UnscrambleKey(settings.Vector, settings.Seed, settings.Offset);
    // Fails when the unscrambled key or IV is shorter than a block or the input is not whole
    // blocks, e.g. 20 input bytes.
    if (key.size() < BlockSize || iv.size() < BlockSize || input.size() % BlockSize != 0) return std::nullopt;
    TCipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data()); // first 16 characters only
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // With padding off the final call adds no block, so the output is as long as the input.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // One block of room beyond the input, the most EVP_CipherUpdate and EVP_CipherFinal_ex may
    // write together.
    std::string output(input.size() + BlockSize, '\0');
    int written = 0, finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &finalWritten) != 1) return std::nullopt;
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

void ApplyMask(std::string& bytes, unsigned char mask) {
    // XOR with one mask byte undoes itself, so the same call masks and unmasks.
    for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ mask);
}

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string UnscrambleKey(const std::string& scrambled, const std::string& seed, int offset) {
    // With an empty seed the text comes back unchanged.
    std::string result(scrambled.size(), '\0');
    if (seed.empty()) return scrambled;
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        // Each byte minus the seed byte at the same position, taken modulo the seed's length, plus
        // offset, kept to its low 8 bits: byte 100, seed byte 30 and offset 5 give 75.
        int code = static_cast<unsigned char>(scrambled[i]) -
                   static_cast<unsigned char>(seed[i % seed.size()]) + offset;
        result[i] = static_cast<char>(code);
    }
    return result;
}

std::string Base64Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Each full group of three bytes gives four characters; 5 bytes run one group and leave 2.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                     static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += Alphabet[v >> 6 & 63];
        out += Alphabet[v & 63];
    }
    // A remainder of 2 bytes gives three characters and one '=', a remainder of 1 byte two
    // characters and "==".
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += rest == 2 ? Alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(const std::string& text) {
    // Only padded text is accepted, so 6 characters are rejected.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        unsigned v = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            // '=' counts only in the last group of four, in its third or fourth place; anywhere
            // else it fails as a character that is not base64.
            if (c == '=' && last && j >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            int value = Base64Value(c);
            // A data character after '=' fails, so "xy=z" is rejected.
            if (value < 0 || pad > 0) return std::nullopt; // no data after padding
            v = v << 6 | static_cast<unsigned>(value);
        }
        out += static_cast<char>(v >> 16 & 0xFF);
        if (pad < 2) out += static_cast<char>(v >> 8 & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

std::string EncryptCredential(const std::string& plain, const TProtocolSettings& settings) {
    std::string bytes = plain;
    ApplyMask(bytes, settings.Mask);
    // Adds 1 to 16 bytes: 5 masked bytes get 11 bytes of value 11, and 16 bytes get a whole block
    // of 16.
    const std::size_t n = BlockSize - bytes.size() % BlockSize;
    bytes.append(n, static_cast<char>(n));
    std::optional<std::string> cipher = RunCipher(bytes, settings, true);
    // A cipher failure gives the empty text.
    if (!cipher) return {};
    std::string text = Base64Encode(*cipher);
    // The reversed text is what is returned, and DecryptCredential reverses it back first.
    std::reverse(text.begin(), text.end());
    return text;
}

std::optional<std::string> DecryptCredential(const std::string& encrypted,
                                             const TProtocolSettings& settings) {
    std::string text(encrypted.rbegin(), encrypted.rend());
    std::optional<std::string> cipher = Base64Decode(text);
    if (!cipher || cipher->empty()) return std::nullopt;
    std::optional<std::string> bytes = RunCipher(*cipher, settings, false);
    if (!bytes || bytes->empty()) return std::nullopt;
    const auto n = static_cast<unsigned char>(bytes->back());
    // The last byte gives the padding length, which must lie in 1..16 and fit in the data, and
    // every padding byte must equal it.
    if (n < 1 || n > BlockSize || n > bytes->size()) return std::nullopt;
    for (std::size_t i = bytes->size() - n; i < bytes->size(); ++i)
        if (static_cast<unsigned char>((*bytes)[i]) != n) return std::nullopt;
    bytes->resize(bytes->size() - n);
    // Unmasked after the padding is removed, the reverse of the encryption order.
    ApplyMask(*bytes, settings.Mask);
    return bytes;
}

std::string EncryptRegistrationBlock(const std::string& email, const std::string& password,
                                     const TProtocolSettings& settings) {
    // Seed, e-mail, seed and password joined, then reversed before encryption.
    std::string block = settings.Seed + email + settings.Seed + password;
    std::reverse(block.begin(), block.end());
    return EncryptCredential(block, settings);
}

std::optional<TRegistration> DecryptRegistrationBlock(const std::string& block,
                                                      const TProtocolSettings& settings) {
    std::optional<std::string> plain = DecryptCredential(block, settings);
    // An empty seed cannot mark the fields, so no block is accepted then.
    if (!plain || settings.Seed.empty()) return std::nullopt;
    std::reverse(plain->begin(), plain->end());
    const std::string& marker = settings.Seed;
    // With the reversal undone, the text must begin with the seed.
    if (plain->compare(0, marker.size(), marker) != 0) return std::nullopt;
    // The e-mail cannot contain the marker unnoticed: the first marker after it ends the e-mail,
    // and whatever follows it is the password, markers included.
    const std::size_t second = plain->find(marker, marker.size());
    // Without a second seed the block is rejected.
    if (second == std::string::npos) return std::nullopt;
    TRegistration r;
    r.Email = plain->substr(marker.size(), second - marker.size());
    r.Password = plain->substr(second + marker.size());
    return r;
}

} // namespace cubrix::protocol
