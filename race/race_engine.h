#pragma once

// The race engine: six runners moved around the oval by the rule tables of the two
// courses. Plain C++ with no Qt, so whole races can be simulated and benchmarked at
// millions of steps per second. Positions are whole twips (15 twips = 1 pixel) of the
// runner picture's top-left corner; x grows to the right, y downwards.

#include <array>
#include <cstdint>

namespace gallopa {
class RandomSource;
}

namespace gallopa::race {

using Params = std::array<int, 16>; // P0 .. P15 (P15 is stored only)

enum class Course : std::uint8_t { Standard, Course1600 };
enum class Facing : std::uint8_t { Right, Left };

inline constexpr int kRunnerSize = 495;
inline constexpr int kStandardStartLeft = 3720;
inline constexpr int kStandardStartTop = 6840; // frame k: 6840 + 480 (k - 1)
inline constexpr int kCourse1600StartLeft = 11640;
inline constexpr int kCourse1600StartTop = 3360; // frame k: 3360 - 480 (k - 1)
inline constexpr int kPostX = 10560;
inline constexpr int kRunOutEndX = 13240;
inline constexpr int kDashMarkLo = 5240, kDashMarkHi = 8240;
inline constexpr int kSpurtMarkLo = 3840, kSpurtMarkHi = 9240;

// A runner that has taken this many steps without reaching the post is out of the
// race: with the game's parameter ranges a runner needs at most about 250.
inline constexpr int kMaxStepsToPost = 1000;

// The twelve orders in which the six runners are started (frames first to last).
extern const std::array<std::array<std::uint8_t, 6>, 12> kStartOrderTable;

struct Runner {
    int left = 0;
    int top = 0;
    int runState = 0; // 0 before the home straight, 1 on it, 2 past the post
    int dashMarkX = 0;
    int spurtMarkX = 0;
    Facing facing = Facing::Right;
    bool running = false;  // the frame's horse timer is enabled
    bool out = false;      // no rule moves it any more: it takes no part in the finish
    bool finished = false; // it has passed the post (placed or not)
    int steps = 0;         // steps taken since the start
    Params p{};
};

// What one period of the race timer did.
struct TickResult {
    // The end of the race was armed in this period: a runner passed the post with all
    // three places taken, or every runner is now past the post or out. Arming an
    // end timer that already runs must not restart it.
    bool endArmed = false;
    // Bit k-1 set: frame k took a place in this period.
    std::uint8_t placedMask = 0;
    // Bit k-1 set: frame k changed its facing in this period.
    std::uint8_t facingMask = 0;
};

// The outcome of one step of one runner, for the post check.
struct Places {
    std::array<int, 3> frames{}; // first, second, third place: frame 1..6, 0 = empty
    int passedWithPlacesTaken = 0;
};

class Race {
public:
    // frame 1..6
    Runner& runner(int frame) { return runners_[static_cast<std::size_t>(frame - 1)]; }
    const Runner& runner(int frame) const { return runners_[static_cast<std::size_t>(frame - 1)]; }

    // Runners to the start of the standard course (Left 3720, Top 6840 + 480 (k-1)),
    // facing kept; run states 0, timers stopped, places emptied.
    void placeAtStandardStart();
    // Runners to the start of the 1600M course (Left 11640, Top 3360 - 480 (k-1)),
    // all facing left. Run states and places are left as they are.
    void placeAtCourse1600Start();
    // RunState 0 and every timer stopped, as every card and every settlement do.
    void resetRunStates();
    void stopAll();

    // StartRace: reseed; DashMarkX of frames 1..6 (5240..8240), then SpurtMarkX of
    // frames 1..6 (3840..9240); a StartOrderTable row (0..11); every runner running.
    void start(RandomSource& random);

    // One period of the race timer: every running runner steps once, in start order,
    // on the given course. Places fill as runners pass the post.
    TickResult tick(Course course);

    const std::array<int, 3>& places() const { return places_.frames; }
    int startOrderRow() const { return startOrderRow_; }
    bool anyRunning() const;

private:
    std::array<Runner, 6> runners_{};
    Places places_{};
    int startOrderRow_ = 0;
    bool endArmed_ = false;
};

// One step of frame `frame` (1..6) by the rows of its course, with the post check.
// Exposed so that every row boundary can be tested on its own. Returns true when the
// step armed the end (it passed the post with all three places taken).
bool StepStandardCourse(Runner& runner, int frame, Places& places);
bool StepCourse1600(Runner& runner, int frame, Places& places);

} // namespace gallopa::race
