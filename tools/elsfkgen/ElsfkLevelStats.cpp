// Win rate and scores of one level-mode level over a run of seeded queues.
#include "tools/elsfkgen/ElsfkLevelStats.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// Worker threads and the caller claim queue indices from one shared counter, and each game goes
// into the slot of its own index. Once all threads are joined, a single pass in seed order gathers
// scores, wins and the first won game, so scheduling cannot change the result.
ElsfkLevelStats ElsfkLevelStats::measure(const ElsfkPattern& pattern, const ElsfkLevelGoal& goal,
                                         uint64_t firstSeed, int queues, int threads) {
    std::vector<ElsfkPlay> plays(static_cast<size_t>(std::max(0, queues)));
    std::atomic<size_t> nextIndex{0};
    auto work = [&] {
        for (size_t i = nextIndex++; i < plays.size(); i = nextIndex++)
            plays[i] = ElsfkPlayer::play(pattern, goal, firstSeed + i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    // The caller works too, so a thread count of 1 or less still plays every queue.
    work();
    for (std::thread& t : pool) t.join();

    ElsfkLevelStats st;
    std::vector<int> scores;
    for (const ElsfkPlay& p : plays) {
        scores.push_back(p.verdict.finalScore);
        if (!p.verdict.won) continue;
        ++st.wins;
        if (st.example.empty())
            st.example = std::to_string(p.seed) + ": " + ElsfkPlayer::placementsText(p.placements);
    }
    if (!scores.empty()) {
        std::sort(scores.begin(), scores.end());
        // An even count takes the upper middle: 40 scores give index 20, the 21st smallest.
        st.medianScore = scores[scores.size() / 2];
    }
    return st;
}
