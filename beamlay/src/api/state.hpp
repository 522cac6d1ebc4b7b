// The library's one state. Only the public routines in this folder reach for it.
#pragma once

#include <optional>

#include "drawing/document.hpp"
#include "drawing/frame_axes.hpp"
#include "drawing/stepwise_series.hpp"
#include "model/bound_variables.hpp"
#include "model/messages.hpp"
#include "model/model.hpp"
#include "model/settings.hpp"
#include "model/trace_records.hpp"
#include "reader/reader.hpp"

namespace beamlay {

/// What the statistics count, over all layouts of the page.
struct Totals {
  long long cptot = 0;  ///< Components.
  long long sftot = 0;  ///< Surfaces.
  long long catot = 0;  ///< Cavities.
  long long bmtot = 0;  ///< Initial beams.
  long long rstot = 0;  ///< Ray segments.
  long long sbtot = 0;  ///< Split beams.
};

/// Closes down after a fatal message.
void exitsr();

struct State {
  // These last for the whole process.
  Settings settings;
  Messages messages{exitsr};
  TicDistances tics;
  ReaderMemory reader;
  std::optional<int> bl_out;  ///< The unit reserved for the table file.

  // These are given up by bl_exit().
  bool started = false;  ///< bl_init() has run.
  Model model;
  TraceRecords trace;
  BoundVariables bound;
  Document document;
  std::optional<StepwiseSeries> series;  ///< The latest one, pending or not.
  Totals totals;
};

State& state();

/// The state for a routine that needs bl_init() to have run; fatal when it has not.
State& started_state();

/// Closes the open group and writes the pages of a pending stepwise series.
void finish_drawing(State& state);

/// Writes the pages of a pending stepwise series. Due before its segments or frames change.
void finish_pending_pages(State& state);

/// Adds the layout to the totals, and drops it with all that was traced in it.
void forget_layout(State& state);

}  // namespace beamlay
