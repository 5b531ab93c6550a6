#pragma once

// The race engine: six runners moved around the oval by the rule tables of the two
// courses. Plain C++ with no Qt, so whole races can be simulated and benchmarked at
// millions of steps per second. Positions are whole twips (15 twips = 1 pixel) of the
// runner picture's top-left corner; x grows to the right, y downwards.
//
// One period of the race timer steps every running runner once, in the start order of
// the chosen `StartOrderTable` row; that order is also the tie-break at the post.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
inline constexpr int kLaneGap = 480;
inline constexpr int kPostX = 10560; // passed once Left + kRunnerSize reaches it
inline constexpr int kRunOutEndX = 13240;
inline constexpr int kDashMarkLo = 5240, kDashMarkHi = 8240;
inline constexpr int kSpurtMarkLo = 3840, kSpurtMarkHi = 9240;

// A runner that has taken this many steps without reaching the post is out of the
// race. With the game's parameter ranges a runner needs at most about 250; only a horse
// with a broken parameter keeps moving without ever arriving, for example one whose
// home-straight step the condition of the day made negative (it rocks about its spurt
// mark) or one with a P6 of 0 (it runs off along the bottom of the first bend).
inline constexpr int kMaxStepsToPost = 1000;

// The twelve orders in which the six runners are started (frames first to last).
extern const std::array<std::array<std::uint8_t, 6>, 12> kStartOrderTable;

struct Runner {
    int left = 0;
    int top = 0;
    int runState = 0; // `RunState`: 0 before the home straight, 1 on it, 2 past the post
    int dashMarkX = 0;
    int spurtMarkX = 0;
    Facing facing = Facing::Right;
    bool running = false;  // the frame's horse timer is enabled
    bool out = false;      // stopped by the engine, out of the race (see Race::tick)
    bool finished = false; // it has passed the post (placed or not)
    int steps = 0;         // steps taken since the start
    Params p{};
};

// The three place labels and what the post check did with the runners beyond them.
struct Places {
    std::array<int, 3> frames{}; // first, second, third place: frame 1..6, 0 = empty
    int passedWithPlacesTaken = 0;
};

// What the post check made of one step.
enum class PostCheck : std::uint8_t {
    NotPassed,      // no post check, or Left + 495 still short of the post
    Placed,         // took the first free place
    AllPlacesTaken, // passed with all three places taken: arms the end
};

// What one period of the race timer did.
struct TickResult {
    // The end of the race was armed in this period: a runner passed the post with all
    // three places taken, or (the first time only) every runner is now past the post
    // or out. It is reported again for the fifth and sixth runner to pass; the game
    // starts its ten-second end timer on the first report and must not restart it on
    // a later one, so the end comes ten seconds after the first arming.
    bool endArmed = false;
    // Bit k-1 set: frame k took a place in this period.
    std::uint8_t placedMask = 0;
    // Bit k-1 set: frame k changed its facing in this period (rows C3, C8, G3).
    std::uint8_t facingMask = 0;
};

class Race {
public:
    // frame 1..6
    Runner& runner(int frame) { return runners_[static_cast<std::size_t>(frame - 1)]; }
    const Runner& runner(int frame) const { return runners_[static_cast<std::size_t>(frame - 1)]; }

    // What every race card does first: runners to the start of the standard course
    // (Left 3720, Top 6840 + 480 (k-1)) with their facing kept, run states 0, timers
    // stopped, places emptied.
    void placeAtStandardStart();
    // The 1600M set-up: runners to the start of the 1600M course (Left 11640,
    // Top 3360 - 480 (k-1)), all facing left. Run states and places stay as they are.
    void placeAtCourse1600Start();
    // RunState 0 and every timer stopped, as every card and every settlement do.
    void resetRunStates();
    void stopAll();

    // StartRace: reseed; DashMarkX of frames 1..6 (5240..8240), then SpurtMarkX of
    // frames 1..6 (3840..9240); a StartOrderTable row (0..11); every runner running.
    // The runners start where they stand and the places are not emptied: that is the
    // card's work.
    void start(RandomSource& random);

    // One period of the race timer: every running runner steps once, in start order,
    // on the given course; places fill as runners pass the post.
    //
    // A race always ends. A running runner whose step leaves its Left, Top and
    // RunState all unchanged (no row holds, or the row's steps are 0) would stand
    // there for ever, and one that has taken kMaxStepsToPost steps without reaching
    // the post never will: either is out of the race (out = true, running = false).
    // An out runner fills no place; one that goes out in its run-out keeps the place
    // it took. When every runner is past the post or out and the end was not yet
    // armed, the end is armed, even with places left empty.
    TickResult tick(Course course);

    const std::array<int, 3>& places() const { return places_.frames; }
    int startOrderRow() const { return startOrderRow_; }
    bool endArmed() const { return endArmed_; }
    bool anyRunning() const;

private:
    template <Course course> TickResult tickOn();
    bool everyRunnerDone() const;

    std::array<Runner, 6> runners_{};
    Places places_{};
    int startOrderRow_ = 0;
    bool endArmed_ = false;
};

// One step of frame `frame` (1..6) by the rows of its course (`StepStandardCourse`,
// `StepCourse1600`): the first row whose conditions all hold, its direction, ΔT then
// ΔL, its other changes, and in C11 and G6 the post check with the new Left. Exposed so
// that every row boundary can be tested on its own; it neither counts the step nor
// decides that a runner is out.
PostCheck StepStandardCourse(Runner& runner, int frame, Places& places);
PostCheck StepCourse1600(Runner& runner, int frame, Places& places);

// The caption of a place label: the frame number, a full stop and the horse's name
// (UTF-8), for example "3.ライフサワー".
std::string PlaceText(int frame, std::string_view name);

} // namespace gallopa::race
