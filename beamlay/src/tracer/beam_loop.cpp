/*
 * Traces one input beam through the layout, then its split-off branches one by one. Each step
 * alternates between a visit, which executes the action of the surface reached and may yield a
 * departing segment, and a flight, which finds the next surface and records the segment. When a
 * path ends, the next due branch is resumed with its saved path. The run's path, cavities,
 * branches and limits are shared by all these steps, so a resumed branch must replace what the
 * previous path left there.
 */
#include "tracer/beam_loop.hpp"

#include "model/allocators.hpp"
#include "model/outlines.hpp"
#include "tracer/segment_beam.hpp"
#include "tracer/surface_visit.hpp"

namespace beamlay {
namespace {

void place_beam_start(const InputBeam& beam, Model& model) {
  Surface& start = model.sf(kBeamStart);
  // A beam without a name keeps the write-table row of the beam start as the layout has it.
  const std::size_t last = beam.name.find_last_not_of(' ');
  // Read before the reset below wipes the old flag. The name "A>" sets it, "A" clears it, and a
  // blank name keeps it.
  const bool lflag = last == std::string::npos ? start.lflag : beam.name[last] == '>';
  start = {};
  start.label = "@ beam start";
  start.lflag = lflag;
  start.x = beam.x;
  start.y = beam.y;
  start.set_direction(beam.ag);
  start.edge.fill(start.apex());
  set_fc(model, kBeamStart, kBeamStart);
}

// The segment ends at the beam start and names itself as its parent, because no segment precedes
// it.
RaySegment first_segment(const InputBeam& beam, int ir, const TraceContext& context) {
  RaySegment segment;
  segment.a = beam.a;
  segment.cp = beam.med > 0 ? kStartMedium : kOutside;
  segment.par = ir;
  segment.ang = beam.ag;
  end_on(segment, kBeamStart, context.model.sf(kBeamStart), {});
  for (const Plane p : kPlanes) {
    const BeamPlane given = beam_with(beam.w[p], beam.c[p], context.knh(segment));
    start_beam(segment, p, propagated(given, -beam.z[p] * context.rix(segment)));
  }
  return segment;
}

class BeamLoop {
 public:
  BeamLoop(TraceRun& run, HitSearch& search)
      : run_(run), search_(search), context_(run.context), first_(run.irn), ir_(first_) {}

  void run() {
    if (start()) follow_path(std::nullopt);
    // A start that fails the finite check also gets here; with no branch waiting the loop then
    // returns at once.
    while (!run_.limits.exceeded()) {
      const std::optional<int> isb = next_branch();
      if (!isb) return;
      follow_path(resume(*isb));
    }
    context_.messages.error("The trace runs away at " + context_.surface_title(rs(ir_).s2) +
                            "!  All beams stopped.");
    while (run_.cavities.abandon()) {
    }
  }

 private:
  RaySegment& rs(int ir) { return context_.records.rs(ir); }

  bool start() {
    const InputBeam& beam = context_.model.bm(context_.records.ib_);
    context_.model.cp(kStartMedium).med = beam.med;
    place_beam_start(beam, context_.model);
    append(first_segment(beam, first_, context_));
    if (rs(first_).cp == kStartMedium) run_.path.volumes.enter(kStartMedium);
    return run_.check_finite(rs(first_));
  }

  void append(const RaySegment& segment) {
    ir_ = run_.irn++;
    alloc_rs(context_.records, context_.messages, ir_) = segment;
    // Counts from the first segment of this run, which itself counts as 0.
    run_.limits.count_segments(ir_ - first_);
  }

  /// Goes from surface to surface until the path ends.
  void follow_path(std::optional<Resumption> resumed) {
    // The resumed action applies to the first visit alone; later visits of the path start without
    // one.
    for (;; resumed.reset()) {
      run_.limits.count_step();
      SurfaceVisit visit(ir_, resumed, run_);
      std::optional<Departure> departure = visit.execute();
      if (departure && fly(*departure)) continue;

      // Light from an inner cavity may get lost while another branch closes the outer one.
      const bool from_inner_cavity = run_.branches.depth() > run_.cavities.depth();
      // An open cavity is given up when its test pass has closed, or when the path ended without
      // handing over. The exception is a branch whose depth exceeds the number of open cavities,
      // so one split off within a cavity that is no longer open.
      const bool lost = visit.closed_test_pass() || (!visit.hands_over() && !from_inner_cavity);
      if (lost && run_.cavities.must_close()) run_.cavities.abandon();
      return;
    }
  }

  /// Takes a segment to the surface that it hits. False when the path ends without it.
  bool fly(Departure& departure) {
    RaySegment& segment = departure.segment;
    run_.irn = departure.irn;  // Goes back when a cavity pass starts anew.
    const int from = rs(segment.par).s2;
    // Must be noted before the search, which can change the volume stack.
    const bool in_start_medium = run_.path.volumes.innermost() == kStartMedium;
    const std::optional<Finding> hit = find_hit(departure, from);
    if (!hit) return false;
    if (from < kBeamStart && is_layout_outline(hit->isf)) {
      rs(segment.par).cp = kStartMedium;  // Marks the segment with which a beam leaves its frame.
      return false;
    }
    // The search moved the beam from the start medium into a component, so the segment takes that
    // component's medium and the first segment gives up the start medium.
    if (in_start_medium && run_.path.volumes.innermost() > kOutside) {
      segment.cp = run_.path.volumes.innermost();
      rs(first_).cp = kOutside;
    }

    end_on(segment, hit->isf, context_.model.sf(hit->isf), hit->at);
    // The new segment starts where the last one ended, so its starting Gouy phase is the former
    // end value; this has to happen before propagate() works on the path.
    run_.path.gouy1 = run_.path.gouy2;
    if (!run_.propagate(run_.irn, segment, hit->dist, true)) return false;
    // Appended last, so a segment that hits nothing or fails to propagate uses up no number.
    append(segment);
    return true;
  }

  std::optional<Finding> find_hit(const Departure& departure, int from) {
    if (!run_.check_finite(departure.segment)) return std::nullopt;
    search_.aim(from, departure.start, departure.segment.ang, run_.path);
    // Aimed once, the search is asked again after each unseen surface until it yields a surface, a
    // corner or nothing.
    for (;;) {
      const Finding finding = search_.fish(run_.path);
      switch (finding.kind) {
        case Finding::Kind::surface:
          return finding;
        case Finding::Kind::unseen:
          pass_unseen(finding.isf, run_);
          break;
        case Finding::Kind::corner:
          context_.report_stop("The beam leaves a component through its corner", finding.isf);
          return std::nullopt;
        case Finding::Kind::nothing:
          context_.messages.warning("Ray segment " + i2c(departure.segment.par) +
                                    " doesn't hit any target surface!");
          return std::nullopt;
      }
    }
  }

  /// While a cavity is open only its own branches can close it, the urgent ones first.
  std::optional<int> next_branch() {
    // Only branches newer than the innermost open cavity's threshold are considered. If none is
    // left, that cavity cannot be closed any more; it is abandoned and the search repeats with the
    // next threshold, until no cavity remains.
    do {
      const int earlier = run_.cavities.earlier_branches();
      if (run_.cavities.depth() > 0) {
        if (const auto isb = run_.branches.first_urgent(earlier)) return isb;
      }
      if (const auto isb = run_.branches.first_waiting(earlier)) return isb;
    } while (run_.cavities.abandon());
    return std::nullopt;
  }

  Resumption resume(int isb) {
    Branch branch = run_.branches.resume(isb);
    const SplitBeam& record = context_.records.sb(isb);
    ir_ = record.irs;
    run_.path = std::move(branch.path);
    // These values belong to the path traced before and must not leak into the resumed one.
    run_.step = {};
    run_.dpath = 0.;
    if (run_.iprt) {
      context_.messages.note("");
      run_.tables.print_header();
    }
    return {record.act, branch.prot};
  }

  TraceRun& run_;
  HitSearch& search_;
  const TraceContext& context_;
  int first_;  ///< The first segment of the run.
  int ir_;     ///< The latest segment of the path being followed.
};

}  // namespace

// The run's `irn` must already hold the number for the first segment, as the constructor takes it
// over.
void trace(TraceRun& run, HitSearch& search) {
  BeamLoop(run, search).run();
}

}  // namespace beamlay
