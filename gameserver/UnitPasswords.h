#pragma once
// Password storage: Argon2id hashes only. A correct password is remembered as a keyed BLAKE2b tag (key held
// in memory only), so a player polling every few seconds does not pay for a slow hash on every request.
#include <mutex>
#include <string>
#include <unordered_map>

namespace cubrix::server {

class TPasswords {
  public:
    TPasswords(unsigned long long opsLimit, std::size_t memoryKib);
    std::string Hash(const std::string& password) const; // throws std::runtime_error when out of memory
    // True when `password` matches `storedHash`; `email` keys the cache of verified passwords.
    bool Verify(const std::string& email, const std::string& password, const std::string& storedHash);
    // True when `password` is the one last verified for `email` against `storedHash`: no slow hash needed.
    bool VerifiedBefore(const std::string& email, const std::string& password, const std::string& storedHash);

  private:
    std::string Tag(const std::string& password, const std::string& storedHash) const;
    unsigned long long OpsLimit;
    std::size_t MemoryBytes;
    unsigned char CacheKey[32];
    std::mutex Mutex;
    std::unordered_map<std::string, std::string> Verified; // e-mail -> tag of the last correct password
};

} // namespace cubrix::server
