/*
 * Hashes passwords with Argon2id and checks them against stored hashes. Each e-mail's last correct
 * password is remembered as a keyed 32-byte BLAKE2b tag, so a repeated check skips the slow hash.
 * Verify tries VerifiedBefore first, then the full Argon2id check, and records the tag only on
 * success. The tag key is drawn at random for each instance, so every new TPasswords starts with
 * an empty cache.
 */
#include "UnitPasswords.h"

#include <sodium.h>

#include <stdexcept>

namespace cubrix::server {

namespace {
constexpr std::size_t MaxCachedPlayers = 200000;
}

// Ops and memory limits below libsodium's minimums are raised to those minimums rather than
// refused.
TPasswords::TPasswords(unsigned long long opsLimit, std::size_t memoryKib)
    : OpsLimit(opsLimit < crypto_pwhash_OPSLIMIT_MIN ? crypto_pwhash_OPSLIMIT_MIN : opsLimit),
      MemoryBytes(memoryKib * 1024 < crypto_pwhash_MEMLIMIT_MIN ? crypto_pwhash_MEMLIMIT_MIN
                                                                : memoryKib * 1024) {
    // sodium_init must succeed before randombytes_buf can draw the cache key.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
    randombytes_buf(CacheKey, sizeof CacheKey);
}

std::string TPasswords::Hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), OpsLimit, MemoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return out;
}

std::string TPasswords::Tag(const std::string& password, const std::string& storedHash) const {
    unsigned char tag[32];
    crypto_generichash_state state;
    crypto_generichash_init(&state, CacheKey, sizeof CacheKey, sizeof tag);
    // The stored hash is part of the tag, so a new password hash in the database invalidates the entry.
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(storedHash.data()),
                              storedHash.size() + 1);
    // The hash was fed together with its terminating zero byte, which marks where it ends and the
    // password starts, so no other split of hash and password gives the same input.
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(password.data()),
                              password.size());
    crypto_generichash_final(&state, tag, sizeof tag);
    return std::string(reinterpret_cast<const char*>(tag), sizeof tag);
}

bool TPasswords::VerifiedBefore(const std::string& email, const std::string& password,
                                const std::string& storedHash) {
    // The tag is computed before the lock is taken, so concurrent checks do not wait on each
    // other's hashing; sodium_memcmp compares in constant time.
    const std::string tag = Tag(password, storedHash);
    std::lock_guard lock(Mutex);
    auto it = Verified.find(email);
    return it != Verified.end() && sodium_memcmp(it->second.data(), tag.data(), tag.size()) == 0;
}

bool TPasswords::Verify(const std::string& email, const std::string& password,
                        const std::string& storedHash) {
    if (VerifiedBefore(email, password, storedHash)) return true;
    if (crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) != 0) return false;
    const std::string tag = Tag(password, storedHash);
    std::lock_guard lock(Mutex);
    // At 200000 entries the whole cache is dropped rather than trimmed one by one; those players
    // pay the slow hash once more.
    if (Verified.size() >= MaxCachedPlayers) Verified.clear();
    Verified[email] = tag;
    return true;
}

} // namespace cubrix::server
