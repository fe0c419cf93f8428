#pragma once
// The random draws of a test pinned by their range: each range answers from
// its own queue, in order, and once that is empty with each value of the
// range in turn.
#include <deque>
#include <map>

#include "data/random.h"

namespace k3battle {

class PinnedDraws {
 public:
  PinnedDraws() {
    RandomOverride = [this](int n) {
      std::deque<int>& q = queues_[n];
      if (q.empty()) return n > 0 ? cycles_[n]++ % n : 0;
      const int v = q.front();
      q.pop_front();
      return v;
    };
  }
  ~PinnedDraws() { RandomOverride = nullptr; }
  PinnedDraws(const PinnedDraws&) = delete;
  PinnedDraws& operator=(const PinnedDraws&) = delete;

  // The next draws of 0..n-1 answer these values.
  void Next(int n, std::initializer_list<int> values) { queues_[n].insert(queues_[n].end(), values); }

 private:
  std::map<int, std::deque<int>> queues_;
  std::map<int, int> cycles_;
};

}  // namespace k3battle
