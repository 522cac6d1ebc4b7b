// Beamlay: lays out optical experiments in a plane and traces Gaussian beams through them.
#pragma once

#include "beamlay/bind.hpp"
#include "beamlay/drawing.hpp"
#include "beamlay/export.hpp"
#include "beamlay/frame.hpp"
#include "beamlay/input.hpp"
#include "beamlay/life_cycle.hpp"
#include "beamlay/results.hpp"
#include "beamlay/settings.hpp"
#include "beamlay/trace.hpp"
#include "quillo/quillo.hpp"
