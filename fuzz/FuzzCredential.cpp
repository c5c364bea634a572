// The credential decryption and the registration block, as the server meets them in "p2", "p3" and "p6":
// any text decrypts or is refused; whatever decrypts encrypts back to text that decrypts to the same.
// The input is also encrypted as a plain credential, which must decrypt to itself.
#include "UnitCredential.h"

#include <cstdint>
#include <cstdlib>

using namespace cubrix::protocol;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TProtocolSettings settings = DefaultProtocolSettings();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto plain = DecryptCredential(text, settings)) {
        if (DecryptCredential(EncryptCredential(*plain, settings), settings) != plain) std::abort();
    }
    if (auto block = DecryptRegistrationBlock(text, settings)) {
        auto back = DecryptRegistrationBlock(
            EncryptRegistrationBlock(block->Email, block->Password, settings), settings);
        if (!back || back->Email != block->Email || back->Password != block->Password) std::abort();
    }
    if (DecryptCredential(EncryptCredential(text, settings), settings) != text) std::abort();
    if (Base64Decode(Base64Encode(text)) != text) std::abort();
    return 0;
}
