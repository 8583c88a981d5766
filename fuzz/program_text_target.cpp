// program_text_target.cpp: program text in any shape either fails to read or reads to a program that every layout
// writes back.
#include <memory>
#include <sstream>
#include <string>

#include "engine/chrome.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_vocabulary.h"

namespace quillora::fuzz {

namespace {

bool ReadInto(Chrome& program, const std::string& text) {
  std::istringstream in(text);
  return program.Read(in, true).Ok();
}

std::string TextOf(Chrome& program, int layout) {
  std::ostringstream out;
  program.WriteText(out, layout);
  return out.str();
}

}  // namespace

int FuzzProgramText(const uint8_t* data, std::size_t size) {
  // The programs are made once: a new one would grow a random program on every run.
  static Chrome& program = *new Chrome(Vocabulary().params, Vocabulary().functions);
  static Chrome& copy = *new Chrome(Vocabulary().params, Vocabulary().functions);
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!ReadInto(program, input)) return 0;
  const int length = program.Length();
  FUZZ_CHECK(length >= 1 && length <= program.Capacity());

  // The flat text is the program's canonical form: every layout reads back to it.
  const std::string flat = TextOf(program, kLayoutFlat);
  for (int layout : {kLayoutFlat, kLayoutParenthesised, kLayoutIndented}) {
    const std::string written = TextOf(program, layout);
    FUZZ_CHECK(ReadInto(copy, written));
    FUZZ_CHECK(copy.Length() == length);
    FUZZ_CHECK(TextOf(copy, kLayoutFlat) == flat);
    for (int i = 0; i < length; ++i) FUZZ_CHECK(copy.NodeAt(i).function == program.NodeAt(i).function);
  }
  return 0;
}

}  // namespace quillora::fuzz
