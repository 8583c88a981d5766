// fuzz_targets.h: the fuzz targets, one function per reader, shared by the libFuzzer programs and the replay test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillora::fuzz {

// Each takes one input and returns 0; a broken property aborts with a message on standard error.
int FuzzProgramText(const uint8_t* data, std::size_t size);       // text reader, round trip in all three layouts
int FuzzNumericProgram(const uint8_t* data, std::size_t size);    // the ".CHR" reader
int FuzzScreenReader(const uint8_t* data, std::size_t size);      // screen files
int FuzzProfileText(const uint8_t* data, std::size_t size);       // profile reader and writer
int FuzzEvaluator(const uint8_t* data, std::size_t size);         // drawings, moving and still clock
int FuzzAutograph(const uint8_t* data, std::size_t size);         // the autograph record read, edited, written back
int FuzzXScreenSaverFile(const uint8_t* data, std::size_t size);  // ~/.xscreensaver read and edited as Set Desktop does
int FuzzCarriedProgram(const uint8_t* data, std::size_t size);    // the program a PNG, SVG or PDF picture carries

struct FuzzTarget {
  std::string_view name;  // also the folder of its seeds and reproducers
  int (*run)(const uint8_t* data, std::size_t size);
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"program_text", FuzzProgramText},
    {"numeric_program", FuzzNumericProgram},
    {"screen_reader", FuzzScreenReader},
    {"profile_text", FuzzProfileText},
    {"evaluator", FuzzEvaluator},
    {"autograph_record", FuzzAutograph},
    {"xscreensaver_file", FuzzXScreenSaverFile},
    {"carried_program", FuzzCarriedProgram},
};

}  // namespace quillora::fuzz
