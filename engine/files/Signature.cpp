/*
 * Wraps libsodium's hashing and signing so that callers deal only in text. Keys and signatures
 * come in through fromHex(), which fixes their exact length before libsodium sees a pointer, and
 * results leave through toHex(). Each function that calls libsodium runs ensureSodium() first.
 * Decoded secret keys are wiped once used.
 */
#include "engine/files/Signature.h"

#include <sodium.h>

#include <cstdlib>

namespace engine::files {

namespace {

void ensureSodium() {
  // Thread-safe and idempotent; fails only without a random source.
  static const bool ready = sodium_init() >= 0;
  // No result could be relied on without the library, so the process ends here and callers have no
  // error to handle.
  if (!ready) std::abort();
}

const unsigned char* u8(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
const unsigned char* u8(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The loop variable is unsigned because a negative char would index outside the digit table.
  // Byte 0xAF gives "af".
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 0xf];
  }
  return out;
}

std::optional<std::string> fromHex(std::string_view hex, std::size_t bytes) {
  // The length must match exactly, so odd or truncated text is refused and the loop below can't
  // run past the end.
  if (hex.size() != bytes * 2) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) {
    const int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The high digit comes first: "4f" is 4 * 16 + 15 = 79. Upper case is read too, though toHex()
    // writes lower case.
    out[i] = static_cast<char>(hi * 16 + lo);
  }
  return out;
}

std::string sha256Hex(std::string_view bytes) {
  ensureSodium();
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, u8(bytes), bytes.size());
  return toHex({reinterpret_cast<const char*>(digest), sizeof digest});
}

SigningKeys generateSigningKeys() {
  ensureSodium();
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  SigningKeys keys{toHex({reinterpret_cast<const char*>(pk), sizeof pk}),
                   toHex({reinterpret_cast<const char*>(sk), sizeof sk})};
  // Clears only the binary copy; the hex text returned still holds the secret and is the caller's
  // to protect.
  sodium_memzero(sk, sizeof sk);
  return keys;
}

std::optional<std::string> publicKeyOf(std::string_view secretKeyHex) {
  ensureSodium();
  auto sk = fromHex(secretKeyHex, crypto_sign_SECRETKEYBYTES);
  if (!sk) return std::nullopt;
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  // The 64-byte secret key carries the public key in its second half, so this copies it out and
  // computes nothing. Only length and digits were checked before.
  crypto_sign_ed25519_sk_to_pk(pk, u8(*sk));
  sodium_memzero(sk->data(), sk->size());
  return toHex({reinterpret_cast<const char*>(pk), sizeof pk});
}

std::optional<std::string> signDetached(std::string_view message, std::string_view secretKeyHex) {
  ensureSodium();
  auto sk = fromHex(secretKeyHex, crypto_sign_SECRETKEYBYTES);
  if (!sk) return std::nullopt;
  unsigned char sig[crypto_sign_BYTES];
  // The null argument is the signature length, not needed since a detached signature is always 64
  // bytes.
  crypto_sign_detached(sig, nullptr, u8(message), message.size(), u8(*sk));
  // Must follow the last use of the key; the signature no longer needs it.
  sodium_memzero(sk->data(), sk->size());
  return toHex({reinterpret_cast<const char*>(sig), sizeof sig});
}

bool verifyDetached(std::string_view message, std::string_view signatureHex, std::string_view publicKeyHex) {
  ensureSodium();
  const auto sig = fromHex(signatureHex, crypto_sign_BYTES);
  const auto pk = fromHex(publicKeyHex, crypto_sign_PUBLICKEYBYTES);
  // libsodium reads a fixed 64 and 32 bytes from these pointers, so malformed text has to stop
  // here.
  if (!sig || !pk) return false;
  // libsodium returns 0 for a match and -1 otherwise, hence the comparison.
  return crypto_sign_verify_detached(u8(*sig), u8(message), message.size(), u8(*pk)) == 0;
}

}  // namespace engine::files
