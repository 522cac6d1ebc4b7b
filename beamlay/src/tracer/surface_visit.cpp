/*
 * Plays out the arrival of one beam segment at one surface. execute() has read_action() work
 * through the action string, where marks, lists, cavity passes and a waiting partner are dealt
 * with; then it stores the reading position, settles a beam that leaves a cavity, writes the table
 * rows and lets depart() find the outgoing segment. These steps share cact_, closure_, ipin_ and
 * run_.path, and later ones rely on what earlier ones left there. An object serves a single
 * arrival, since nothing puts these members back to their first state.
 */
#include "tracer/surface_visit.hpp"

#include <string_view>

#include "tracer/interference_report.hpp"
#include "tracer/saved_segments.hpp"

namespace beamlay {
namespace {

bool is_range_mark(char c) {
  return std::string_view("[]{}").find(c) != std::string_view::npos;
}

/// Digits, signs and punctuation cannot be actions.
bool is_illegal(char letter) {
  // In ASCII this range starts just above the blank and ends just below 'A'. The blank that marks
  // a used-up string therefore passes.
  return '!' <= letter && letter <= '@';
}

}  // namespace

void pass_unseen(int isf, TraceRun& run) {
  run.limits.count_step();
  run.cavities.record(isf);
  ActionCursor cursor(isf, run.context);
  cursor.react();
  cursor.store(false);
}

// in_test_pass_ and ipin_ hold the state on arrival, before this visit closes or opens a pass or
// adds waiting beams of its own. Members are initialized in the order of their declaration, and
// surface_, cursor_ and ipin_ need isf_ to be set before them.
SurfaceVisit::SurfaceVisit(int ir, std::optional<Resumption> resumed, TraceRun& run)
    : run_(run),
      context_(run.context),
      ir_(ir),
      isf_(context_.records.rs(ir).s2),
      surface_(context_.model.sf(isf_)),
      resumed_(resumed),
      cursor_(isf_, context_),
      in_test_pass_(run.cavities.in_test_pass()),
      ipin_(run.waiting.first_at(isf_)) {}

std::optional<Departure> SurfaceVisit::execute() {
  const ReportSwitches& reports = context_.settings.reports;
  run_.iprt = run_.cavities.outermost_in_test_pass() ? reports.ipctl : reports.iprsd;
  run_.cavities.record(isf_);
  if (!read_action()) return std::nullopt;
  if (!resumed_) store_position();

  if (cact_.act != 'h') {
    if (left_cavity()) settle_leaving_beam();
    if (run_.iprt && context_.prints_notes()) print();
    if (surface_.lflag && (reports.iwctl || !in_test_pass_)) run_.tables.write_row(row());
    // Reset only after both tables have had their row, which shows the path up to this surface.
    // Action h skips this, so the sum runs on across it.
    if (isf_ >= kBeamStart) run_.dpath = 0.;
  }
  if (run_.kind == RunKind::real && !in_test_pass_) {
    // A restarted beam repeats the action, unless that was a dump.
    save_hit(ir_, cact_.act == 'd' ? surface_.reading.ipos : cursor_.ipos0(), context_);
  }
  if (cact_.act == 'd' || cact_.act == 'i') return std::nullopt;
  return depart();
}

bool SurfaceVisit::hands_over() const {
  // The second condition covers a leaving beam whose action settle_leaving_beam() has turned into
  // d.
  return cact_.act == 'i' || left_cavity();
}

bool SurfaceVisit::read_action() {
  if (!resumed_ && !pass_marks()) return false;
  // Taken before arrive(), which may replace the sum by the waiting beam's: a beam arriving with
  // 12 at a partner with 15 shows 12 in its row and goes on with 15.
  opl0_ = run_.path.opl;
  const auto read_on = [&] {
    arrive(cursor_.peek(), surface_.reading.prot && !cursor_.before_last_action());
    return cursor_.react();
  };
  if (resumed_) arrive(resumed_->act.act, resumed_->prot);
  cact_ = resumed_ ? resumed_->act : read_on();

  // Action c and s only prepare; the beam goes on with the action behind their list.
  while (cact_.act == 'c' || cact_.act == 's') {
    if (cact_.act == 's') split();
    if (cact_.act == 'c' && !enter_cavity()) return false;
    // Marks behind the list can change the protection, so the next action has to go through
    // arrive() again; without marks the first arrival still holds.
    const bool at_mark = is_range_mark(cursor_.peek()) || cursor_.peek() == 'v';
    if (at_mark && !pass_marks()) return false;
    cact_ = at_mark ? read_on() : cursor_.react();
  }

  if (cact_.act == 'i') wait_for_partner();
  if (cact_.act == ' ') handle_used_up_string();
  if (is_illegal(cact_.act)) {
    context_.messages.fatal(std::string("Illegal character \"") + cact_.act +
                            "\" in action string at surface \"" + surface_.label + "\"!");
  }
  return true;
}

/// Works off the brackets, braces and actions v before the next action.
bool SurfaceVisit::pass_marks() {
  // Each mark counts as a step, so that marks leading back to one another end at the limit instead
  // of looping forever.
  for (; !run_.limits.exceeded(); run_.limits.count_step()) {
    if (cursor_.peek() == 'v') {
      if (!carry_on_virtually()) return false;
    } else if (!cursor_.pass_mark()) {
      return true;
    }
  }
  return false;
}

bool SurfaceVisit::carry_on_virtually() {
  cursor_.react();
  // Works on a copy, which is stored only after the propagation has succeeded.
  RaySegment segment = context_.records.rs(ir_);
  if (!run_.propagate(ir_, segment, surface_.vp, false)) return false;
  context_.records.rs(ir_) = segment;
  return true;
}

/// Decides whether the beam closes a cavity pass or meets a waiting beam.
void SurfaceVisit::arrive(char letter, bool is_protected) {
  if (is_protected) return ipin_.reset();
  if (is_passive(letter)) return;
  // arrive() can run several times in a visit. A closure already found is kept, and a cavity that
  // this visit has just entered is not closed by the same arrival.
  if (!closure_ && !entered_cavity_) closure_ = run_.cavities.close(ir_, run_.path);
  if (closed_test_pass()) ipin_.reset();
  if (!ipin_) return;
  // The sum goes on as the waiting beam, and so do the branches that are split off here.
  const PendingInterference& partner = context_.records.in(*ipin_);
  if (!is_passive(partner.act.act)) run_.path.opl = partner.path->opl;
}

bool SurfaceVisit::enter_cavity() {
  if (closure_ || !run_.cavities.can_enter(isf_)) {
    context_.report_stop("Cavity nested in itself or too deeply", isf_);
    return false;
  }
  for (const Action& entry : cursor_.read_list()) {
    run_.limits.count_copy(run_.path);
    if (!is_passive(entry.act)) run_.waiting.add(isf_, ir_, entry, run_.path);
  }
  ipin_.reset();
  run_.cavities.enter(ir_);
  entered_cavity_ = true;
  return true;
}

void SurfaceVisit::split() {
  // The list is read even if nothing is split off, because the cursor has to get past it to the
  // next action.
  const std::vector<Action> entries = cursor_.read_list();
  if (closed_test_pass()) return;
  const int depth = run_.cavities.depth();
  // Behind a closed last pass the branches count one level deeper than the current depth. With
  // depth() at 1 they get 2 and are urgent; with depth() at 0 they get 1 and are not.
  const Branch branch = {run_.path, surface_.reading.prot, left_cavity() ? depth + 1 : depth};
  const bool urgent = depth > 0 && (left_cavity() || cursor_.still_holds('i'));
  for (const Action& entry : entries) {
    run_.limits.count_copy(run_.path);
    run_.branches.split(ir_, entry, branch, urgent);
  }
}

void SurfaceVisit::wait_for_partner() {
  if (ipin_) context_.messages.error("Pending interference not yet finished!");
  for (const Action& entry : cursor_.read_list()) {
    run_.limits.count_copy(run_.path);
    run_.waiting.add(isf_, ir_, entry, run_.path);
  }
}

void SurfaceVisit::handle_used_up_string() {
  if (entered_cavity_) {
    context_.messages.warning("Incomplete action string for " + context_.surface_title(isf_) +
                              " starting cavity " + i2c(surface_.icav) + "!");
    // The action stays blank rather than becoming d, so execute() still reaches depart(), which
    // can launch the cavity.
    return;
  }
  context_.messages.warning("Maximum number of executions (" + i2c(cursor_.executions()) +
                            ") of last action reached for " + context_.surface_title(isf_) + "!");
  cact_ = {.act = 'd'};
}

void SurfaceVisit::store_position() {
  cursor_.store(!run_.cavities.beyond_first_pass());
  if (!cursor_.runs_away()) return;
  context_.report_stop("Beam trapped in a cavity pass", isf_);
  cact_ = {.act = 'd'};
}

/// The beam that has closed the last pass must not go round again.
void SurfaceVisit::settle_leaving_beam() {
  // Asks again instead of using ipin_, so that beams which wait_for_partner() has added during
  // this visit count too.
  const bool awaited = run_.waiting.first_at(isf_).has_value();
  cact_.act = awaited ? 'i' : 'd';
  if (!awaited) run_.leak = {ir_, closure_->icav};
}

TableRow SurfaceVisit::row() const {
  return {.ir = ir_,
          .isf = isf_,
          .cact = cact_,
          .on_grating = surface_.igr > 0,
          .opl0 = opl0_,
          .dpath = run_.dpath,
          .pabs = run_.step.pabs,
          .dc = run_.step.dc,
          .gouy1 = run_.path.gouy1,
          .gouy2 = run_.path.gouy2};
}

void SurfaceVisit::print() const {
  run_.tables.print_row(row());
  // The leak was noted in a visit with a closure. This warns in a later visit of the same segment,
  // when the light goes on outside all cavities.
  if (run_.leak && run_.leak->ir == ir_ && run_.cavities.depth() == 0 && !closure_) {
    context_.messages.warning("No interference of ray segment " + i2c(ir_) +
                              " leaking out of cavity " + i2c(run_.leak->icav) + "!");
  }
  if (context_.settings.reports.ipctl && (entered_cavity_ || closed_test_pass())) {
    run_.cavities.print_banner();
  }
  if (closure_ && closure_->reported) {
    CavityReport(closure_->icav, run_.tables, context_).gouy_phase();
  }
}

std::optional<Departure> SurfaceVisit::depart() {
  std::optional<Interaction> outgoing = interact(ir_, cact_);
  if (!outgoing) return std::nullopt;
  if (closed_test_pass()) return run_.cavities.restart(closure_->closed, *outgoing, run_.path);
  if (ipin_ && !interfere(outgoing->segment)) return std::nullopt;

  // The end point is looked up after interfere(), which may have put the waiting beam's segment,
  // with its own parent, in place of this one.
  const Departure departure = {run_.irn, outgoing->segment,
                               context_.records.rs(outgoing->segment.par).end()};
  if (entered_cavity_) run_.cavities.launch(departure, run_.path);
  return departure;
}

std::optional<Interaction> SurfaceVisit::interact(int ir, const Action& action) {
  std::optional<Interaction> result = bparm(ir, action, run_.path, context_);
  if (result && result->totally_reflected) {
    context_.records.rs(ir).totally_reflected = true;
    run_.branches.withdraw_at(ir);  // All the light takes one way; none is left to split off.
  }
  return result;
}

/// Makes `outgoing` the waiting beam's outgoing segment, with the sum of both amplitudes.
bool SurfaceVisit::interfere(RaySegment& outgoing) {
  const PendingInterference partner = run_.waiting.take(*ipin_, in_test_pass_);
  if (is_passive(partner.act.act) || is_passive(cact_.act)) return true;
  // interact() works on run_.path, so the waiting beam's path has to be in place before the call.
  run_.path = *partner.path;
  std::optional<Interaction> sum = interact(partner.irs, partner.act);
  if (!sum) return false;
  if (run_.iprt && context_.settings.reports.ipind) {
    report_interference({outgoing, cact_}, {sum->segment, partner.act}, context_);
  }
  // Only the amplitude is added; everything else of the segment stays the waiting beam's.
  // Amplitudes are complex, so 0.6 and -0.6 cancel. The report above needs both terms still
  // separate.
  sum->segment.a += outgoing.a;
  sum->segment.partner = ir_;
  sum->segment.partner_act = cact_;
  outgoing = sum->segment;
  return true;
}

}  // namespace beamlay
