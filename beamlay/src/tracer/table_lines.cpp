#include "tracer/table_lines.hpp"

#include <algorithm>

#include "tessra/text.hpp"

namespace beamlay {
namespace {

using enum ColumnStyle;

/// A piece of this length takes no further column.
constexpr std::size_t kFullPiece = 100;
constexpr double kRightAngle = kPi / 2;

bool is_real(ColumnStyle style) {
  return style == number || style == reciprocal || style == angle || style == quadrant;
}

/// Adds a heading that starts, or leaves one blank at the end of, its column.
void append_heading(std::string& piece, const Column& column, const Units& units) {
  const std::string heading = heading_of(*column.type, units);
  const std::size_t end = piece.size() + column.width;
  if (!has_left_aligned_heading(column.type->style)) {
    piece.resize(std::max(end - std::min(end, heading.size() + 1), piece.size()), ' ');
  }
  piece += heading;
  piece.resize(std::max(end, piece.size()), ' ');
}

/// Asterisks when `n` does not fit. A number that fills its column is kept apart from the last.
void append_integer(std::string& piece, int n, std::size_t width) {
  const std::string digits = std::to_string(n);
  const bool follows_text = piece == " " || (!piece.empty() && piece.back() != ' ');
  if (digits.size() >= width && follows_text) piece += ' ';
  if (digits.size() > width) {
    piece.append(width, '*');
  } else {
    piece.append(width - digits.size(), ' ').append(digits);
  }
}

/// The nearest multiple of a right angle and the signed rest: 95 degrees is "1+5.000E+0".
std::string quadrant_field(double radians, int digits, TableKind kind, const Units& units) {
  const double direction = modulo(radians, kTwoPi);
  const double right_angles = std::floor(direction / kRightAngle + 0.5);
  const double rest = direction - right_angles * kRightAngle;
  std::string field = number_field(rest / units.c2r, digits, kind);
  if (!std::isfinite(rest)) return field;
  // The right angles and the sign of the rest stand just in front of its digits, so that the field
  // is one word also where the rest reads 0.0; that one has the sign "+".
  const std::size_t digits_at = field.find_first_not_of(" -");
  field[digits_at - 1] = field[digits_at - 1] == '-' ? '-' : '+';
  field[digits_at - 2] = static_cast<char>('0' + static_cast<int>(right_angles) % 4);
  return field;
}

void append_field(std::string& piece, const Column& column, const RowSources& row, TableKind kind,
                  const Units& units) {
  const ColumnType& type = *column.type;
  const auto append_text = [&](std::string_view text) {
    piece.append(" ").append(tessra::padded(text, column.width - 1));
  };
  // A column that its heading has widened puts the blanks in front of the number.
  const auto append_number = [&](const std::string& field) {
    piece.append(std::max(column.width - static_cast<int>(field.size()), 0), ' ').append(field);
  };
  switch (type.style) {
    case label:
      append_text(without_table_mark(row.model.sf(row.isf).label));
      break;
    case action_letter:
    case action_with_order:
      append_text(action_label(row.cact, row.on_grating));
      break;
    case segment_number:
    case surface_number:
    case component_number:
    case medium_number:
      append_integer(piece, static_cast<int>(type.value(row)), column.width);
      break;
    case number:
      append_number(number_field(type.value(row), column.digits, kind));
      break;
    case reciprocal:
      append_number(reciprocal_field(type.value(row), column.digits, kind));
      break;
    case angle:
      append_number(number_field(type.value(row) / units.c2r, column.digits, kind));
      break;
    case quadrant:
      append_number(" " + quadrant_field(type.value(row), column.digits, kind, units));
      break;
  }
}

/// Lets `append` add each column to the last piece.
template <class Append>
LinePieces pieces_of(std::span<const Column> columns, Append append) {
  LinePieces pieces(1);
  for (const Column& column : columns) {
    append(pieces.back(), column);
    if (pieces.back().size() >= kFullPiece) pieces.emplace_back(" ");
  }
  for (std::string& piece : pieces) piece.resize(tessra::trim_right(piece).size());
  return pieces;
}

}  // namespace

std::string header_line(std::span<const Column> columns, const Units& units) {
  std::string line;
  const auto append = [&](std::string& piece, const Column& column) {
    append_heading(piece, column, units);
  };
  for (const std::string& piece : pieces_of(columns, append)) line += piece;
  return line;
}

LinePieces row_pieces(std::span<const Column> columns, const RowSources& row, TableKind kind,
                      const Units& units, bool* too_wide) {
  return pieces_of(columns, [&](std::string& piece, const Column& column) {
    const std::size_t start = piece.size();
    append_field(piece, column, row, kind, units);
    if (too_wide != nullptr && is_real(column.type->style) &&
        piece.size() - start > static_cast<std::size_t>(column.width)) {
      *too_wide = true;
    }
  });
}

std::string joined(const LinePieces& pieces) {
  std::string line;
  for (const std::string& piece : pieces) line.append(piece, piece.starts_with(' ') ? 1 : 0);
  return line;
}

std::string_view without_table_mark(std::string_view label) {
  return label.substr(0, label.find_last_not_of(" >") + 1);
}

}  // namespace beamlay
