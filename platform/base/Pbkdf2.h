// PBKDF2 with HMAC-SHA256 from the platform's own cryptography: Windows CNG
// (bcrypt.dll) in the Windows build, OpenSSL's libcrypto natively. Nothing
// here hashes by hand.
#pragma once

#include <cstddef>
#include <string>

// Derives size bytes into out; false when the platform refuses.
bool Pbkdf2HmacSha256(const void* password, size_t passwordSize, const void* salt,
                      size_t saltSize, unsigned iterations, unsigned char* out, size_t size);

// The 32-byte key for password and salt as 64 lower-case hexadecimal digits;
// empty when the platform refuses.
std::string Pbkdf2HmacSha256Hex(const std::string& password, const std::string& salt,
                                unsigned iterations);
