// function_set.cpp: registration, lookup by name and the weighted chooser.
#include "engine/function_set.h"

#include "engine/random.h"

namespace quillora {

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Compares a text with a name already upper-cased.
bool MatchesUpperName(std::string_view text, const std::string& upperName) {
  if (text.size() != upperName.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (AsciiUpper(text[i]) != upperName[i]) return false;
  return true;
}

}  // namespace

void PrimitiveChooser::Attach(const int16_t* arities, int count) {
  arities_ = arities;
  tableCount_ = count;
  aritiesKnown_ = false;
}

void PrimitiveChooser::LearnReachableArities() {
  reachableArities_ = 0;
  for (int r = 0; r <= 32767; ++r) {
    const int id = IdAt(EntryForDraw(r));
    if (id >= 0 && id < tableCount_) reachableArities_ |= ArityMask(ArityOf(id), ArityOf(id));
  }
  aritiesKnown_ = true;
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

FunctionSet::FunctionSet() {
  for (int i = 0; i < 256; ++i) constants_[i] = static_cast<float>(i - 128);
  bucketHead_.fill(-1);
  chooser_.Attach(arities_.data(), 0);
}

bool FunctionSet::Add(std::unique_ptr<Primitive> primitive) {
  if (count_ >= kTableSize) return false;
  std::string upper = primitive->name;
  for (char& c : upper) c = AsciiUpper(c);
  upperNames_[count_] = std::move(upper);
  // Appended to its bucket's list, so the first of two equal names is found first.
  nextInBucket_[count_] = -1;
  int16_t* link = &bucketHead_[NameBucket(primitive->name)];
  while (*link >= 0) link = &nextInBucket_[*link];
  *link = static_cast<int16_t>(count_);
  arities_[count_] = primitive->arity;
  table_[count_++] = std::move(primitive);
  chooser_.Attach(arities_.data(), count_);
  return true;
}

int FunctionSet::FindByName(std::string_view name) const {
  for (int index = bucketHead_[NameBucket(name)]; index >= 0; index = nextInBucket_[index])
    if (MatchesUpperName(name, upperNames_[index])) return index;
  return -1;
}

int FunctionSet::NameBucket(std::string_view name) {
  const int first = name.empty() ? 0 : AsciiUpper(name[0]) & 31;
  return static_cast<int>(name.size() & 31) * 32 + first;
}

PrimitiveChooser& FunctionSet::RebuildChooser() {
  chooser_.Clear();
  for (int i = 0; i < count_; ++i) {
    const Primitive& p = *table_[i];
    // Integer division: functions of higher arity are discounted.
    chooser_.Add(static_cast<float>(p.weight / (p.arity + 2)), static_cast<int16_t>(i));
  }
  chooser_.Attach(arities_.data(), count_);
  return chooser_;
}

}  // namespace quillora
