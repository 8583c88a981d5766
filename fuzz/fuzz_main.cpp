// fuzz_main.cpp: the libFuzzer entry point of one target, chosen by QUILLORA_FUZZ_TARGET when built.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return quillora::fuzz::QUILLORA_FUZZ_TARGET(data, size);
}
