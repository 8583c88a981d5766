// numeric_program_target.cpp: the ".CHR" node form either fails to read, leaving the program alone, or reads to a
// complete program.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/chrome.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_vocabulary.h"

namespace quillora::fuzz {

namespace {

// The form WriteFile gives a ".CHR" file: one "function constant" line per node of the array.
std::string NumericText(const Chrome& program) {
  std::ostringstream text;
  for (int i = 0; i < program.Capacity(); ++i)
    text << static_cast<int>(program.NodeAt(i).function) << ' ' << static_cast<int>(program.NodeAt(i).constant) << '\n';
  return text.str();
}

}  // namespace

int FuzzNumericProgram(const uint8_t* data, std::size_t size) {
  static Chrome& program = *new Chrome(Vocabulary().params, Vocabulary().functions);
  static Chrome& copy = *new Chrome(Vocabulary().params, Vocabulary().functions);
  const std::vector<Node> before(program.Nodes(), program.Nodes() + program.Capacity());
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (!program.Read(in, false).Ok()) {
    FUZZ_CHECK(std::equal(before.begin(), before.end(), program.Nodes()));  // a failed read changes nothing
    return 0;
  }
  // The array begins with one complete program, every node of which names a primitive (the
  // tail after it is kept as the file had it).
  const int length = program.Length();
  FUZZ_CHECK(length >= 1 && length <= program.Capacity());
  for (int i = 0; i < length; ++i) FUZZ_CHECK(program.NodeAt(i).function < Vocabulary().functions.Count());
  // What the writer writes reads back to the same array.
  std::istringstream written(NumericText(program));
  FUZZ_CHECK(copy.Read(written, false).Ok());
  FUZZ_CHECK(std::equal(program.Nodes(), program.Nodes() + program.Capacity(), copy.Nodes()));
  return 0;
}

}  // namespace quillora::fuzz
