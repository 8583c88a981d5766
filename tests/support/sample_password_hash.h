// sample_password_hash.h: a stored saver password the way EncodePassword stores it, for tests that need one set.
#pragma once

namespace quillora::testing {

// The Argon2id hash of "quill" (stored upper-cased, as every password is).
inline constexpr const char* kQuillPasswordHash =
    "$argon2id$v=19$m=65536,t=2,p=1$sBPvOT1HJn/R8KZVvchGLw$5tTHjvgK9A0+2BGSdg+/UEzjTkmvUnV/4V8iFCObhLk";

}  // namespace quillora::testing
