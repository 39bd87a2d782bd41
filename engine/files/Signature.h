#pragma once
// Digests and signatures of files (libsodium): SHA-256, and Ed25519 detached
// signatures over a message. Keys and signatures travel as lowercase hex text
// (settings, manifests, key files). A malformed key or signature verifies as
// false; nothing throws.
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

/// SHA-256 of `bytes`, 64 lowercase hex digits.
std::string sha256Hex(std::string_view bytes);

struct SigningKeys {
  std::string publicKeyHex;  ///< 32 bytes: what a verifier holds
  std::string secretKeyHex;  ///< 64 bytes: what the signer keeps to itself
};

/// A fresh key pair from the system's random source.
SigningKeys generateSigningKeys();
/// The public half of a secret key (nothing when the text is not one).
std::optional<std::string> publicKeyOf(std::string_view secretKeyHex);
/// Signature of `message`, 128 hex digits (nothing when the key is malformed).
std::optional<std::string> signDetached(std::string_view message, std::string_view secretKeyHex);
/// True only when `signatureHex` is `publicKeyHex`'s signature of exactly `message`.
bool verifyDetached(std::string_view message, std::string_view signatureHex, std::string_view publicKeyHex);

/// `hex` as bytes when it is exactly `bytes` bytes of hex digits.
std::optional<std::string> fromHex(std::string_view hex, std::size_t bytes);
std::string toHex(std::string_view bytes);

}  // namespace engine::files
