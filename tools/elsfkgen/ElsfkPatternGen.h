// Authors the falling-block pattern tables: quoted entries as they stand, the rest drawn from a seed and
// kept only when the greedy player reaches the level's goal; level mode keeps the pattern whose win rate,
// played from the screen's view, comes closest to the level's target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "elsfk/ElsfkDefine.h"

struct ElsfkGenStats {
    int level = 0;
    int attempts = 0;
    int pieces = 0;
    int wins = -1;  // level mode: wins of the chosen pattern over the choosing queues
};

class ElsfkPatternGen {
  public:
    explicit ElsfkPatternGen(uint64_t seed, int threads = 4) : seed_(seed), threads_(threads) {}

    // Level mode: the share of queues a level is meant to be won on.
    static double targetRate(int level);
    static constexpr int kCandidates = 16;  // patterns tried per level
    static constexpr int kChoosingQueues = 40;
    static constexpr uint64_t kChoosingSeed = 1001;  // apart from the queues the rates are reported on

    // Table of mode 1, 2 or 3, indexed from level 1 (entry 0 unused).
    std::vector<ElsfkPattern> table(int mode, std::vector<ElsfkGenStats>* stats = nullptr) const;

    // The number of strings each level of a table has.
    static int stringCount(int mode, int level);

    static std::string line(const ElsfkPattern& p);

  private:
    ElsfkPattern generate(int mode, int level, int attempt) const;
    // Level mode: from open rows and shallow special cells (difficulty 0) to sparse rows (rows goals) or
    // broken rows with special cells anywhere (difficulty 1).
    ElsfkPattern generateLevel(int level, int attempt, double difficulty) const;
    ElsfkPattern chooseLevel(int level, ElsfkGenStats& st) const;
    uint64_t seed_;
    int threads_;
};
