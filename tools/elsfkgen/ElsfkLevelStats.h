// Win rate and scores of one level-mode level over a run of seeded queues.
#pragma once

#include <cstdint>
#include <string>

#include "tools/elsfkgen/ElsfkPlayer.h"

struct ElsfkLevelStats {
    int wins = 0;
    int medianScore = 0;  // final score, bonus included, of the median game
    std::string example;  // "seed: placements" of the first won game, empty when none was won

    // Plays seeds firstSeed .. firstSeed + queues - 1 on the given number of threads; the result does not
    // depend on the thread count.
    static ElsfkLevelStats measure(const ElsfkPattern& pattern, const ElsfkLevelGoal& goal,
                                   uint64_t firstSeed, int queues, int threads);
};
