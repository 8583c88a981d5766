// function_set.cpp: registration, lookup by name and the weighted chooser.
#include "engine/function_set.h"

#include "engine/random.h"

namespace quillora {

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

uint32_t ArityMask(int minArity, int maxArity) {
  uint32_t mask = 0;
  for (int a = minArity < 0 ? 0 : minArity; a <= maxArity && a <= PrimitiveChooser::kMaxArity; ++a)
    mask |= 1u << a;
  return mask;
}

}  // namespace

void PrimitiveChooser::Attach(const std::unique_ptr<Primitive>* table, int count) {
  table_ = table;
  tableCount_ = count;
  aritiesKnown_ = false;
}

bool PrimitiveChooser::CanProduceArity(int minArity, int maxArity) {
  if (!aritiesKnown_) {
    reachableArities_ = 0;
    for (int entry = 0; entry < Count(); ++entry) {
      const int id = IdAt(entry);
      if (id >= 0 && id < tableCount_ && CanSelect(entry))
        reachableArities_ |= ArityMask(ArityOf(id), ArityOf(id));
    }
    aritiesKnown_ = true;
  }
  return (reachableArities_ & ArityMask(minArity, maxArity)) != 0;
}

int PrimitiveChooser::UniformWithArity(int minArity, int maxArity) const {
  int matching = 0;
  for (int i = 0; i < tableCount_; ++i)
    if (ArityOf(i) >= minArity && ArityOf(i) <= maxArity) ++matching;
  if (matching == 0) return 0;
  int pick = Rand(matching);
  for (int i = 0; i < tableCount_; ++i)
    if (ArityOf(i) >= minArity && ArityOf(i) <= maxArity && pick-- == 0) return i;
  return 0;
}

int PrimitiveChooser::RedrawUntilArity(int f, int minArity, int maxArity) {
  auto fits = [&](int index) { return ArityOf(index) >= minArity && ArityOf(index) <= maxArity; };
  if (fits(f)) return f;
  // The weights may rule out every primitive of this arity (all function weights below
  // arity + 2, say); redrawing would then never end, so choose among them evenly instead.
  if (!CanProduceArity(minArity, maxArity)) return UniformWithArity(minArity, maxArity);
  while (!fits(f)) f = Select();
  return f;
}

FunctionSet::FunctionSet() {
  for (int i = 0; i < 256; ++i) constants_[i] = static_cast<float>(i - 128);
  chooser_.Attach(table_.data(), 0);
}

bool FunctionSet::Add(std::unique_ptr<Primitive> primitive) {
  if (count_ >= kTableSize) return false;
  indexByName_.emplace(UpperCased(primitive->name), count_);  // keeps the first of equal names
  table_[count_++] = std::move(primitive);
  chooser_.Attach(table_.data(), count_);
  return true;
}

int FunctionSet::FindByName(std::string_view name) const {
  const auto found = indexByName_.find(UpperCased(name));
  return found == indexByName_.end() ? -1 : found->second;
}

PrimitiveChooser& FunctionSet::RebuildChooser() {
  chooser_.Clear();
  for (int i = 0; i < count_; ++i) {
    const Primitive& p = *table_[i];
    // Integer division: functions of higher arity are discounted.
    chooser_.Add(static_cast<float>(p.weight / (p.arity + 2)), static_cast<int16_t>(i));
  }
  chooser_.Attach(table_.data(), count_);
  return chooser_;
}

}  // namespace quillora
