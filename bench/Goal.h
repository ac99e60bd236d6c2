// One goal of a benchmark program's closing table: which benchmark measures it, its same-run
// baseline, how its figure is read and the limit it must stay within. Plain data, no benchmark
// library types, so each program lists its own goals.
#pragma once

namespace bench {

struct Goal {
    enum class Figure {
        NsPerItem,      // time_per_item: real time of an iteration over its items
        NsPerIteration, // real time of an iteration
        Counter,        // a user counter, as is
    };
    enum class Limit {
        AtMost,      // the figure itself
        RatioAtMost, // the figure over the baseline's
    };

    const char* what;
    const char* measured;
    const char* baseline;
    Figure figure;
    const char* counter; // for Figure::Counter
    Limit limit;
    double bound;
    const char* unit;
    double scale;                // figure in `unit` = figure / scale
    const char* baselineCounter; // for Figure::Counter: the baseline's own counter, else `counter`
};

} // namespace bench
