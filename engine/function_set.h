// function_set.h: the vocabulary of programs: primitive table, constant table, chooser.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/primitive.h"
#include "engine/selector.h"

namespace quillora {

// The function set's chooser. Besides the weighted draw it answers which arities the draw can
// produce at all, so the redraw loops of the generator and the mutations never wait forever.
class PrimitiveChooser : public Selector {
 public:
  static constexpr int kMaxArity = 15;

  void Attach(const int16_t* arities, int count);

  // Draws until the primitive has an arity in minArity..maxArity, starting from a first draw f
  // already made. When the weights leave no primitive of that arity within reach of the draw,
  // the choice falls back to a uniform draw among the table's primitives of that arity, and to
  // NUMBER (index 0) when the table has none.
  // Inline, with the draws of Select: most calls are redraw loops of a few draws each.
  int RedrawUntilArity(int f, int minArity, int maxArity) {
    if (Fits(f, minArity, maxArity)) return f;
    // The weights may rule out every primitive of this arity (all function weights below
    // arity + 2, say); redrawing would then never end, so choose among them evenly instead.
    if (!CanProduceArity(minArity, maxArity)) return UniformWithArity(minArity, maxArity);
    HeldGenerator random;
    do f = IdForDraw(random.Next());
    while (!Fits(f, minArity, maxArity));
    return f;
  }

  int ArityOf(int index) const { return arities_[index]; }

 private:
  bool Fits(int index, int minArity, int maxArity) const {
    const int arity = arities_[index];
    return arity >= minArity && arity <= maxArity;
  }
  // The arities minArity..maxArity as bits, those beyond kMaxArity left out.
  static uint32_t ArityMask(int minArity, int maxArity) {
    const int low = minArity < 0 ? 0 : minArity;
    const int high = maxArity > kMaxArity ? kMaxArity : maxArity;
    if (low > high) return 0;
    return ((2u << high) - 1) & ~((1u << low) - 1);
  }
  bool CanProduceArity(int minArity, int maxArity) {
    if (!aritiesKnown_) LearnReachableArities();
    return (reachableArities_ & ArityMask(minArity, maxArity)) != 0;
  }
  // Which arities the 32768 draws can produce, worked out once per table fill.
  void LearnReachableArities();
  int UniformWithArity(int minArity, int maxArity) const;

  const int16_t* arities_ = nullptr;
  int tableCount_ = 0;
  bool aritiesKnown_ = false;
  uint32_t reachableArities_ = 0;  // bit a: some reachable entry has arity a
};

class FunctionSet {
 public:
  static constexpr int kTableSize = 100;

  FunctionSet();
  virtual ~FunctionSet() = default;
  FunctionSet(const FunctionSet&) = delete;
  FunctionSet& operator=(const FunctionSet&) = delete;

  // Registers at index = Count(); registration order fixes the function indices.
  // Returns false, keeping nothing, when the table is full.
  bool Add(std::unique_ptr<Primitive> primitive);
  int Count() const { return count_; }
  Primitive& At(int index) const { return *table_[index]; }
  // Arity by function index, for the walks; 0 for indices that name no primitive.
  const int16_t* Arities() const { return arities_.data(); }

  // The first primitive whose name matches, ignoring the case of ASCII letters; -1 if none.
  int FindByName(std::string_view name) const;

  // Refills the chooser with value floor(weight / (arity + 2)) per primitive, in table order.
  PrimitiveChooser& RebuildChooser();
  PrimitiveChooser& Chooser() { return chooser_; }

  const float* ConstantTable() const { return constants_.data(); }

 private:
  PrimitiveChooser chooser_;
  std::array<float, 256> constants_;  // entry i holds i - 128
  std::array<std::unique_ptr<Primitive>, kTableSize> table_;
  std::array<int16_t, 256> arities_{};
  int count_ = 0;
  // Names bucketed by length and first letter, each bucket a list in registration order, so a
  // lookup compares a token with a name or two.
  static constexpr int kNameBuckets = 32 * 32;
  static int NameBucket(std::string_view name);
  std::array<int16_t, kNameBuckets> bucketHead_;
  std::array<int16_t, kTableSize> nextInBucket_;
  std::array<std::string, kTableSize> upperNames_;
};

}  // namespace quillora
