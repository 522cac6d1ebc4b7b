#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "tessra/message.hpp"

namespace tessra {

/// A range of indices, both ends included; empty when `upper` < `lower`.
struct Bounds {
  int lower = 1;
  int upper = 0;

  [[nodiscard]] constexpr bool contains(int i) const { return lower <= i && i <= upper; }
  [[nodiscard]] constexpr std::int64_t size() const {
    return std::max<std::int64_t>(std::int64_t{upper} - lower + 1, 0);
  }
  /// The indices that lie in both ranges.
  [[nodiscard]] constexpr Bounds shared_with(Bounds other) const {
    return {std::max(lower, other.lower), std::min(upper, other.upper)};
  }
  bool operator==(const Bounds&) const = default;
};

/// A contiguous array with any lower and upper bound. Elements keep their indices when it grows,
/// which takes amortised constant time per element at either end; references to them do not
/// survive growth. Indices are checked unless NDEBUG is defined.
template <class T>
class Array {
 public:
  /// An unallocated array. It is empty, and the first element appended gets index 1.
  Array() = default;
  /// Elements `lower` to `upper`, all `fill`. `Array<T>(0, -1)` is empty and will start at 0.
  Array(int lower, int upper, const T& fill = T{}) { set_bounds(lower, upper, fill); }

  Array(const Array& other) {
    if (!other.allocated()) return;
    set_bounds(other.lower(), other.upper());
    std::copy(other.begin(), other.end(), begin());
  }
  Array(Array&& other) noexcept { swap(other); }
  Array& operator=(Array other) noexcept {
    swap(other);
    return *this;
  }
  ~Array() = default;

  [[nodiscard]] int lower() const { return bounds_.lower; }
  [[nodiscard]] int upper() const { return bounds_.upper; }
  [[nodiscard]] Bounds bounds() const { return bounds_; }
  [[nodiscard]] int size() const { return static_cast<int>(bounds_.size()); }
  [[nodiscard]] bool empty() const { return upper() < lower(); }
  [[nodiscard]] bool contains(int i) const { return bounds_.contains(i); }
  /// Whether the array has been given bounds, if only empty ones.
  [[nodiscard]] bool allocated() const { return storage_ != nullptr; }

  T& operator()(int i) {
    assert(contains(i));
    return *slot(i);
  }
  const T& operator()(int i) const {
    assert(contains(i));
    return *slot(i);
  }
  T& back() { return (*this)(upper()); }
  const T& back() const { return (*this)(upper()); }

  T* begin() { return slot(lower()); }
  T* end() { return begin() + size(); }
  const T* begin() const { return slot(lower()); }
  const T* end() const { return begin() + size(); }

  /// Adds `value` at index `upper() + 1` and returns the new element.
  T& append(T value = T{}) {
    if (!has_room_for({lower(), upper() + 1})) reserve({lower(), upper() + 1});
    return *slot(++bounds_.upper) = std::move(value);
  }
  /// Adds `value` at index `lower() - 1` and returns the new element.
  T& prepend(T value = T{}) {
    if (!has_room_for({lower() - 1, upper()})) reserve({lower() - 1, upper()});
    return *slot(--bounds_.lower) = std::move(value);
  }
  /// Widens the bounds, where needed, until they take in `i`; new elements are `fill`.
  T& extend_to(int i, const T& fill = T{}) {
    if (!contains(i)) set_bounds(std::min(lower(), i), std::max(upper(), i), fill);
    return (*this)(i);
  }
  /// Drops the elements above index `last`.
  void truncate(int last) {
    if (last < upper()) set_bounds(lower(), last);
  }
  /// Frees all storage and leaves the array unallocated.
  void release() { *this = Array(); }

  /// Gives the array new bounds. Elements within both the old and the new ones stay; the others
  /// are `fill`. A lack of memory is fatal.
  void set_bounds(int lower, int upper, const T& fill = T{}) {
    if (!try_set_bounds(lower, upper, fill)) out_of_memory();
  }
  /// Like `set_bounds`, but a lack of memory gives false and leaves the array as it was.
  [[nodiscard]] bool try_set_bounds(int lower, int upper, T fill = T{}) {
    const Bounds wanted{lower, upper < lower ? lower - 1 : upper};
    const Bounds kept = bounds_.shared_with(wanted);
    if (has_room_for(wanted)) {
      fill_around(kept, bounds_, T{});  // Dropped elements give up what they own.
    } else if (!try_reserve(wanted)) {
      return false;
    }
    fill_around(kept, wanted, fill);
    bounds_ = wanted;
    return true;
  }

 private:
  [[noreturn]] static void out_of_memory() { fatal("(Re)Allocation of array failed!"); }

  [[nodiscard]] T* slot(std::int64_t i) const { return storage_.get() + (i - first_slot_); }

  [[nodiscard]] bool has_room_for(Bounds wanted) const {
    return allocated() && wanted.lower >= first_slot_ && wanted.upper < first_slot_ + capacity_;
  }

  void reserve(Bounds wanted) {
    if (!try_reserve(wanted)) out_of_memory();
  }

  // Moves the elements within `wanted` to new storage. An end that grows gets as many spare slots
  // as there are such elements; the other end keeps those it has, up to the same number.
  bool try_reserve(Bounds wanted) {
    if (wanted.size() > std::numeric_limits<int>::max()) return false;
    const Bounds kept = bounds_.shared_with(wanted);
    const auto spare = [&](std::int64_t left) {
      return left < 0 ? kept.size() : std::min(left, kept.size());
    };
    const std::int64_t first = wanted.lower - spare(wanted.lower - first_slot_);
    const std::int64_t last = wanted.upper + spare(first_slot_ + capacity_ - 1 - wanted.upper);
    std::unique_ptr<T[]> storage(new (std::nothrow) T[static_cast<std::size_t>(last - first + 1)]);
    if (!storage) return false;
    for (std::int64_t i = kept.lower; i <= kept.upper; ++i) {
      storage[static_cast<std::size_t>(i - first)] = std::move(*slot(i));
    }
    storage_ = std::move(storage);
    first_slot_ = first;
    capacity_ = last - first + 1;
    return true;
  }

  // Sets the slots of `all` that lie outside `kept`, which is empty or a part of it.
  void fill_around(Bounds kept, Bounds all, const T& value) {
    if (kept.size() == 0) {
      std::fill_n(slot(all.lower), all.size(), value);
      return;
    }
    std::fill(slot(all.lower), slot(kept.lower), value);
    std::fill(slot(kept.upper) + 1, slot(all.upper) + 1, value);
  }

  void swap(Array& other) noexcept {
    std::swap(storage_, other.storage_);
    std::swap(first_slot_, other.first_slot_);
    std::swap(capacity_, other.capacity_);
    std::swap(bounds_, other.bounds_);
  }

  std::unique_ptr<T[]> storage_;
  std::int64_t first_slot_ = 1;  // The index that storage_[0] stands for.
  std::int64_t capacity_ = 0;
  Bounds bounds_;
};

}  // namespace tessra
