// The questions of a set drawn from the pool of every question its row and level may ask,
// without replacement, so that no question comes twice in a set. The division units
// (units/division/) and the written decimals (units/decimals/written/) draw their sets so.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace pk {

// `count` entries of `pool` in a random order, each at most once while the pool lasts; a pool
// smaller than `count` is gone through again in a fresh order (the units' tests hold every pool
// at least as large as its set).
template <typename T>
std::vector<T> draw_distinct(std::vector<T> pool, int count) {
  std::vector<T> drawn;
  if (pool.empty()) return drawn;
  size_t taken = 0;  // the front of the pool holds this round's draws
  while (static_cast<int>(drawn.size()) < count) {
    if (taken == pool.size()) taken = 0;
    const int left = static_cast<int>(pool.size() - taken);
    const size_t k = taken + static_cast<size_t>(std::min(random_below(left), left - 1));
    std::swap(pool[taken], pool[k]);
    drawn.push_back(pool[taken++]);
  }
  return drawn;
}

}  // namespace pk
