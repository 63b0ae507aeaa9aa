#pragma once
// The save cipher: AES in CBC mode with PKCS#7 padding, a fresh random IV per
// message, and standard Base64 (with '=' padding, no line breaks) of IV then
// ciphertext. The key is the raw bytes of the key text: 16, 24 or 32 of them
// choose AES-128, -192 or -256.
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::JsonManager {

std::string Base64Encode(std::string_view bytes);
/// The bytes of standard Base64 text (white space is skipped); nothing when the
/// text is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

/// Why a cipher call gave nothing; the text names the cause for the log.
struct CipherResult {
  std::optional<std::string> value;
  std::string error;
};

/// IV followed by ciphertext (raw bytes).
CipherResult AesCbcEncrypt(std::string_view key, std::string_view plain);
/// The plain bytes of IV-followed-by-ciphertext.
CipherResult AesCbcDecrypt(std::string_view key, std::string_view ivAndCipher);

}  // namespace Corvane::JsonManager
