/*
 * Supplies the built-in protocol settings and checks a settings set before use. The checks run in
 * order: the lengths of key, vector and seed, then that all three are printable ASCII without
 * blanks, then that every key and vector character, taken with its seed character and the offset,
 * unscrambles to a code from 32 to 126.
 */
#include "UnitProtocolDefaults.h"

namespace cubrix::protocol {

TProtocolSettings DefaultProtocolSettings() {
    TProtocolSettings s;
    s.Url = DefaultUrl;
    s.Key = "HfIswk?nnbUs4p0KxkMTXj4pZp_9um&x";
    s.Vector = "z{:Rve?8DU-xNh&Y";
    s.Seed = "Rq5T";
    s.Mask = 0x5A;
    s.Offset = 80;
    return s;
}

namespace {
// Rejects, byte by byte, blanks (32), control characters and every byte above 126.
bool Printable(const std::string& text) {
    for (unsigned char c : text)
        if (c < 33 || c > 126) return false;
    return true;
}
} // namespace

std::string ValidateProtocolSettings(const TProtocolSettings& s) {
    if (s.Key.size() != KeyTextLength) return "the key text must have 32 characters";
    if (s.Vector.size() != VectorTextLength) return "the vector text must have 16 characters";
    if (s.Seed.size() != SeedLength) return "the seed must have 4 characters";
    if (!Printable(s.Key) || !Printable(s.Vector) || !Printable(s.Seed))
        return "key, vector and seed must be printable ASCII without blanks";
    // The unscrambled texts are used as raw bytes; a character outside one byte would silently change them.
    for (const std::string* text : {&s.Key, &s.Vector})
        for (std::size_t i = 0; i < text->size(); ++i) {
            // The seed repeats every four characters through i mod SeedLength. Example: a key
            // character of code 100 against a seed character of code 90 with offset 80 gives 100 -
            // 90 + 80 = 90, which passes.
            int code = static_cast<unsigned char>((*text)[i]) -
                       static_cast<unsigned char>(s.Seed[i % SeedLength]) + s.Offset;
            if (code < 32 || code > 126)
                return "key, vector, seed and offset do not unscramble to printable characters";
        }
    return {};
}

} // namespace cubrix::protocol
