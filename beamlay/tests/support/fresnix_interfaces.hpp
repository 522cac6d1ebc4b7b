#pragma once

#include <string_view>

namespace support {

/// Just enough of the three modules of a Fresnix program for a compiler to check its calls.
inline constexpr std::string_view kFresnixInterfaces = R"(
module tessra
  interface
    real function optreal(val, def)
      real, optional :: val, def
    end
    character(64) function i2c(n)
      integer :: n
    end
    character(64) function r2c(x, fmt)
      real :: x
      character(*) :: fmt
    end
  end interface
end
module quillo
  interface
    subroutine ps_init
    end
    subroutine ps_frame(nf, x1, y1, x2, y2)
      integer :: nf
      real :: x1, y1, x2, y2
    end
    subroutine ps_axis(nf, ax, title, glp)
      integer :: nf, glp
      character(*) :: ax, title
    end
    subroutine ps_plot(nf, n, x, y, ci)
      integer :: nf, n, ci
      real :: x(:), y(:)
    end
  end interface
end
module fresnix
  type field
    complex, allocatable :: a(:,:)
  end type
  type surface
    real :: c, r, t, n1, n2, dx, ti, as
  end type
  interface fx_setup
    module procedure setup_field, setup_surface
  end interface
contains
  subroutine setup_field(psi, n)
    type(field) :: psi
    real, optional :: n
  end
  subroutine setup_surface(surf, type)
    type(surface) :: surf
    character(2) :: type
  end
  subroutine fx_init(nx, sx, lambda, fftw, ny, sy, unit, plot, check, prt, ps_prt)
    integer :: nx, ny, plot, check
    real :: sx, sy, lambda
    character(*) :: fftw, unit, prt, ps_prt
  end
  subroutine fx_gmode(psi, w, c, l, m, x, y, p, n, type)
    type(field) :: psi
    real :: w, c, x, y, p, n
    integer :: l, m
    character :: type
  end
  subroutine fx_propagate(psi, d)
    type(field) :: psi
    real :: d
  end
  subroutine fx_interfere(a, b, total, mode, phoff)
    type(field) :: a, b, total
    character, optional :: mode
    real, optional :: phoff
  end
  subroutine fx_transmit(psi, surf, side, phase)
    type(field) :: psi
    type(surface) :: surf
    character :: side
    real :: phase
  end
  subroutine fx_reflect(psi, surf, side, phase)
    type(field) :: psi
    type(surface) :: surf
    character :: side
    real :: phase
  end
  real function fx_power(psi)
    type(field) :: psi
    fx_power = 0
  end
  subroutine fx_plot3d(psi, what, title)
    type(field) :: psi
    integer :: what
    character(*) :: title
  end
  subroutine fx_exit
  end
end
)";

}  // namespace support
