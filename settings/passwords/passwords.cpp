// passwords.cpp: upper-casing typed passwords into wiped buffers, hashing and verifying them with libsodium, and their
// file.
#include "settings/passwords/passwords.h"

#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include <QChar>
#include <QString>

#include "platform/profile_file.h"
#include "platform/settings_directory.h"

namespace quillora {

namespace {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Appends one code point as UTF-8 to the buffer; false when it does not fit.
template <std::size_t N>
bool AppendUtf8(std::array<unsigned char, N>& buffer, std::size_t& length, char32_t c) {
  unsigned char bytes[4];
  std::size_t count;
  if (c < 0x80) {
    bytes[0] = static_cast<unsigned char>(c);
    count = 1;
  } else if (c < 0x800) {
    bytes[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
    bytes[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    count = 2;
  } else if (c < 0x10000) {
    bytes[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
    bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    count = 3;
  } else {
    bytes[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    count = 4;
  }
  const bool fits = length + count <= N;
  if (fits)
    for (std::size_t i = 0; i < count; ++i) buffer[length++] = bytes[i];
  sodium_memzero(bytes, sizeof bytes);
  return fits;
}

}  // namespace

PasswordText::PasswordText(const QString& typed) {
  // Read the characters in place (no copy of the text is made) and upper-case each one.
  const QChar* units = typed.constData();
  const qsizetype count = std::min<qsizetype>(typed.size(), kMaxPasswordLength);
  for (qsizetype i = 0; i < count; ++i) {
    char32_t c = units[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < count && QChar::isLowSurrogate(units[i + 1].unicode())) {
      c = QChar::surrogateToUcs4(units[i].unicode(), units[i + 1].unicode());
      ++i;
    } else if (QChar::isSurrogate(c)) {
      c = QChar::ReplacementCharacter;  // half a pair: the same stand-in wherever it occurs
    }
    AppendUtf8(bytes_, length_, QChar::toUpper(c));
  }
}

PasswordText::~PasswordText() { sodium_memzero(bytes_.data(), bytes_.size()); }

bool PasswordText::operator==(const PasswordText& other) const {
  return length_ == other.length_ && sodium_memcmp(bytes_.data(), other.bytes_.data(), length_) == 0;
}

bool EncodePassword(const PasswordText& typed, std::string& encoded) {
  encoded.clear();
  if (typed.empty()) return true;  // no password
  if (!SodiumReady()) return false;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, reinterpret_cast<const char*>(typed.data()), typed.size(),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return false;
  encoded = hash;
  return true;
}

bool PasswordMatches(const PasswordText& typed, std::string_view stored) {
  if (stored.empty()) return typed.empty();
  if (typed.empty()) return false;                          // an empty password is stored empty, never hashed
  const std::string_view prefix = crypto_pwhash_STRPREFIX;  // "$argon2id$"
  if (stored.size() >= crypto_pwhash_STRBYTES || stored.substr(0, prefix.size()) != prefix) return false;
  if (!SodiumReady()) return false;
  char hash[crypto_pwhash_STRBYTES] = {};  // the verifier reads a terminated string of this buffer's size
  stored.copy(hash, stored.size());
  return crypto_pwhash_str_verify(hash, reinterpret_cast<const char*>(typed.data()), typed.size()) == 0;
}

bool IsUsableStoredPassword(std::string_view stored) {
  const std::string_view prefix = crypto_pwhash_STRPREFIX;
  if (stored.size() >= crypto_pwhash_STRBYTES || stored.substr(0, prefix.size()) != prefix) return false;
  // The hash that EncodePassword stores is 32 bytes, 43 characters of unpadded Base64; a line
  // cut short can still parse as a hash of fewer bytes, which no password would ever match.
  const std::size_t lastDollar = stored.rfind('$');
  if (stored.size() - lastDollar - 1 != 43) return false;
  if (!SodiumReady()) return false;
  char hash[crypto_pwhash_STRBYTES] = {};
  stored.copy(hash, stored.size());
  // -1 when the string does not parse as an Argon2id hash; 0 or 1 (other limits) when it does.
  return crypto_pwhash_str_needs_rehash(hash, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) >=
         0;
}

std::string ReadStoredPassword() {
  // One more byte than any hash: a longer value shows up as too long instead of being cut to fit.
  const std::string stored =
      GetPrivateProfileString(kPasswordSection, kPasswordKey, "", crypto_pwhash_STRBYTES + 1, kControlFile);
  if (stored.empty() || IsUsableStoredPassword(stored)) return stored;
  // A value no password can match would lock the user out: it counts as no password at all.
  std::fprintf(stderr, "warning: the stored saver password in %s is not a usable hash; it counts as no password\n",
               std::string(kControlFile).c_str());
  return {};
}

bool WriteStoredPassword(std::string_view encoded) {
  const std::string path = ProfilePath(kControlFile);
  if (path.empty()) return false;
  // Owner rights only, before the hash is written: the write keeps the file's mode. The owner's
  // own bits stay, so a file made read-only stays read-only and the write then fails.
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && (status.st_mode & 077) != 0 &&
      chmod(path.c_str(), status.st_mode & 0700) != 0)
    return false;
  return WritePrivateProfileString(kPasswordSection, kPasswordKey, encoded, kControlFile, NewFileMode::kPrivate);
}

}  // namespace quillora
