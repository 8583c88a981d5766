// passwords.h: the saver password: typed text, its stored Argon2id hash, and the "Password" entry of "CONTROL.INI".
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class QString;

namespace quillora {

inline constexpr std::string_view kPasswordSection = "ScreenSaver";
inline constexpr std::string_view kPasswordKey = "Password";
// A password is at most this many characters (UTF-16 units, as the edits count them).
inline constexpr int kMaxPasswordLength = 20;

// A typed password in the form that is hashed and compared: its first 20 characters, each
// upper-cased (passwords ignore the case of letters), as UTF-8 in a fixed buffer of its own that
// is wiped when it goes. The QString it was taken from is not touched; wiping that is up to its owner.
class PasswordText {
 public:
  explicit PasswordText(const QString& typed);
  ~PasswordText();
  PasswordText(const PasswordText&) = delete;
  PasswordText& operator=(const PasswordText&) = delete;

  bool empty() const { return length_ == 0; }
  std::size_t size() const { return length_; }
  const unsigned char* data() const { return bytes_.data(); }

  // Equal texts: the same password whatever the case it was typed in.
  bool operator==(const PasswordText& other) const;

 private:
  // 20 UTF-16 units give at most 60 bytes of UTF-8.
  std::array<unsigned char, 3 * kMaxPasswordLength> bytes_{};
  std::size_t length_ = 0;
};

// The stored form of a typed password: empty for an empty text (no password), else the Argon2id
// hash string of libsodium's crypto_pwhash_str at its interactive limits, salted afresh each time.
// Returns false, leaving encoded empty, when hashing fails (libsodium unusable or out of memory).
bool EncodePassword(const PasswordText& typed, std::string& encoded);

// Whether the typed text is the password of this stored form: an empty stored form (no password)
// matches only an empty text; any other stored form must be an Argon2id hash string that
// crypto_pwhash_str_verify accepts for the text. A stored value that is no such hash matches nothing.
bool PasswordMatches(const PasswordText& typed, std::string_view stored);

// Whether a stored form is a whole Argon2id hash string of the kind EncodePassword makes.
bool IsUsableStoredPassword(std::string_view stored);

// The stored form in "Password" of "ScreenSaver" in "CONTROL.INI"; empty when none is set or the
// file cannot be read. A value that is no usable hash (a hand edit, a line cut short) counts as
// no password, with a warning on standard error, so that it cannot lock the user out. Read
// afresh on every call.
std::string ReadStoredPassword();

// Writes the stored form as "Password" of "ScreenSaver" in "CONTROL.INI", keeping its other keys,
// and leaves the file readable by its owner only (group and other rights are taken away before the
// write, so that the hash is never readable by others, even for a moment). False when it could
// not be written.
bool WriteStoredPassword(std::string_view encoded);

}  // namespace quillora
