#include "primitives/move_writer.hpp"

#include <cmath>
#include <string>

namespace quillo {
namespace {

/// A block waits on the interpreter's operand stack, which may hold as few as 500 numbers.
constexpr std::size_t kMovesPerBlock = 100;
constexpr int kMovesPerPiece = 4;

}  // namespace

MoveWriter::MoveWriter(LineWriter& out, std::string_view block_operator, double x, double y)
    : out_(out),
      block_operator_(block_operator),
      steps_per_unit_(std::pow(10., out.frac())),
      position_(rounded(x, y)) {
  out_.write(position_.x / steps_per_unit_, position_.y / steps_per_unit_, "M");
}

MoveWriter::Steps MoveWriter::rounded(double x, double y) const {
  return {std::rint(x * steps_per_unit_), std::rint(y * steps_per_unit_)};
}

void MoveWriter::add(double x, double y) {
  const Steps next = rounded(x, y);
  block_.push_back({next.x - position_.x, next.y - position_.y});
  position_ = next;
  if (block_.size() == kMovesPerBlock) flush();
}

void MoveWriter::flush() {
  const int count = static_cast<int>(block_.size());
  std::string piece;
  // The last move comes first, since the operator takes them from the top of the stack.
  while (!block_.empty()) {
    piece.clear();
    for (int i = 0; i < kMovesPerPiece && !block_.empty(); ++i) {
      for (const double steps : {block_.back().x, block_.back().y}) {
        piece += out_.r2c(steps / steps_per_unit_);
        piece += ' ';
      }
      block_.pop_back();
    }
    out_.write(piece);
  }
  if (count > 0) out_.write(count, block_operator_);
}

}  // namespace quillo
