/*
 * Derives a key from a password and a salt with the platform's PBKDF2, and offers it as
 * hexadecimal text. Both builds share the argument checks; only the library call differs.
 */
#include "ZoBase.h"

#include "Pbkdf2.h"

#ifdef ZO_WINDOWS
#include <bcrypt.h>
#else
#include <openssl/evp.h>
#endif

#include <climits>
#include <vector>

bool Pbkdf2HmacSha256(const void* password, size_t passwordSize, const void* salt,
                      size_t saltSize, unsigned iterations, unsigned char* out, size_t size)
{
    // OpenSSL takes the lengths as int, so larger ones are refused before the casts, in both
    // builds alike.
    if (iterations == 0 || size == 0 || passwordSize > INT_MAX || saltSize > INT_MAX ||
        size > INT_MAX)
        return false;
    // Both libraries want a pointer even for an empty text.
    static const unsigned char kEmpty = 0;
    // With length 0 the library gets the address of kEmpty but reads nothing from it, so a null
    // password or salt is allowed when its size is 0.
    const auto* pw = passwordSize ? static_cast<const unsigned char*>(password) : &kEmpty;
    const auto* sa = saltSize ? static_cast<const unsigned char*>(salt) : &kEmpty;
#ifdef ZO_WINDOWS
    BCRYPT_ALG_HANDLE alg = nullptr;
    // PBKDF2 uses the hash as an HMAC, so the provider has to be opened with the HMAC flag.
    if (BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr,
                                    BCRYPT_ALG_HANDLE_HMAC_FLAG) < 0)
        return false;
    // The status is kept so that the provider is closed on failure too; negative values are
    // errors.
    const NTSTATUS status = BCryptDeriveKeyPBKDF2(
        alg, const_cast<PUCHAR>(pw), static_cast<ULONG>(passwordSize), const_cast<PUCHAR>(sa),
        static_cast<ULONG>(saltSize), iterations, out, static_cast<ULONG>(size), 0);
    BCryptCloseAlgorithmProvider(alg, 0);
    return status >= 0;
#else
    return PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(pw), static_cast<int>(passwordSize),
                             sa, static_cast<int>(saltSize), static_cast<int>(iterations),
                             EVP_sha256(), static_cast<int>(size), out) == 1;
#endif
}

std::string Pbkdf2HmacSha256Hex(const std::string& password, const std::string& salt,
                                unsigned iterations)
{
    unsigned char key[32];
    if (!Pbkdf2HmacSha256(password.data(), password.size(), salt.data(), salt.size(), iterations,
                          key, sizeof key))
        return std::string();
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : key) {
        // High half first: 0xA7 becomes "a7".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}
