/*
 * Decides whether a login attempt may be checked, from failure counts kept under one mutex. One
 * LRU table is keyed by the hashed (address, e-mail) pair and one by the hashed e-mail alone, and
 * a third holds the pairs that have succeeded. Admit checks the pair, then the e-mail unless the
 * pair is known. Failed counts both. Succeeded clears only the pair and marks it as known.
 */
#include "UnitLoginThrottle.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace cubrix::server {

namespace {

TLoginThrottle::TClock::duration Pause(unsigned failures, unsigned free,
                                       TLoginThrottle::TClock::duration max) {
    // This is only reached once failures have reached free, so the subtraction does not wrap. With
    // free = 3 and 5 failures, the pause is 1 s << 2 = 4 s. The cap of 16 doublings keeps the
    // shift inside the type before max trims the result.
    const unsigned doublings = std::min(failures - free, 16u);
    return std::min<TLoginThrottle::TClock::duration>(std::chrono::seconds(1) * (1u << doublings), max);
}

} // namespace

TLoginThrottle::TLoginThrottle(unsigned freeAttempts, std::size_t capacity)
    : FreeAttempts(std::max(freeAttempts, 1u)), Pairs(capacity), Emails(capacity), KnownPairs(capacity) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
    // A random key per object, so the table keys cannot be recomputed outside this process and
    // differ from one run to the next.
    randombytes_buf(HashKey, sizeof HashKey);
}

// 16 bytes of keyed BLAKE2b: the tables hold neither e-mails nor addresses, and their keys are short.
std::string TLoginThrottle::Key(const std::string& address, const std::string& email) const {
    const std::string text = address + '\n' + email.substr(0, MaxEmailBytes);
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       HashKey, sizeof HashKey);
    return std::string(reinterpret_cast<const char*>(hash), sizeof hash);
}

bool TLoginThrottle::AdmitCount(TLruTable<TCount>& table, const std::string& key, unsigned free,
                                TClock::duration maxPause, TClock::time_point now) {
    TCount* count = table.Find(key);
    if (!count || count->Failures < free) return true;
    if (now - count->LastFailure > Window) {
        table.Erase(key);
        return true;
    }
    const TClock::duration pause = Pause(count->Failures, free, maxPause);
    // A count past its free attempts waits both for the pause after its last failure and for the
    // slot that a previous admission reserved.
    if (now < std::max(count->NextAllowed, count->LastFailure + pause)) return false;
    // One attempt per pause: the next one, also one sent in parallel, waits for the following pause.
    count->NextAllowed = now + pause;
    return true;
}

void TLoginThrottle::Count(TLruTable<TCount>& table, const std::string& key, TClock::time_point now) {
    TCount& count = table.Touch(key);
    // A failure after a quiet Window starts a fresh count instead of continuing the doubling.
    if (count.Failures > 0 && now - count.LastFailure > Window) count = TCount{};
    ++count.Failures;
    count.LastFailure = now;
}

bool TLoginThrottle::Admit(const std::string& address, const std::string& email, TClock::time_point now) {
    // Hashing is done before the lock is taken, so concurrent callers only serialise on the table
    // work.
    const std::string pair = Key(address, email), mail = Key("", email);
    std::lock_guard lock(Mutex);
    Prune(now);
    if (!AdmitCount(Pairs, pair, FreeAttempts, PairMaxPause, now)) return false;
    if (const TKnown* known = KnownPairs.Find(pair); known && now - known->Since < KnownPairLifetime)
        return true;
    return AdmitCount(Emails, mail, FreeAttempts * EmailFreeFactor, EmailMaxPause, now);
}

void TLoginThrottle::Failed(const std::string& address, const std::string& email, TClock::time_point now) {
    const std::string pair = Key(address, email), mail = Key("", email);
    std::lock_guard lock(Mutex);
    Count(Pairs, pair, now);
    Count(Emails, mail, now);
}

void TLoginThrottle::Succeeded(const std::string& address, const std::string& email, TClock::time_point now) {
    const std::string pair = Key(address, email);
    std::lock_guard lock(Mutex);
    Pairs.Erase(pair);
    KnownPairs.Touch(pair).Since = now;
}

std::size_t TLoginThrottle::Entries() {
    std::lock_guard lock(Mutex);
    return Pairs.Size() + Emails.Size() + KnownPairs.Size();
}

void TLoginThrottle::Prune(TClock::time_point now) {
    if (now - LastPrune < std::chrono::minutes(1)) return;
    LastPrune = now;
    auto old = [&](const TCount& c) { return now - c.LastFailure > Window; };
    Pairs.DropStale(old);
    Emails.DropStale(old);
    KnownPairs.DropStale([&](const TKnown& k) { return now - k.Since > KnownPairLifetime; });
}

} // namespace cubrix::server
