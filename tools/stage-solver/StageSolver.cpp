#include "StageSolver.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <sstream>

#include "ForkedWork.h"
#include "HeadlessGame.h"
#include "ShotPlay.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "match/GameCtl.h"

namespace solver {

namespace {

// The threads of this process: a fork copies only the calling one.
int ThreadCount() {
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

std::string ReportText(const StageReport& report) {
    std::ostringstream out;
    out << report.won << ' ' << report.simulated << ' ' << report.mismatches << ' ' << report.shots.size()
        << '\n';
    out << report.skipped << '\n';
    for (const SolverShot& shot : report.shots)
        out << ShotText(shot) << '\n';
    return out.str();
}

bool ReadReport(const std::string& text, StageReport& report) {
    std::istringstream in(text);
    size_t shots = 0;
    if (!(in >> report.won >> report.simulated >> report.mismatches >> shots)) return false;
    in.ignore(1);
    std::getline(in, report.skipped);
    report.shots.clear();
    for (std::string line; report.shots.size() < shots && std::getline(in, line);) {
        SolverShot shot;
        if (!ParseShot(line, shot)) return false;
        report.shots.push_back(shot);
    }
    return report.shots.size() == shots;
}

}  // namespace

std::optional<std::string> OutOfReach(StageType type) {
    if (type == StageType::AI) return "the AI opponent's turns are not the solver's to choose";
    return std::nullopt;
}

std::optional<std::pair<SolverShot, ShotOutcome>> BestCandidate(const MatchAccess& match,
                                                                const std::vector<SolverShot>& candidates,
                                                                int parallel, long& simulated,
                                                                std::vector<ShotOutcome>* each,
                                                                const CorePool* cores) {
    std::optional<std::pair<SolverShot, ShotOutcome>> best;
    // Found once here rather than searched for again in every copy.
    GameCtl* game = match.game();
    PowerSlotCtl* slider = match.slider();
    if (!game || !slider) return best;
    // What each copy's first aim cast would bring the physics world up to date with, done once here:
    // the copies and the shot then played on this match all start from it.
    engine::Physics::SyncTransforms();
    GatherMemoryIntoHugePages();
    // Up to a batch of copies play at a time, judged in candidate order; a new copy starts as soon as
    // any copy has ended (its outcome is kept until those before it are judged), so that no core waits
    // for a slower copy. A win ends the search once its batch has been judged whole: copies of the
    // next batch already started are left to end unjudged.
    const size_t batch = static_cast<size_t>(std::max(1, parallel));
    struct Copy {
        size_t candidate;
        ForkedWork work;
        bool tookCore;
        bool ended = false;
        std::string text;
    };
    std::deque<Copy> started;  // not judged yet, in candidate order
    size_t playing = 0;
    int held = 0;
    bool won = false;
    auto end = [&](Copy& copy) {
        copy.text = FinishForked(copy.work);
        copy.ended = true;
        --playing;
        if (copy.tookCore) {
            cores->Give();
            --held;
        }
    };
    auto judgeEnded = [&] {
        while (!won && !started.empty() && started.front().ended) {
            const Copy copy = std::move(started.front());
            started.pop_front();
            ++simulated;
            if (copy.text.size() != sizeof(ShotOutcome)) {
                if (each) each->emplace_back();
            } else {
                ShotOutcome outcome;
                std::memcpy(&outcome, copy.text.data(), sizeof outcome);
                if (each) each->push_back(outcome);
                if (!best || Better(outcome, best->second))
                    best = std::pair{candidates[copy.candidate], outcome};
            }
            const bool batchEnd =
                (copy.candidate + 1) % batch == 0 || copy.candidate + 1 == candidates.size();
            won = batchEnd && best && best->second.won;
        }
    };
    // Waits for whichever playing copy ends first, then judges what can be judged.
    auto awaitOne = [&] {
        std::vector<ForkedWork> works;
        std::vector<Copy*> of;
        for (Copy& copy : started)
            if (!copy.ended) {
                works.push_back(copy.work);
                of.push_back(&copy);
            }
        if (!works.empty()) end(*of[AwaitAny(works)]);
        judgeEnded();
    };
    for (size_t i = 0; i < candidates.size() && !won; ++i) {
        while (!won && playing >= batch)
            awaitOne();
        // A search holding cores never waits for another: it waits for one of its own copies instead.
        bool took = false;
        while (!won && cores) {
            if (held == 0 ? cores->Take() : cores->TryTake()) {
                took = true;
                ++held;
                break;
            }
            if (held == 0) break;
            awaitOne();
        }
        if (won) {
            if (took) {
                cores->Give();
                --held;
            }
            break;
        }
        started.push_back({i,
                           StartForked([&match, game, slider, &shot = candidates[i]] {
                               const ShotOutcome outcome = PlayShot(*game, *slider, shot, match.frame);
                               return std::string(reinterpret_cast<const char*>(&outcome), sizeof outcome);
                           }),
                           took,
                           false,
                           {}});
        ++playing;
    }
    while (!won && !started.empty())
        awaitOne();
    for (Copy& copy : started)
        if (!copy.ended) end(copy);
    return best;
}

StageReport SolveStarted(const MatchAccess& match, const SolverOptions& options) {
    StageReport report;
    GameCtl* game = match.game();
    if (!game || !game->Stage || !match.slider()) {
        report.skipped = "no match to play";
        return report;
    }
    report.type = game->Stage->Type;
    report.stageID = game->Stage->StageID;
    if (const int threads = ThreadCount(); threads > 1)
        engine::Log::Warningf("The solver copies a process of {} threads: only this one goes on in a copy",
                              threads);
    for (int shot = 0; shot < options.maxShots; ++shot) {
        const int parallel = std::max(1, options.parallel);
        auto best = BestCandidate(match, Candidates(*game, options.candidates), parallel, report.simulated,
                                  nullptr, options.cores);
        if (!best || (!best->second.won && (best->second.pots == 0 || best->second.leave == 0))) {
            const auto wider = BestCandidate(match, Candidates(*game, options.widened), parallel,
                                             report.simulated, nullptr, options.cores);
            if (wider && (!best || Better(wider->second, best->second))) best = wider;
        }
        // A stage counting hits wants the cue ball's end as well: every open pot at finer powers and spins.
        if (CountsProgress(*game) &&
            (!best || (!best->second.won && best->second.progress <= Progress(*game)))) {
            const auto placed = BestCandidate(match, PositionCandidates(*game), parallel, report.simulated,
                                              nullptr, options.cores);
            if (placed && (!best || Better(placed->second, best->second))) best = placed;
        }
        if (!best) break;
        const ShotOutcome played = PlayShot(*game, *match.slider(), best->first, match.frame);
        report.shots.push_back(best->first);
        if (played.tableHash != best->second.tableHash || played.won != best->second.won) ++report.mismatches;
        if (played.won) {
            report.won = true;
            break;
        }
        if (played.lost) break;
    }
    return report;
}

StageReport SolveInChild(const MatchAccess& match, const SolverOptions& options) {
    const ForkedWork child = StartForked([&] { return ReportText(SolveStarted(match, options)); });
    StageReport report;
    if (!ReadReport(FinishForked(child), report)) report.skipped = "the search died";
    if (GameCtl* game = match.game(); game && game->Stage) {
        report.type = game->Stage->Type;
        report.stageID = game->Stage->StageID;
    }
    return report;
}

StageReport SolveStage(StageType type, int stageID, const SolverOptions& options) {
    const auto begin = std::chrono::steady_clock::now();
    StageReport report;
    if (auto why = OutOfReach(type)) {
        report.skipped = *why;
    } else {
        // A lost attempt is dropped: the stage is tried again from its start with every candidate of
        // the wide set at every shot. Each attempt runs in a process of its own, on a fresh game.
        SolverOptions wide = options;
        wide.candidates = options.widened;
        long simulated = 0;
        for (const SolverOptions* attempt : {&options, static_cast<const SolverOptions*>(&wide)}) {
            const ForkedWork child = StartForked([&] {
                HeadlessGame headless;
                if (!headless.StartStage(type, stageID, attempt->seed)) {
                    StageReport refused;
                    refused.skipped = "the stage did not start";
                    return ReportText(refused);
                }
                return ReportText(SolveStarted({[&] { return headless.Game(); },
                                                [&] { return headless.Slider(); }, [&] { headless.Frame(); }},
                                               *attempt));
            });
            if (!ReadReport(FinishForked(child), report)) report.skipped = "the search died";
            simulated += report.simulated;
            if (report.won || !report.skipped.empty()) break;
        }
        report.simulated = simulated;
    }
    report.type = type;
    report.stageID = stageID;
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return report;
}

}  // namespace solver
