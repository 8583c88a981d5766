// descriptor_output.cpp: the buffered writes to a descriptor and the reason the first failed one gave.
#include "tools/scrawl/descriptor_output.h"

#include <unistd.h>

#include <cerrno>

namespace quillora {

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }

DescriptorOutput::~DescriptorOutput() { Drain(); }

bool DescriptorOutput::Drain() {
  if (error_ != 0) return false;
  for (const char* next = pbase(); next < pptr();) {
    const ssize_t written = write(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      return false;
    }
    next += written;
  }
  setp(buffer_, buffer_ + sizeof buffer_);
  return true;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int DescriptorOutput::sync() { return Drain() ? 0 : -1; }

}  // namespace quillora
