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
#include "engine/load_result.h"
#include "engine/node.h"

namespace quillora {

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

  // Copies the program, the stale tail, the parameters and the function set; keeps capacity.
  virtual void Assign(const Chrome& source);
  // Reads a program file: the numeric form when the upper-cased name contains ".CHR". The code
  // is kCannotOpenFile when the file is not a regular file or cannot be read whole.
  virtual LoadResult LoadFile(const std::string& fileName);
  // Reads one program from the stream; text form or numeric form. On an error the previous
  // program stays.
  virtual LoadResult Read(std::istream& in, bool textForm);
  // Writes the program (numeric form when the name contains ".CHR", else WriteText in this
  // layout), handing the bytes to the writer. Returns whether the file was written.
  virtual bool WriteFile(const std::string& fileName, int layout, FileWriter& writer) const;

  // Measuring walks; they leave walkPos alone. EndOf is the position just after the subtree
  // at position.
  int EndOf(int position) const;
  int SubtreeLength(int position) const { return EndOf(position) - position; }
  int Length() const { return EndOf(0); }

  // Text.
  void WriteText(std::ostream& out, int layout) const;
  // Parses one expression into target from walkPos on, advancing walkPos past it.
  LoadResult Parse(std::istream& in, Node* target);

  // Random programs and mutation. GrowSubtree writes from walkPos on and advances it.
  void GrowSubtree(int pending, int depth, bool full);
  void Mutate();
  void MutateTerminals();
  void MutateNodes();
  void AdjustConstants();
  void Inject();
  void Shrink();

  // Cut points for crossover.
  int AnyPoint() const;
  int InternalPoint() const;

  const Node& NodeAt(int position) const { return nodes_[position]; }
  Node* Nodes() { return nodes_.get(); }
  const Node* Nodes() const { return nodes_.get(); }
  int16_t Capacity() const { return capacity_; }
  int Arity(int position) const { return functions->Arities()[nodes_[position].function]; }
  // How many primitives of the table this program's text may name: the count recorded in the
  // parameters, at most the table's.
  int PrimitiveCount() const;

  // The cursor of the generator and the parser: where the next node goes.
  int16_t walkPos = 0;

  // Shared, not owned: the vocabulary (primitives, constant table, chooser) and the parameters.
  FunctionSet* functions;
  BreedParams* params;

 private:
  LoadResult ReadText(std::istream& in);
  LoadResult ReadNumeric(std::istream& in);
  // Reads one expression; on codes 2 and 5 the offending token goes to token.
  LoadError ParseExpression(std::streambuf& in, Node* target, int parenthesisDepth, std::string& token);
  // Writes the subtree at position at this nesting depth; returns the position after it.
  int WriteNode(std::string& out, int layout, int position, int depth) const;

  int16_t capacity_;
  std::unique_ptr<Node[]> nodes_;
};

// Crossover: the child is a new program copied from the first parent, so it has A's capacity,
// function set and parameters. Parents are never changed.
std::unique_ptr<Chrome> CrossInsert(const Chrome& a, const Chrome& b);
std::unique_ptr<Chrome> CrossSplice(const Chrome& a, const Chrome& b);

}  // namespace quillora
