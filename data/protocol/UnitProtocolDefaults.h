#pragma once
// The protocol settings that client and game server must agree on, with their built-in defaults.
// Both programs take these defaults and let their settings file override every value.
#include <string>

namespace cubrix::protocol {

struct TProtocolSettings {
    std::string Url;      // the endpoint, POST only
    std::string Key;      // scrambled cipher key text, 32 characters
    std::string Vector;   // scrambled initialisation vector text, 16 characters
    std::string Seed;     // 4 characters; also the marker of the registration block
    unsigned char Mask{}; // combined with every plain byte before encryption
    int Offset{};         // added while unscrambling key and vector
};

inline constexpr const char* DefaultUrl = "http://127.0.0.1:8080/actionV.php";
inline constexpr const char* EndpointPath = "/actionV.php";
inline constexpr std::size_t KeyTextLength = 32;
inline constexpr std::size_t VectorTextLength = 16;
inline constexpr std::size_t SeedLength = 4;
// The defaults compiled into both the client and the server.
TProtocolSettings DefaultProtocolSettings();

// Empty when the settings can be used; otherwise the reason (wrong length, unprintable key character, ...).
std::string ValidateProtocolSettings(const TProtocolSettings& settings);

} // namespace cubrix::protocol
