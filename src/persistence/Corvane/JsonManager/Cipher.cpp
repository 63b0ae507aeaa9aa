/*
 * Turns text into sealed bytes and back through OpenSSL's EVP calls, with Base64 as a separate
 * step that callers apply themselves. Encryption and decryption share one routine that differs
 * only by a direction flag. The key's byte count picks the cipher, and the IV travels as the first
 * 16 bytes of the data. Cipher failures come back as an empty value with a reason, and logging is
 * left to the caller.
 */
#include "persistence/Corvane/JsonManager/Cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace Corvane::JsonManager {

namespace {
// AES block size in bytes for all three key lengths, and so the length of the CBC IV too.
constexpr int kBlock = 16;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

const EVP_CIPHER* CipherForKey(std::string_view key) {
  switch (key.size()) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: return nullptr;
  }
}

std::string KeyLengthError(std::string_view key) {
  return "the cipher key must be 16, 24 or 32 bytes of UTF-8 text, the one set is " + std::to_string(key.size()) +
         " bytes";
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One pass of the cipher over `input`; the output may be up to a block longer.
std::optional<std::string> RunCipher(const EVP_CIPHER* cipher, std::string_view key, const unsigned char* iv,
                                     std::string_view input, bool encrypt) {
  // OpenSSL takes and returns lengths as int, so the input plus one extra block must fit in one.
  if (input.size() > static_cast<std::size_t>(INT_MAX - kBlock)) return std::nullopt;
  Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, Bytes(key), iv, encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes when encrypting: 10 bytes become 16, and 16 become 32.
  std::string output(input.size() + kBlock, '\0');
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  int written = 0;
  int last = 0;
  // The final call writes the last padded block when encrypting and checks the padding when
  // decrypting, so it must follow the update and continue at `out + written`.
  if (EVP_CipherUpdate(context.get(), out, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
    return std::nullopt;
  }
  output.resize(static_cast<std::size_t>(written + last));
  return output;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string Base64Encode(std::string_view bytes) {
  // The extra byte takes the NUL that EVP_EncodeBlock writes after the text. For 32 bytes the
  // buffer is 4 * 11 + 1 = 45, cut to 44 below.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes),
                                     static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string packed;
  packed.reserve(text.size());
  for (char c : text) {
    if (!IsBase64Space(c)) packed.push_back(c);
  }
  if (packed.size() % 4 != 0 || packed.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  // '=' may only close the text, at most twice.
  const std::size_t firstPad = packed.find('=');
  const std::size_t padding = firstPad == std::string::npos ? 0 : packed.size() - firstPad;
  // Whatever follows the first '=' must also be '=', so "AB=C" is refused here.
  if (padding > 2 || (padding > 0 && packed.find_first_not_of('=', firstPad) != std::string::npos)) {
    return std::nullopt;
  }
  std::string bytes(packed.size() / 4 * 3, '\0');
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(packed),
                                     static_cast<int>(packed.size()));
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: 44 characters with one '=' give 33, and less 1
  // that is 32.
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return bytes;
}

CipherResult AesCbcEncrypt(std::string_view key, std::string_view plain) {
  const EVP_CIPHER* cipher = CipherForKey(key);
  if (!cipher) return {std::nullopt, KeyLengthError(key)};
  unsigned char iv[kBlock];
  // CBC needs an unpredictable IV, and a new one keeps equal texts from giving equal ciphertext,
  // so nothing is encrypted without it.
  if (RAND_bytes(iv, kBlock) != 1) return {std::nullopt, "the random source gave no IV"};
  std::optional<std::string> ciphertext = RunCipher(cipher, key, iv, plain, true);
  if (!ciphertext) return {std::nullopt, "the cipher failed"};
  return {std::string(reinterpret_cast<const char*>(iv), kBlock) + *ciphertext, {}};
}

CipherResult AesCbcDecrypt(std::string_view key, std::string_view ivAndCipher) {
  const EVP_CIPHER* cipher = CipherForKey(key);
  if (!cipher) return {std::nullopt, KeyLengthError(key)};
  const std::size_t size = ivAndCipher.size();
  // Even an empty text is padded to a full block, so the least is 16 + 16 bytes. A size of 40
  // fails because it is no multiple of 16.
  if (size < 2 * kBlock || size % kBlock != 0) {
    return {std::nullopt, "the data is " + std::to_string(size) + " bytes, not an IV and whole cipher blocks"};
  }
  std::optional<std::string> plain =
      RunCipher(cipher, key, Bytes(ivAndCipher), ivAndCipher.substr(kBlock), false);
  if (!plain) return {std::nullopt, "wrong key or damaged data (the padding does not check out)"};
  return {std::move(plain), {}};
}

}  // namespace Corvane::JsonManager
