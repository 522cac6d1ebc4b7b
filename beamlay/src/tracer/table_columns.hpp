// The columns that a ray-segment table can have, and the language of column lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/messages.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"
#include "model/trace_records.hpp"
#include "tracer/table_fields.hpp"

namespace beamlay {

/// What the tracer knows when a segment arrives at a surface, beyond the segment's own record.
struct TableRow {
  int ir = 0;               ///< The segment.
  int isf = 0;              ///< The surface.
  Action cact;              ///< What happens there.
  bool on_grating = false;  ///< The action uses a grating record.
  double opl0 = 0.;         ///< Optical path from the beam start.
  double dpath = 0.;        ///< Optical path from the last real surface.
  double pabs = 0.;         ///< Power absorbed along the segment.
  PerPlane dc;              ///< Refractive power of its thermal lens.
  PerPlane gouy1;           ///< Gouy phase gathered up to its start, in radians.
  PerPlane gouy2;           ///< The same up to its end.
};

/// A row together with the records that it names.
struct RowSources : TableRow {
  const RaySegment& segment;
  const RaySegment& parent;
  const Model& model;
};

enum class ColumnStyle {
  label,
  action_letter,
  action_with_order,
  segment_number,
  surface_number,
  component_number,
  medium_number,
  number,
  reciprocal,
  angle,     ///< A value in radians, shown in the angle unit.
  quadrant,  ///< The same as whole right angles and the rest.
};

struct ColumnType {
  std::string_view key;
  std::string_view heading;  ///< "%" stands for the angle unit of angles, else the length unit.
  ColumnStyle style;
  double (*value)(const RowSources&) = nullptr;  ///< None for the columns of text.
};

struct Column {
  const ColumnType* type = nullptr;
  int digits = 0;  ///< Significant digits of a real number.
  int width = 0;   ///< Positions in the line.
};

/// The heading of a column of `type`, with its unit.
std::string heading_of(const ColumnType& type, const Units& units);

/// Whether the heading starts its column. Others end one position before the end of the column.
bool has_left_aligned_heading(ColumnStyle style);

/// The columns that `list` names. Unknown keys are reported and left out.
std::vector<Column> parse_columns(std::string_view list, TableKind kind, const Model& model,
                                  const Units& units, const Messages& messages);

}  // namespace beamlay
