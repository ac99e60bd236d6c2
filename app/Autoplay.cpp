/*
 * Steps the game frame by frame and plays it through its own buttons, judging progress by which
 * views are shown. Run goes through the menus once, then loops over PlayMission, whose closing
 * Next leads on to the following mission. A step presses a button and then runs frames in WaitFor
 * until the expected view stands; a false from either ends the run with 1. With a record set,
 * taps, presses and kills are noted just before they are made.
 */
#include "app/Autoplay.h"

#include "app/ButtonPress.h"
#include "app/PlayerShot.h"
#include "app/SessionRecord.h"
#include "platform/kit/EnemyDamage.h"
#include "screens/View.h"
#include "state/GameController.h"

namespace {
constexpr double kScreenTimeout = 30.0;   // game seconds for a screen to appear
constexpr double kMissionTimeout = 120.0; // for a mission to end
constexpr const char* kMissionScene = "GamePlay";
} // namespace

Autoplay::Autoplay(engine::Engine& engine, HeadlessLoop& loop, std::ostream& out)
    : engine_(engine), loop_(loop), out_(out) {}

// The limit is a count of frames, so it does not depend on the run's speed: 30 seconds at 1/60 are
// about 1800 frames. `done` is asked before each frame and ahead of the quit check, so a condition
// that already holds costs no frame and wins over a quit.
bool Autoplay::WaitFor(const std::function<bool()>& done, double seconds) {
    const long long limit = static_cast<long long>(seconds / HeadlessLoop::kFrameSeconds);
    for (long long i = 0; i < limit; ++i) {
        if (done()) return true;
        if (loop_.QuitRequested()) return false;
        loop_.Frame();
    }
    return done();
}

// Looked up afresh on each call, as a scene change can replace the objects; a missing object
// counts as not shown, so a wait can span a load.
bool Autoplay::ViewShown(const char* object) const {
    engine::SceneObject* found = engine_.FindObject(object);
    if (!found) return false;
    View* view = found->Get<View>();
    return view && view->IsShown();
}

bool Autoplay::Press(const char* handler) {
    // An ad shown over the screen is closed as a player closes it.
    render::HitTest& screen = loop_.Screen();
    screen.Build(engine_, loop_.Canvas());
    if (const auto close = screen.Overlay().CloseButton()) {
        const engine::Vector2 at = close->Centre();
        if (record_)
            record_->Input("tap " + SessionRecord::Number(at.x) + " " +
                           SessionRecord::Number(at.y));
        screen.Tap(engine_, at);
    }
    if (record_) record_->Input(std::string("press ") + handler);
    const ButtonPress press = PressButton(engine_, screen, loop_.Canvas(), handler);
    if (!press.pressed) out_ << "autoplay: cannot press " << handler << ": " << press.found << "\n";
    return press.pressed;
}

int Autoplay::Run(int missions) {
    if (!WaitFor([&] { return ViewShown("Menu"); }, kScreenTimeout)) {
        out_ << "autoplay: the main menu never appeared\n";
        return 1;
    }
    out_ << "screen: main menu\n";
    for (int played = 0; played < missions; ++played) {
        // Only the first mission is reached through the menus; PlayMission has already pressed
        // Next for the later ones.
        if (played == 0) {
            if (!Press("PlayBtn") ||
                !WaitFor([&] { return ViewShown("LevelSelection"); }, kScreenTimeout))
                return 1;
            const int mission = GameController::Instance()->GetGameData().CurrentLevel();
            out_ << "screen: level selection, mission " << mission << "\n";
            if (!Press("LoadNextLevel") ||
                !WaitFor([&] { return ViewShown("WeaponSelection"); }, kScreenTimeout))
                return 1;
            out_ << "screen: weapon selection, weapon "
                 << GameController::Instance()->GetGameData().SelectedWeaponId() << "\n";
            if (!Press("SelectBtn")) return 1;
        }
        // Ends as a success here; PlayMission would wait out its 30 seconds for a scene that is
        // not there and the run would give 1.
        if (!engine_.HasScene(kMissionScene)) {
            out_ << "autoplay: stopped at Select: this build has no " << kMissionScene
                 << " scene yet\n";
            Summary();
            return 0;
        }
        if (!PlayMission()) return 1;
    }
    Summary();
    return 0;
}

bool Autoplay::PlayMission() {
    // After Next the old result stays up until the new mission's scene takes over.
    if (!WaitFor(
            [&] { return engine_.CurrentSceneName() == kMissionScene && !ViewShown("GameOver"); },
            kScreenTimeout)) {
        out_ << "autoplay: the mission never loaded\n";
        return false;
    }
    const int mission = GameController::Instance()->GetGameData().CurrentLevel();
    out_ << "screen: mission " << mission << "\n";
    // Every enemy falls to a killing shot from the player, through the kit's damage path.
    const bool ended = WaitFor(
        [&] {
            if (ViewShown("GameOver")) return true;
            // The living are gathered before the first shot, so the walk over FindAll is done when
            // enemies start to die, and `kill all` is written once for the whole volley.
            std::vector<kit::EnemyDamage*> alive;
            for (kit::EnemyDamage* enemy : engine_.FindAll<kit::EnemyDamage>())
                if (!enemy->IsDead()) alive.push_back(enemy);
            if (!alive.empty() && record_) record_->Input("kill all");
            for (kit::EnemyDamage* enemy : alive)
                KillingShot(engine_, *enemy);
            // Even after the shots the answer is no: the mission has ended only when a later look
            // finds GameOver shown, and enemies that appear meanwhile are shot in their turn.
            return false;
        },
        kMissionTimeout);
    if (!ended) {
        out_ << "autoplay: mission " << mission << " did not end\n";
        return false;
    }
    // The reward lines come a second after the result is shown.
    loop_.Run(1.5);
    out_ << "screen: result of mission " << mission << ", "
         << GameController::Instance()->GetGameData().LevelStatus() << "\n";
    return Press("NextBtn");
}

void Autoplay::Summary() {
    GameController* game = GameController::Instance();
    out_ << "autoplay: coins " << game->GetCurrencyController().Coins() << ", highest mission "
         << game->GetGameData().HighLevel() << "\n";
}
