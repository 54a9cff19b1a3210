#pragma once

#include <cstdint>
#include <random>

namespace tessary {

// Where the shuffle takes its uniform single-precision draws in [0, 1) from.
class DrawSource {
  public:
    virtual ~DrawSource() = default;
    // Called at the start of every shuffle.
    virtual void Reseed() {}
    virtual float Next() = 0;
};

// A Mersenne twister taking 24 random bits per draw, so every draw is an
// exact float in [0, 1) and never rounds up to 1.
class TwisterDraws : public DrawSource {
  public:
    explicit TwisterDraws(uint32_t seed = 0) : rng_(seed) {}
    float Next() override { return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f); }

  protected:
    std::mt19937 rng_;
};

// The game's own source: seeded afresh from the high-resolution clock at
// every shuffle, so two games of one run do not repeat.
class ClockSeededDraws : public TwisterDraws {
  public:
    void Reseed() override;
    // The seed for a reading of the clock (ticks since the epoch).
    static uint32_t SeedFor(uint64_t ticks) { return static_cast<uint32_t>(ticks ^ (ticks >> 32)); }
};

// A fixed stream for tests and replays: seeded once, never reseeded, so a
// second shuffle continues the same stream.
class SeededDraws : public TwisterDraws {
  public:
    explicit SeededDraws(uint32_t seed) : TwisterDraws(seed) {}
};

}  // namespace tessary
