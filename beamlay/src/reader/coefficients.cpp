#include "reader/coefficients.hpp"

#include "model/allocators.hpp"

namespace beamlay {
namespace {

constexpr double kQuarterTurn = kPi / 2;

bool exceeds_one(double power) {
  return power > 1 + kNearlyZero;
}

Complex amplitude(double power, double phase) {
  return std::polar(std::sqrt(power), phase);
}

struct Powers {
  double R = 0.;
  double T = 0.;
};

/// What a surface needs to do what its action string says.
Powers default_powers(const Surface& surface, const SurfaceDefaults& defaults) {
  if (!surface.has_action("art")) return {};
  if (!surface.has_action("acir")) return {.T = defaults.dpt_};
  if (!surface.has_action("acit")) return {.R = defaults.dpr_};
  const double surplus = std::max(1., (defaults.dpr_ + defaults.dpt_) / (1 - defaults.dpl_));
  return {defaults.dpr_ / surplus, defaults.dpt_ / surplus};
}

/// A missing power is what the other and the loss leave, which may be negative.
Powers powers_of(const Surface& surface, const SurfaceLine& line, const SurfaceDefaults& defaults) {
  const std::optional<double> R = line.r.power;
  const std::optional<double> T = line.t.power;
  if (!R && !T) return default_powers(surface, defaults);
  return {R ? *R : 1 - *T - defaults.dpl_, T ? *T : 1 - *R - defaults.dpl_};
}

void set_amplitudes(Surface& surface, Powers powers, const SurfaceLine& line, int ipart) {
  double phase_r = kQuarterTurn;
  double phase_t = 0.;
  if (line.r.phase || line.t.phase) {
    phase_r = line.r.phase ? *line.r.phase : kQuarterTurn - *line.t.phase;
    phase_t = line.t.phase ? *line.t.phase : kQuarterTurn - *line.r.phase;
  } else if (ipart > 0) {
    phase_r = std::atan2(std::sqrt(powers.T), std::sqrt(powers.R));  // cos² = R / (R + T)
    phase_t = phase_r - kQuarterTurn;
  }
  surface.r = amplitude(powers.R, phase_r);
  surface.t = amplitude(powers.T, phase_t);
}

/// The keys that hold for the angle of incidence `index`, the last one first. A key without a
/// suffix holds for every angle; of two for the same order the later one counts.
std::vector<OrderKey> keys_for(int index, const std::vector<OrderKey>& all) {
  std::vector<OrderKey> keys;
  for (auto key = all.rbegin(); key != all.rend(); ++key) {
    const auto same_order = [&](const OrderKey& other) {
      return other.letter == key->letter && other.suffix.order == key->suffix.order;
    };
    const bool holds = key->suffix.index == index || key->suffix.index == 0;
    if (holds && std::ranges::none_of(keys, same_order)) keys.push_back(*key);
  }
  return keys;
}

double total_power(const std::vector<OrderKey>& keys) {
  double sum = 0.;
  for (const OrderKey& key : keys) sum += key.power;
  return sum;
}

/// With `ipart` > 0 each order is split off what the later ones have left, as by a chain of beam
/// splitters, which settles every phase; `chain_phase` is what has built up along it.
void fill_grating(Grating& grating, const std::vector<OrderKey>& keys, int ipart,
                  double& chain_phase) {
  double remaining = total_power(keys);
  for (const OrderKey& key : keys) {
    remaining = std::max(0., remaining - key.power);
    chain_phase -= std::atan2(std::sqrt(remaining), std::sqrt(key.power));
    const double plain_phase = key.letter == 'r' ? kQuarterTurn : 0.;
    const double phase = ipart > 0 ? chain_phase : key.phase.value_or(plain_phase);
    (key.letter == 'r' ? grating.r : grating.t).extend_to(key.suffix.order) =
        amplitude(key.power, phase);
    chain_phase += kQuarterTurn;
  }
}

/// Adds one record for each of the surface's angles of incidence. Returns the largest total power.
double add_gratings(Surface& surface, const SurfaceLine& line, const Level& level) {
  surface.igr = level.model.gd.upper() + 1;
  double chain_phase = 0.;
  double largest_total = 0.;
  for (int index = 1; index <= surface.nai; ++index) {
    const std::vector<OrderKey> keys = keys_for(index, line.orders);
    Grating& grating = alloc_gd(level.model, level.messages());
    grating.ai = line.gf;
    fill_grating(grating, keys, level.settings.defaults.ipart, chain_phase);
    largest_total = std::max(largest_total, total_power(keys));
  }
  return largest_total;
}

}  // namespace

void set_coefficients(Surface& surface, const SurfaceLine& line, const Level& level) {
  const Powers wanted = powers_of(surface, line, level.settings.defaults);
  const Powers powers = {std::max(0., wanted.R), std::max(0., wanted.T)};
  for (const OrderKey& key : line.orders) surface.nai = std::max(surface.nai, key.suffix.index);

  double total = powers.R + powers.T;
  if (surface.nai > 0) {
    total = add_gratings(surface, line, level);
  } else {
    set_amplitudes(surface, powers, line, level.settings.defaults.ipart);
  }
  if (exceeds_one(total) || std::min(wanted.R, wanted.T) < -kNearlyZero) {
    level.where.warning("Sum of reflectance(s), transmittance(s) and loss(es) exceed(s) 1.!");
  }
}

}  // namespace beamlay
