// chrome.h: one evolvable program, a prefix-ordered array of two-byte nodes walked by open slots.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "engine/breed_params.h"
#include "engine/file_writer.h"
#include "engine/function_set.h"

namespace quillora {

// One node: which primitive, and its constant (the NUMBER value + 128, a memory cell, ...).
struct Node {
  uint8_t function = 0;
  uint8_t constant = 0;
  friend bool operator==(const Node&, const Node&) = default;
};
static_assert(sizeof(Node) == 2);

// The layouts of WriteText.
enum TextLayout : int { kLayoutFlat = 0, kLayoutParenthesised = 1, kLayoutIndented = 2 };

// A program is stored flat in prefix order: a node is followed by the complete subtrees of its
// arguments. Its length is never stored; it is found by the open-slot walk (a counter starts at
// 1 and adds arity - 1 per node; the program ends where it reaches 0). Positions after the end
// may hold stale nodes of earlier programs and are never read as part of the program.
class Chrome {
 public:
  // Makes a random program with capacity Maximum Expr Size (bounded to 1..1000).
  Chrome(BreedParams& params, FunctionSet& functionSet);
  Chrome(const Chrome& source);
  Chrome& operator=(const Chrome&) = delete;
  virtual ~Chrome() = default;

  // Copies the program, the stale tail and the settings; keeps capacity and birth.
  virtual void Assign(const Chrome& source);
  // Reads a program file: the numeric form when the upper-cased name contains ".CHR".
  // Returns 0 or a load error code (1 when the file cannot be opened).
  virtual int LoadFile(const std::string& fileName);
  // Reads one program from the stream; text form or numeric form. Returns 0 or a load error
  // code; on an error the previous program stays.
  virtual int Read(std::istream& in, bool textForm);
  // Writes the program (numeric form when the name contains ".CHR", else WriteText in this
  // layout), handing the bytes to the writer. Returns whether the file was written.
  virtual bool WriteFile(const std::string& fileName, int layout, FileWriter& writer);

  // Walks. EndOf leaves walkPos alone: the position just after the subtree at position.
  int EndOf(int position) const;
  void SkipSubtree();
  int SubtreeLength(int position);
  int Length();

  // Text.
  void WriteText(std::ostream& out, int layout);
  int Parse(std::istream& in, Node* target);
  // The token of the last parse, for the messages of load errors 2, 3 and 5.
  const std::string& LastToken() const { return token_; }

  // Random programs and mutation.
  void GrowSubtree(int pending, int depth, bool full);
  void Mutate();
  void MutateTerminals();
  void MutateNodes();
  void AdjustConstants();
  void Inject();
  void Shrink();

  // Cut points for crossover.
  int AnyPoint();
  int InternalPoint();

  const Node& NodeAt(int position) const { return nodes_[position]; }
  Node* Nodes() { return nodes_.get(); }
  const Node* Nodes() const { return nodes_.get(); }
  int16_t Capacity() const { return capacity_; }
  int Arity(int position) const { return arities[nodes_[position].function]; }

  int16_t walkPos = 0;
  float fitness = 0.0f;
  int32_t birth = 0;

  // Run fields of the evaluator, and the text writer's depth.
  int16_t loopCount = 0;
  int16_t loopLimit = 0;
  int16_t writeDepth = 0;
  int16_t subroutineStart[2] = {-1, -1};  // -1: empty
  int16_t callDepth[2] = {0, 0};
  int16_t recursionLimit = 0;
  int16_t callCount = 0;
  int16_t timeoutTicks = 0;
  int32_t startTick = 0;
  uint16_t nodesReadTotal = 0;

  // Shared, not owned: the function set (for names), its chooser, table, constants and cells.
  const FunctionSet* functions;
  PrimitiveChooser* chooser;
  const std::unique_ptr<Primitive>* primitives;
  const int16_t* arities;  // by function index
  int16_t primitiveCount;
  BreedParams* params;
  const float* constants;
  float* memoryCells;
  int16_t variableCount;

 private:
  int ReadText(std::istream& in);
  int ReadNumeric(std::istream& in);
  int ParseExpression(std::streambuf& in, Node* target, int parenthesisDepth);
  void WriteNode(std::string& out, int layout);

  int16_t capacity_;
  std::unique_ptr<Node[]> nodes_;
  std::string token_;
};

// Crossover: the child is a new program copied from the first parent, so it has A's capacity,
// pointers and parameters. Parents are never changed.
std::unique_ptr<Chrome> CrossInsert(Chrome& a, Chrome& b);
std::unique_ptr<Chrome> CrossSplice(Chrome& a, Chrome& b);

}  // namespace quillora
