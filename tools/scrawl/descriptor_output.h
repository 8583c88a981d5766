// descriptor_output.h: scrawl's standard output, a stream buffer over a file descriptor that keeps the system's reason
// when a write fails.
#pragma once

#include <streambuf>

namespace quillora {

// Buffers what is written and hands it to the descriptor with write(2); once a write fails
// (a full disk, a closed pipe) nothing more is written, and the stream fails from then on.
class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int fd);
  ~DescriptorOutput() override;
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // The errno of the write that failed; 0 while none has.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Hands the buffered bytes to the descriptor; false once a write has failed.
  bool Drain();

  int fd_;
  int error_ = 0;
  char buffer_[1 << 16];
};

}  // namespace quillora
