#pragma once
// In-place Fisher-Yates shuffle (from the end) sharing one random generator.
#include <memory>
#include <utility>
#include <vector>

class ListShuffle {
 public:
  /// The generator behind every shuffle; tests install their own.
  class Random {
   public:
    virtual ~Random() = default;
    /// Uniform integer in [0, n).
    virtual int Next(int n) = 0;
  };

  /// The shared generator, seeded from the clock when first used.
  static Random& Rng();
  /// Replaces the shared generator (null: back to a clock-seeded one).
  static void SetRng(std::unique_ptr<Random> rng);

  /// Draws exactly n - 1 numbers for n elements; none for 0 or 1.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = Rng().Next(n);
      --n;
      std::swap(list[k], list[n]);
    }
  }
};
