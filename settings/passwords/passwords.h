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

// Why a value stored as "Password" in "CONTROL.INI" counts as no password.
enum class StoredPasswordFault {
  kNone,       // nothing is wrong: no value, or a usable hash in a file the user alone can change
  kUnusable,   // the value is no usable hash (a hand edit, a line cut short), which no password matches
  kUntrusted,  // the file can be changed by other users (group- or world-writable, or not the user's own)
};

// The saver password as "CONTROL.INI" holds it.
struct StoredPassword {
  std::string encoded;  // the usable hash, or empty: no password
  StoredPasswordFault fault = StoredPasswordFault::kNone;
};

// Whether users other than this one can change the file at path (the file its links name):
// it is group- or world-writable, or it is not this user's own. False when there is no file.
bool OthersCanChange(const std::string& path);

// "Password" of "ScreenSaver" in "CONTROL.INI", read afresh on every call. Only a usable hash in
// a file that the user alone can change is a password; any other value counts as no password, with
// its fault, so that a value no one can use or trust never locks the user out. Says nothing.
StoredPassword LookUpStoredPassword();

// The sentence a dialog shows for a fault; empty for kNone.
std::string StoredPasswordFaultText(StoredPasswordFault fault);

// As LookUpStoredPassword, with a warning on standard error when a stored value counts as no
// password (the value itself is never shown).
StoredPassword ReadStoredPasswordEntry();

// The encoded form of ReadStoredPasswordEntry: empty when none is set, when the file cannot be
// read, or when the stored value counts as no password (with the warning on standard error).
std::string ReadStoredPassword();

// Writes the stored form as "Password" of "ScreenSaver" in "CONTROL.INI", keeping its other keys,
// and leaves the file the user's own, with rights for its owner only. Group and other
// rights are taken away before the hash is written, so that it is never readable by others, even
// for a moment; a file others can change is first replaced by one of the user's own with no
// password in it, so that a failed write never leaves a value others set looking trusted. A file
// the user cannot write stays as it was and the write fails. False when it could not be written.
bool WriteStoredPassword(std::string_view encoded);

}  // namespace quillora
