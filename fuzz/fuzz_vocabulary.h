// fuzz_vocabulary.h: the drawing vocabulary and its parameters, built once per fuzzing process.
#pragma once

#include "drawing/scrawlet_function_set.h"
#include "engine/breed_params.h"

namespace quillora::fuzz {

struct FuzzVocabulary {
  ScrawletFunctionSet functions;
  BreedParams params;
  FuzzVocabulary() {
    params.LoadPreset(BreedPreset::kCreate);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
    params.SetValue(kMaximumExprSize, 1000);
  }
};

// The process's vocabulary; built on first use.
inline FuzzVocabulary& Vocabulary() {
  static FuzzVocabulary vocabulary;
  return vocabulary;
}

}  // namespace quillora::fuzz
