// The questions of a set drawn from the pool of every question its row and level may ask,
// without replacement, so that no question comes twice in a set. The division units
// (units/division/, with no divisor twice) and the written decimals (units/decimals/written/) draw
// their sets so.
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

// Adds `count` entries of `pool` to `set`, none twice as above, and none whose key (`key_of`) an
// entry of the set already has while the pool holds entries of keys not yet taken: a division
// set asks no divisor twice where its pool has enough of them.
template <typename T, typename KeyOf>
void draw_apart(std::vector<T> pool, int count, const KeyOf& key_of, std::vector<T>& set) {
  const auto taken = [&](const T& t) {
    return std::any_of(set.begin(), set.end(), [&](const T& s) { return key_of(s) == key_of(t); });
  };
  const std::vector<T> whole = pool;
  std::vector<T> others;  // drawn but of a key taken, in their order, for when the keys run out
  int added = 0;
  for (size_t taken_front = 0; added < count && taken_front < pool.size(); ++taken_front) {
    const int left = static_cast<int>(pool.size() - taken_front);
    const size_t k = taken_front + static_cast<size_t>(std::min(random_below(left), left - 1));
    std::swap(pool[taken_front], pool[k]);
    if (taken(pool[taken_front])) {
      others.push_back(pool[taken_front]);
    } else {
      set.push_back(pool[taken_front]);
      ++added;
    }
  }
  for (size_t i = 0; added < count && i < others.size(); ++i, ++added) set.push_back(others[i]);
  if (added < count)
    for (const T& t : draw_distinct(whole, count - added)) set.push_back(t);
}

}  // namespace pk
