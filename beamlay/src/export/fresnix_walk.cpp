#include "export/fresnix_walk.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/fresnix_surface.hpp"

namespace beamlay {
namespace {

constexpr double kShortestPropagation = 1e-5;  // Metres.
constexpr std::size_t kCopyCommentColumn = 32;
constexpr std::size_t kSumCommentIndentation = 47;

std::string psi(int k) {
  return "psi(" + i2c(k) + ")";
}

std::string psi_x(int k) {
  return "psi_x(" + i2c(k) + ")";
}

/// Hands out the lowest free number of an auxiliary field.
class AuxiliaryFields {
 public:
  int take() { return free_.empty() ? ++count_ : free_.extract(free_.begin()).value(); }
  void release(int k) { free_.insert(k); }
  int count() const { return count_; }

 private:
  std::set<int> free_;
  int count_ = 0;
};

/// What becomes of a segment at its end.
struct Junction {
  int branches = 0;         ///< The exported segments that continue it alone.
  int awaited_sum = 0;      ///< The first segment that it makes by waiting for a partner; 0: none.
  std::vector<int> sums{};  ///< The segments that it makes as the partner of a waiting one.
  std::set<int> fields{};   ///< The regular fields that hold it, before the surface has acted.
};

/// A cavity whose loop is open.
struct Loop {
  int icav;
  int entrance;   ///< The segment that entered it.
  int impinging;  ///< The auxiliary field that keeps that segment.
};

/// Follows the segments in order. Splits and interferences are read from the segments themselves,
/// since the tracer's list of splits holds only the latest trace. A step that fails returns false.
class FresnixWalk {
 public:
  FresnixWalk(const TracedBeam& beam, const BlFxOptions& options)
      : beam_(beam), options_(options), body_{FresnixText(options.plot > 0)} {}

  std::optional<FresnixBody> run() && {
    find_junctions();
    for (int m = beam_.first(); m <= beam_.last(); ++m) {
      if (m > beam_.first() && !start_segment(m)) return std::nullopt;
      if (!finish_segment(m)) return std::nullopt;
    }
    if (!loops_.empty()) {
      fail_to_close(loops_.back().icav);
      return std::nullopt;
    }
    body_.auxiliary_fields = std::max(auxiliary_.count(), reserved_auxiliary_fields());
    return std::move(body_);
  }

 private:
  FresnixText& text() { return body_.text; }

  bool fail(const std::string& reason) const {
    beam_.messages().error(reason + "  BL_FX skipped.");
    return false;
  }
  bool fail_to_find(int m) const {
    return fail("No field for ray segment " + i2c(m) + " among the exported segments!");
  }
  bool fail_to_close(int icav) const {
    return fail("No round trip of cavity " + i2c(icav) + " closes with an interference!");
  }

  void find_junctions() {
    for (int m = beam_.first() + 1; m <= beam_.end_of_trace(); ++m) {
      const int parent = beam_.parent(m);
      if (const int partner = beam_.segment(m).partner; partner != 0) {
        junctions_[partner].sums.push_back(m);
        if (int& first = junctions_[parent].awaited_sum; first == 0) first = m;
      } else if (m <= beam_.last() && parent != m) {
        ++junctions_[parent].branches;
      }
    }
  }

  /// Two for each interference and for each level of cavities.
  int reserved_auxiliary_fields() const {
    const Model& model = beam_.model();
    const int levels = model.mnca() > 0 ? std::max(model.ca(model.mnca()).lvl, 1) : 0;
    return 2 * (interferences_ + levels);
  }

  /// Makes the current field the one at the end of segment `m`, which no other then gets.
  bool take_field(int m) {
    std::set<int>& fields = junctions_[m].fields;
    if (fields.empty()) return fail_to_find(m);
    k_ = fields.extract(fields.begin()).value();
    return true;
  }

  /// Brings the current field to the start of segment `m`, behind the surface there.
  bool start_segment(int m) {
    const int parent = beam_.parent(m);
    if (parent != m - 1 && m != flowing_on_) {
      text().line("!");
      text().line("!  Continue at " + sflab(beam_, parent) + ":");
    }
    if (beam_.segment(m).partner != 0) {
      const auto sum = field_of_sum_.find(m);
      if (sum == field_of_sum_.end()) return fail_to_find(beam_.segment(m).partner);
      k_ = sum->second;
      return true;
    }
    if (!take_field(parent)) return false;
    if (parent == m - 1 && beam_.cavity_entered(parent) > 0) return open_loop(parent);
    meet_surface(psi(k_), {parent, m, beam_.segment(m).act});
    return true;
  }

  /// Carries the current field to the end of segment `m`, and lets it split and interfere there.
  bool finish_segment(int m) {
    if (is_layout_outline(beam_.segment(m).s2)) return true;
    propagate(m);
    split(m);
    const std::vector<int>& sums = junctions_[m].sums;
    if (sums.empty()) return true;
    if (!take_field(m)) return false;
    const int waiting = beam_.parent(sums.front());
    const bool closes_cavity = beam_.end_surface(m).icav > 0 && beam_.next_action(waiting);
    return closes_cavity ? close_loop(sums.front()) : interfere(sums);
  }

  void propagate(int m) {
    const double d = beam_.length(m);
    if (d <= kShortestPropagation / beam_.settings().units.unit_) return;
    text().statement("call fx_propagate(" + psi(k_) + "," + fresnix_number(d) + ")",
                     "! propagate rs" + i2c(m) + ": " + sflab(beam_, beam_.parent(m)) + " -> " +
                         sflab(beam_, m));
  }

  /// Gives a field to each of those that need the end of segment `m`.
  void split(int m) {
    Junction& junction = junctions_[m];
    // A beam that enters a cavity waits for the round trip in an auxiliary field.
    const bool interferes =
        !junction.sums.empty() || (junction.awaited_sum != 0 && beam_.cavity_entered(m) == 0);
    junction.fields.insert(k_);
    while (std::ssize(junction.fields) < junction.branches + (interferes ? 1 : 0)) {
      junction.fields.insert(++body_.regular_fields);
      copy(psi(body_.regular_fields), psi(k_), "! save field split off at " + sflab(beam_, m));
    }
  }

  void copy(const std::string& to, const std::string& from, const std::string& comment) {
    text().statement(to + "=" + from, comment, kCopyCommentColumn);
  }

  /// Copies the current field into a free auxiliary one and returns that.
  int save(const std::string& comment) {
    const int x = auxiliary_.take();
    copy(psi_x(x), psi(k_), comment);
    return x;
  }

  void meet_surface(const std::string& field, const SurfaceHit& hit) {
    rt_surf(text(), beam_, options_, field, hit);
  }

  /// Lets the fields of the two beams that make segment `sum` meet their surface.
  void meet_surface_together(const std::string& waiting, const std::string& partner, int sum) {
    const RaySegment& segment = beam_.segment(sum);
    meet_surface(waiting, {beam_.parent(sum), sum, segment.act});
    meet_surface(partner, {segment.partner, sum, segment.partner_act});
  }

  /// `arguments` begin with the two fields and their sum; `terms` names the segments.
  void add_fields(const std::string& arguments, const std::string& terms) {
    text().statement("call fx_interfere(" + arguments + ")", "! interference...");
    text().line(std::string(kSumCommentIndentation, ' ') + "! ...of " + terms);
  }

  static std::string terms(int first, char first_letter, int second, char second_letter) {
    return "rs" + i2c(first) + first_letter + " with rs" + i2c(second) + second_letter;
  }

  /// The current field meets a waiting one. The first sum replaces that, and the second this one.
  bool interfere(const std::vector<int>& sums) {
    const int waiting = beam_.parent(sums.front());
    const int partner = beam_.segment(sums.front()).partner;
    const std::string place = sflab(beam_, waiting);
    const int kf2 = k_;
    if (!take_field(waiting)) return false;
    const int kf1 = k_;
    const int m1 = auxiliary_.take();
    const int m2 = auxiliary_.take();
    copy(psi_x(m1), psi(kf1), "! save first field interfering at " + place);
    copy(psi_x(m2), psi(kf2), "! save second field interfering at " + place);

    meet_surface_together(psi(kf1), psi(kf2), sums.front());
    add_fields(psi(kf1) + "," + psi(kf2) + "," + psi(kf1), terms(waiting, 't', partner, 'r'));
    field_of_sum_[sums.front()] = kf1;
    if (sums.size() > 1 && beam_.parent(sums[1]) == waiting) {
      meet_surface_together(psi_x(m1), psi_x(m2), sums[1]);
      add_fields(psi_x(m1) + "," + psi_x(m2) + "," + psi(kf2), terms(waiting, 'r', partner, 't'));
      field_of_sum_[sums[1]] = kf2;
    }

    auxiliary_.release(m1);
    auxiliary_.release(m2);
    ++interferences_;
    if (sums.front() == partner + 1) flowing_on_ = sums.front();
    return true;
  }

  /// The further arguments of an interference that holds a cavity on its tuned resonance.
  std::string tuning(int icav, char mode) const {
    const CavityData& cavity = beam_.model().ca(icav);
    if (cavity.mct <= 1) return {};
    const bool detuned = std::abs(cavity.dtu) > beam_.settings().units.zero();
    return std::string(",'") + mode + "'" +
           (detuned ? ",phoff=" + fresnix_number(kTwoPi * cavity.dtu) : "");
  }

  /// Each pass reflects the circulating field at the start surface and adds the entering one.
  bool open_loop(int entrance) {
    const int icav = beam_.cavity_entered(entrance);
    const std::string c = i2c(icav);
    const int closing_sum = junctions_[entrance].awaited_sum;
    if (closing_sum == 0) return fail_to_close(icav);
    if (round_trips(beam_.model().ca(icav)) == 0) {
      return fail("Cavity " + c + " has no finite finesse to count its round trips by!");
    }

    const int inside = entrance + 1;
    const std::string field = psi(k_);
    loops_.push_back(
        {icav, entrance, save("! save field impinging on cav. " + c + " entrance surface")});
    meet_surface(field, {entrance, inside, beam_.segment(inside).act});
    const int entering = save("! save field entering cavity " + c);
    text().statement(
        "call fx_setup(" + field + "," + fresnix_number(beam_.refractive_index(inside)) + ")",
        "! initialize field circulating in cav. " + c);

    const std::string counter = loop_counter(icav);
    text().statement("do " + counter + "=1,nrt(" + c + ")", "! loop over cavity " + c);
    text().indent();
    const RaySegment& sum = beam_.segment(closing_sum);
    meet_surface(field, {sum.partner, inside, sum.act});
    add_fields(psi_x(entering) + "," + field + "," + field + tuning(icav, 'c'),
               terms(sum.partner, 'r', entrance, 't'));
    text().plot_statement(
        "pwc(:," + counter + "," + c + ")=(/real(" + counter + "),fx_power(" + field + ")/)",
        "! build up of power");
    return true;
  }

  /// The current field has come round. It leaves the cavity and adds to the one that stayed out.
  bool close_loop(int sum) {
    const int entrance = beam_.parent(sum);
    if (loops_.empty()) return fail_to_find(entrance);
    const Loop loop = loops_.back();
    if (loop.entrance != entrance) return fail_to_close(loop.icav);
    loops_.pop_back();

    text().outdent();
    text().statement("end do", "! end loop over cavity " + i2c(loop.icav));
    const std::string impinging = psi_x(loop.impinging);
    meet_surface_together(impinging, psi(k_), sum);
    add_fields(impinging + "," + psi(k_) + "," + psi(k_) + tuning(loop.icav, 'd'),
               terms(entrance, 'r', beam_.segment(sum).partner, 't'));
    field_of_sum_[sum] = k_;
    auxiliary_.release(loop.impinging);
    return true;
  }

  const TracedBeam& beam_;
  const BlFxOptions& options_;
  FresnixBody body_;
  std::map<int, Junction> junctions_;  ///< By segment.
  std::map<int, int> field_of_sum_;    ///< By sum, the regular field that holds its start.
  std::vector<Loop> loops_;            ///< The innermost last.
  AuxiliaryFields auxiliary_;
  int interferences_ = 0;  ///< Not counting those of cavities.
  int k_ = 1;              ///< The regular field that carries the beam.
  int flowing_on_ = 0;     ///< A sum that directly follows its interference, and needs no heading.
};

}  // namespace

int round_trips(const CavityData& cavity) {
  const double count = std::ceil(2 * cavity.fin);
  return count > 0 && count <= std::numeric_limits<int>::max() ? static_cast<int>(count) : 0;
}

std::optional<FresnixBody> fresnix_body(const TracedBeam& beam, const BlFxOptions& options) {
  return FresnixWalk(beam, options).run();
}

}  // namespace beamlay
