// Authors the falling-block pattern tables: quoted entries as they stand, the rest drawn from a seed and
// kept only when the greedy player reaches the level's goal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "elsfk/ElsfkDefine.h"

struct ElsfkGenStats {
    int level = 0;
    int attempts = 0;
    int pieces = 0;
};

class ElsfkPatternGen {
  public:
    explicit ElsfkPatternGen(uint64_t seed) : seed_(seed) {}

    // Table of mode 1, 2 or 3, indexed from level 1 (entry 0 unused).
    std::vector<ElsfkPattern> table(int mode, std::vector<ElsfkGenStats>* stats = nullptr) const;

    // The number of strings each level of a table has.
    static int stringCount(int mode, int level);

    static std::string line(const ElsfkPattern& p);

  private:
    ElsfkPattern generate(int mode, int level, int attempt) const;
    uint64_t seed_;
};
