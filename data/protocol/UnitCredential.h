#pragma once
// The credential cipher of the request envelope: the e-mail and password travel as
// reverse(Base64(AES-128-CBC(PKCS#7(bytes XOR mask)))), with key and vector rebuilt from their scrambled
// texts.
#include "UnitProtocolDefaults.h"

#include <optional>
#include <string>

namespace cubrix::protocol {

// Rebuilds a key or vector text: code[i] = Scrambled[i] - Seed[i mod |Seed|] + Offset.
std::string UnscrambleKey(const std::string& scrambled, const std::string& seed, int offset);

// The encrypted form of a credential as sent in "p2" and "p3".
std::string EncryptCredential(const std::string& plain, const TProtocolSettings& settings);

// Undoes EncryptCredential; nullopt for text that is not valid Base64, not a whole number of cipher blocks,
// or does not decrypt to correctly padded plain text.
std::optional<std::string> DecryptCredential(const std::string& encrypted, const TProtocolSettings& settings);

// The registration block: marker + e-mail + marker + password, reversed byte by byte, then encrypted.
std::string EncryptRegistrationBlock(const std::string& email, const std::string& password,
                                     const TProtocolSettings& settings);

struct TRegistration {
    std::string Email;
    std::string Password;
};
// Undoes EncryptRegistrationBlock; nullopt when the block does not decrypt or lacks the two markers.
std::optional<TRegistration> DecryptRegistrationBlock(const std::string& block,
                                                      const TProtocolSettings& settings);

// RFC 4648 Base64 with "=" padding and no line breaks.
std::string Base64Encode(const std::string& bytes);
std::optional<std::string> Base64Decode(const std::string& text);

} // namespace cubrix::protocol
