// engine_test_support.cpp: the vocabulary fixture, program helpers and the predicting model.
#include "tests/engine/engine_test_support.h"

#include <algorithm>
#include <sstream>

namespace quillora {

void PrintTo(const Node& node, std::ostream* out) {
  *out << "{" << static_cast<int>(node.function) << "," << static_cast<int>(node.constant) << "}";
}

namespace testing {

Vocabulary::Vocabulary() {
  params.LoadPreset(BreedPreset::kCreate);
  params.primitiveCount = static_cast<int16_t>(functions.Count());
}

// Matches case exactly, unlike FindByName. An unknown name records a failure but still returns 0,
// so the caller runs on with a valid index; SetWeight would then change entry 0.
int Vocabulary::Index(std::string_view name) const {
  for (int i = 0; i < functions.Count(); ++i)
    if (functions.At(i).name == name) return i;
  ADD_FAILURE() << "no primitive named " << name;
  return 0;
}

void Vocabulary::SetWeight(std::string_view name, int weight) {
  functions.At(Index(name)).weight = static_cast<int16_t>(weight);
}

void Vocabulary::SetAllWeights(int weight) {
  for (int i = 0; i < functions.Count(); ++i) functions.At(i).weight = static_cast<int16_t>(weight);
}

std::unique_ptr<Chrome> Vocabulary::NewProgram() { return std::make_unique<Chrome>(params, functions); }

std::unique_ptr<Chrome> Vocabulary::Read(std::string_view text) {
  auto program = NewProgram();
  EXPECT_EQ(ReadText(*program, text).message, "") << "reading " << text;
  return program;
}

// The size parameter is changed only while the program is made and read, then put back, so later
// programs of this vocabulary get the old size. A failed read is recorded without leaving early,
// so the value is still restored.
std::unique_ptr<Chrome> Vocabulary::Read(std::string_view text, int capacity) {
  const int16_t saved = params.MaximumExprSize();
  SetParam(kMaximumExprSize, capacity);
  auto program = Read(text);
  SetParam(kMaximumExprSize, saved);
  return program;
}

void Install(Chrome& program, const Program& nodes) {
  ASSERT_LE(static_cast<int>(nodes.size()), program.Capacity());
  std::copy(nodes.begin(), nodes.end(), program.Nodes());
}

LoadResult ReadText(Chrome& program, std::string_view text) {
  std::istringstream in{std::string(text)};
  return program.Read(in, true);
}

std::string Written(Chrome& program, int layout) {
  std::ostringstream out;
  program.WriteText(out, layout);
  return out.str();
}

int CompleteLength(const FunctionSet& functions, const Node* nodes, int limit) {
  // open counts the slots still waiting for a node, at first just the root. A node fills one slot
  // and opens as many as its arity. ADD 1 Get_3 gives 2, 1, 0, so the length is 3.
  int open = 1;
  for (int position = 0; position < limit; ++position) {
    if (nodes[position].function >= functions.Count()) return -1;
    open += functions.At(nodes[position].function).arity - 1;
    if (open == 0) return position + 1;
  }
  return -1;
}

Program ProgramOf(const Chrome& program) {
  const int length = CompleteLength(*program.functions, program.Nodes(), program.Capacity());
  if (length < 0) return {};
  return Program(program.Nodes(), program.Nodes() + length);
}

::testing::AssertionResult IsSoundProgram(const Chrome& program) {
  const FunctionSet& functions = *program.functions;
  const int length = CompleteLength(functions, program.Nodes(), program.Capacity());
  // Has to come first: a length found by the walk also means that the function indices up to it
  // are registered, and the loop below looks them up unchecked.
  if (length < 0)
    return ::testing::AssertionFailure() << "not a complete program within capacity " << program.Capacity();
  for (int position = 0; position < length; ++position) {
    const Node node = program.NodeAt(position);
    const int range = functions.At(node.function).constantRange;
    if (range == 0 ? node.constant != 0 : node.constant >= range)
      return ::testing::AssertionFailure() << "node " << position << " (" << functions.At(node.function).name
                                           << ") has constant " << static_cast<int>(node.constant);
  }
  return ::testing::AssertionSuccess();
}

std::string TextOf(const FunctionSet& functions, const Program& program) {
  std::string text;
  for (const Node& node : program) {
    if (!text.empty()) text += ' ';
    const Primitive& primitive = functions.At(node.function);
    if (node.function == 0)
      text += std::to_string(node.constant - 128);
    else if (primitive.constantRange != 0)
      text += primitive.name + "_" + std::to_string(node.constant);
    else
      text += primitive.name;
  }
  return text;
}

// The values are worked out once here, so weights changed later don't reach the model; build it
// after the last SetWeight. Parameters and arities are read through the reference, so the
// vocabulary must outlive the model.
Model::Model(const Vocabulary& vocabulary, uint32_t seed) : random(seed), vocabulary_(vocabulary) {
  const FunctionSet& functions = vocabulary.functions;
  for (int i = 0; i < functions.Count(); ++i) {
    const Primitive& primitive = functions.At(i);
    const int value = primitive.weight / (primitive.arity + 2);
    values_.push_back(static_cast<float>(value));
    total_ += value > 0 ? static_cast<float>(value) : 0.0f;
  }
}

int Model::Select() {
  const int r = random.Next();
  // The whole target in double: r x total is exact there, so the target never passes the total.
  const double target = static_cast<double>(r) * total_ / 32767.0;
  float running = 0.0f;
  for (size_t i = 0; i < values_.size(); ++i) {
    running += values_[i] > 0.0f ? values_[i] : 0.0f;
    // running adds the same values in the same order as total_, so the last entry reaches whatever
    // target is left. A draw of 0 has target 0 and gives index 0 even when its value is 0.
    if (running >= target) return static_cast<int>(i);
  }
  return static_cast<int>(values_.size()) - 1;
}

int Model::Arity(int function) const { return vocabulary_.functions.At(function).arity; }
int Model::ConstantRange(int function) const { return vocabulary_.functions.At(function).constantRange; }

int Model::SubtreeEnd(const Program& program, int position) const {
  // Needs a complete subtree at position, because nothing stops the walk at the end of the list.
  // The result is one past the subtree: in ADD 1 Get_3, position 0 gives 3 and position 1 gives 2.
  for (int open = 1; open > 0; ++position) open += Arity(program[position].function) - 1;
  return position;
}

int Model::OpenSlotsBefore(const Program& program, int position) const {
  int open = 1;
  for (int p = 0; p < position; ++p) open += Arity(program[p].function) - 1;
  return open;
}

void Model::Grow(Program& program, int capacity, int pending, int depth, bool full) {
  const int walkPos = static_cast<int>(program.size());
  // pending counts the open slots, this one included, so room is what stays free if each of them
  // gets a terminal. A function of arity n uses up n of it. Capacity 10 with 4 nodes and 2 pending
  // leaves 4.
  const int room = capacity - (walkPos + pending);
  int f = Select();
  auto terminal = [](int arity) { return arity == 0; };
  auto fullRule = [&](int function) {
    // Near the limit any arity that fits will do, 0 included. With more room a function with
    // arguments is demanded, which fits as long as no arity exceeds 6.
    if (room <= 5) return RedrawUntil(function, [&](int arity) { return arity <= room; });
    return RedrawUntil(function, [](int arity) { return arity > 0; });
  };
  if (room == 0 || depth == 0) {
    f = RedrawUntil(f, terminal);
  } else if (full || walkPos == 0) {
    f = fullRule(f);
  } else if (random.Rand(2) != 0) {  // the coin comes after the first draw of f
    f = RedrawUntil(f, terminal);
  } else {
    f = fullRule(f);
  }
  // The constant is drawn here, before the arguments are grown, and takes a draw even when its
  // range is 0. Moving it would shift the draws that follow.
  program.push_back(NewNode(f));
  const int arity = Arity(f);
  pending += arity - 1;
  for (int argument = 0; argument < arity; ++argument) {
    Grow(program, capacity, pending, depth - 1, full);
    // The argument just grown is now counted in program.size(), so its slot must leave pending, or
    // room would come out too small.
    --pending;
  }
}

Program Model::NewProgram(int capacity) {
  const int initialDepth = vocabulary_.params.InitialExprDepth();
  if (initialDepth <= 0) return {{0, 0}};
  Program program;
  // Gives 1 to initialDepth - 1, for example 1 to 5 for 6. For 1 the draw is still taken and the
  // depth is 1.
  const int depth = random.Rand(initialDepth - 1) + 1;
  const bool full = random.Rand(2) != 0;
  Grow(program, capacity, 1, depth, full);
  return program;
}

void Model::MutateTerminals(Program& program) {
  const int rate = vocabulary_.params.MutationRate();
  for (Node& node : program) {
    if (Arity(node.function) != 0) continue;
    if (random.Rand(1024) < rate) node = NewNode(RedrawUntil(Select(), [](int arity) { return arity == 0; }));
  }
}

void Model::MutateNodes(Program& program) {
  const int rate = vocabulary_.params.MutationRate();
  for (Node& node : program) {
    if (random.Rand(1024) >= rate) continue;
    const int k = Arity(node.function);
    // Keeping the arity keeps the program complete and its length unchanged, since the arguments
    // that follow still belong.
    node = NewNode(RedrawUntil(Select(), [k](int arity) { return arity == k; }));
  }
}

void Model::AdjustConstants(Program& program) {
  const int rate = vocabulary_.params.MutationRate();
  for (Node& node : program) {
    if (node.function != 0) continue;
    if (random.Rand(1024) >= 2 * rate) continue;
    int sum = 0;
    for (int coin = 0; coin < 8; ++coin) sum += random.Rand(2);
    // Eight coins sum to 0 to 8, so the step is -4 to 4. The clamp keeps the byte from wrapping:
    // 254 with seven ones would be 257 and becomes 255.
    const int c = std::clamp(node.constant + sum - 4, 0, 255);
    node = {0, static_cast<uint8_t>(c)};
  }
}

void Model::Inject(Program& program, int capacity) {
  const int length = static_cast<int>(program.size());
  const int p = random.Rand(length);
  const int end = SubtreeEnd(program, p);
  const int old = end - p;
  // The new subtree is built behind the shortened program.
  Program scratch(program.begin(), program.begin() + (length - old));
  // Grow reads only the length of scratch, to work out the room, so the new subtree may also use
  // the space of the removed one. When p is 0 scratch is empty and the root rule applies.
  Grow(scratch, capacity, 1, random.Rand(vocabulary_.params.InjectDepth()), false);
  Program result(program.begin(), program.begin() + p);
  result.insert(result.end(), scratch.begin() + (length - old), scratch.end());
  result.insert(result.end(), program.begin() + end, program.end());
  program = result;
}

void Model::Shrink(Program& program) {
  const int length = static_cast<int>(program.size());
  if (length <= 1) return;
  int i = random.Rand(length);
  while (Arity(program[i].function) == 0) i = random.Rand(length);
  const int outerEnd = SubtreeEnd(program, i);
  // d is a node anywhere below i, not just a direct argument. In ADD 1 Get_3, i is 0 and outerEnd
  // is 3, so d is 1 or 2; with 2 the program becomes Get_3.
  const int d = i + 1 + random.Rand(outerEnd - i - 1);
  const int innerEnd = SubtreeEnd(program, d);
  Program result(program.begin(), program.begin() + i);
  result.insert(result.end(), program.begin() + d, program.begin() + innerEnd);
  result.insert(result.end(), program.begin() + outerEnd, program.end());
  program = result;
}

void Model::Mutate(Program& program, int capacity) {
  const BreedParams& p = vocabulary_.params;
  const int node = p.NodeMuteWeight(), terminal = p.TerminalMuteWeight(), inject = p.InjectMuteWeight(),
            constant = p.ConstantAdjWeight(), shrink = p.ShrinkMuteWeight();
  const int r = random.Rand(terminal + node + inject + shrink + constant);
  if (r < node)
    MutateNodes(program);
  else if (r < node + terminal)
    MutateTerminals(program);
  else if (r < node + terminal + inject)
    Inject(program, capacity);
  else if (r < node + terminal + inject + constant)
    AdjustConstants(program);
  else
    Shrink(program);
}

int Model::AnyPoint(const Program& program) { return random.Rand(static_cast<int>(program.size())); }

int Model::InternalPoint(const Program& program) {
  const int length = static_cast<int>(program.size());
  if (length <= 2) return 0;
  int p = random.Rand(length);
  while (Arity(program[p].function) == 0) p = random.Rand(length);
  return p;
}

Program Model::CrossInsert(const Program& a, const Program& b, int capacity) {
  const int nA = static_cast<int>(a.size());
  int pA, pB;
  if (random.Rand(101) <= vocabulary_.params.AnyCrossPoint()) {
    pA = AnyPoint(a);
    pB = AnyPoint(b);
  } else {
    pA = InternalPoint(a);
    pB = InternalPoint(b);
  }
  const int sA = SubtreeEnd(a, pA) - pA, sB = SubtreeEnd(b, pB) - pB;
  Program child;
  // When A's child would be too long the roles swap. If A itself fits, sB is then larger than sA,
  // so the child is shorter than B: with capacity 10, nA 8, nB 9, sA 1 and sB 5, 12 is too many
  // and the swap gives 5.
  if (nA + sB - sA <= capacity) {
    child.assign(a.begin(), a.begin() + pA);
    child.insert(child.end(), b.begin() + pB, b.begin() + pB + sB);
    child.insert(child.end(), a.begin() + pA + sA, a.end());
  } else {
    child.assign(b.begin(), b.begin() + pB);
    child.insert(child.end(), a.begin() + pA, a.begin() + pA + sA);
    child.insert(child.end(), b.begin() + pB + sB, b.end());
  }
  return child;
}

Program Model::CrossSplice(const Program& a, const Program& b, int capacity) {
  const int nB = static_cast<int>(b.size());
  for (;;) {
    const int pA = AnyPoint(a);
    const int k = OpenSlotsBefore(a, pA);
    std::vector<int> candidates;
    // With equal open slots, B's tail fills exactly what A's head leaves open, so the child is
    // complete.
    for (int q = 0; q < nB; ++q)
      if (OpenSlotsBefore(b, q) == k) candidates.push_back(q);
    const int c = static_cast<int>(candidates.size());
    for (int m = c; m > 0;) {
      // m falls with each try and counts from the back, so the tries move to later cuts with
      // shorter tails. With five candidates, m = 3 tries index 1; the next m is 0 to 2 and tries
      // index 4 to 2.
      m = random.Rand(m);
      const int q = candidates[c - 1 - m];
      if (pA + (nB - q) < capacity) {
        Program child(a.begin(), a.begin() + pA);
        child.insert(child.end(), b.begin() + q, b.end());
        return child;
      }
    }
  }
}

}  // namespace testing
}  // namespace quillora
