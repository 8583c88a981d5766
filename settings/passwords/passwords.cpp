// passwords.cpp: upper-casing typed passwords into wiped buffers, hashing and verifying them with libsodium, and their
// file.
#include "settings/passwords/passwords.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include <QChar>
#include <QString>

#include "engine/regular_file.h"
#include "platform/atomic_file.h"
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

bool OthersCanChange(const std::string& path) {
  struct stat status {};
  if (path.empty() || stat(path.c_str(), &status) != 0) return false;
  return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 || status.st_uid != geteuid();
}

StoredPassword LookUpStoredPassword() {
  // One more byte than any hash: a longer value shows up as too long instead of being cut to fit.
  std::string stored =
      GetPrivateProfileString(kPasswordSection, kPasswordKey, "", crypto_pwhash_STRBYTES + 1, kControlFile);
  if (stored.empty()) return {};
  // Someone else may have put the value there: it is not the user's password, usable or not.
  if (OthersCanChange(ProfilePath(kControlFile))) return {{}, StoredPasswordFault::kUntrusted};
  if (!IsUsableStoredPassword(stored)) return {{}, StoredPasswordFault::kUnusable};
  return {std::move(stored), StoredPasswordFault::kNone};
}

std::string StoredPasswordFaultText(StoredPasswordFault fault) {
  switch (fault) {
    case StoredPasswordFault::kNone: break;
    case StoredPasswordFault::kUnusable: return "The stored password cannot be used, so no password is set.";
    case StoredPasswordFault::kUntrusted:
      return "Other users can change " + std::string(kControlFile) +
             ", so its password is not trusted and no password is set.";
  }
  return {};
}

StoredPassword ReadStoredPasswordEntry() {
  StoredPassword stored = LookUpStoredPassword();
  switch (stored.fault) {
    case StoredPasswordFault::kNone: break;
    case StoredPasswordFault::kUnusable:
      std::fprintf(stderr, "warning: the stored saver password in %s is not a usable hash; it counts as no password\n",
                   ProfilePath(kControlFile).c_str());
      break;
    case StoredPasswordFault::kUntrusted:
      std::fprintf(stderr,
                   "warning: %s can be changed by other users (it is group- or world-writable or not yours), so its "
                   "saver password is not trusted and counts as no password; setting a password makes it yours "
                   "alone\n",
                   ProfilePath(kControlFile).c_str());
      break;
  }
  return stored;
}

std::string ReadStoredPassword() { return ReadStoredPasswordEntry().encoded; }

namespace {

// Replaces a file that others can change by one of the user's own with the same lines but no
// password in it, then leaves it the given owner rights alone. No hash is in it while others may
// still have rights to it, and a failure leaves no value of theirs in a file that looks trusted.
// False, leaving the file, when it cannot be read whole or the user may not write it.
bool TakeOver(const std::string& path, mode_t ownerRights) {
  const bool replaced = EditFileAtomically(path, [](const std::string& target) {
    if (access(target.c_str(), W_OK) != 0) return FileEdit{};  // a read-only file stays so
    std::string before;
    if (!ReadRegularFile(target, before).Ok()) return FileEdit{};
    const std::vector<ProfileEntry> noPassword = {{std::string(kPasswordKey), ""}};
    auto after = ProfileTextWith(before, kPasswordSection, noPassword);
    if (!after) return FileEdit{};
    FileEdit replacement;  // a new file of the user's own, whatever the text
    replacement.action = FileEdit::kReplace;
    replacement.contents = std::move(*after);
    return replacement;
  });
  return replaced && chmod(path.c_str(), ownerRights) == 0;
}

}  // namespace

bool WriteStoredPassword(std::string_view encoded) {
  const std::string path = ProfilePath(kControlFile);
  if (path.empty()) return false;
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    if (OthersCanChange(path)) {
      // Someone else's file has no owner rights worth keeping: the user's new one may be read and written.
      if (!TakeOver(path, status.st_uid == geteuid() ? status.st_mode & 0600 : 0600)) return false;
    } else if ((status.st_mode & 077) != 0 && chmod(path.c_str(), status.st_mode & 0600) != 0) {
      // Readable by others: owner rights only, before the hash is written (the write keeps the
      // file's mode). The owner's own bits stay, so a file made read-only stays read-only and the
      // write then fails.
      return false;
    }
  }
  return WritePrivateProfileString(kPasswordSection, kPasswordKey, encoded, kControlFile, NewFileMode::kPrivate);
}

}  // namespace quillora
