// stage-solver: plays shipped stages headless with the real match and finds a winning shot list for
// each. Stages run in parallel processes; the table it prints lists every stage, whether it was won,
// the shots it took, the candidates simulated and the winning shots, which a test can play again.
//
//   stage-solver [--type T] [--ids A-B] [--stages T:ID,T:ID...] [--jobs N] [--seed S] [--data-dir DIR]
//
// T is a stage type's number or name (10 or Normal). The exit status is 0 when every stage played was
// won, 1 when one was not, 2 for bad arguments. --data-dir plays the saved stage files of a game's data
// folder (what the stage editor wrote) over the shipped ones; --stages may then name an id only a
// saved file holds. The folder is only read.
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ForkedWork.h"
#include "HeadlessGame.h"
#include "StageSolver.h"
#include "engine/core/Log.h"
#include "stages/config/StageLoader.h"

namespace {

using solver::StageReport;

struct StageRef {
    StageType type;
    int id;
};

struct Arguments {
    std::vector<StageType> types;
    std::optional<std::pair<int, int>> ids;
    std::vector<StageRef> stages;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int seed = 1;
    std::string dataDir;
};

constexpr StageType kShippedTypes[] = {StageType::Normal,
                                       StageType::Special,
                                       StageType::Hero,
                                       StageType::Ring,
                                       StageType::Constellation,
                                       StageType::AI,
                                       StageType::NormalThreeStar,
                                       StageType::RewardStage};

std::optional<StageType> ParseType(const std::string& text) {
    for (StageType type : kShippedTypes)
        if (text == StageTypeName(type) || text == std::to_string(static_cast<int>(type))) return type;
    return std::nullopt;
}

std::optional<int> ParseNumber(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 1000000) return std::nullopt;
    return static_cast<int>(value);
}

bool Parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--type") {
            auto type = ParseType(value);
            if (!type) return false;
            args.types.push_back(*type);
        } else if (arg == "--ids") {
            const size_t dash = value.find('-');
            auto first = ParseNumber(value.substr(0, dash));
            auto last = dash == std::string::npos ? first : ParseNumber(value.substr(dash + 1));
            if (!first || !last || *last < *first) return false;
            args.ids = {*first, *last};
        } else if (arg == "--stages") {
            for (size_t start = 0; start <= value.size();) {
                size_t comma = value.find(',', start);
                if (comma == std::string::npos) comma = value.size();
                const std::string item = value.substr(start, comma - start);
                const size_t colon = item.find(':');
                auto type = colon == std::string::npos ? std::nullopt : ParseType(item.substr(0, colon));
                auto id = colon == std::string::npos ? std::nullopt : ParseNumber(item.substr(colon + 1));
                if (!type || !id) return false;
                args.stages.push_back({*type, *id});
                start = comma + 1;
            }
        } else if (arg == "--jobs") {
            auto jobs = ParseNumber(value);
            if (!jobs || *jobs < 1) return false;
            args.jobs = *jobs;
        } else if (arg == "--data-dir") {
            if (value.empty() || !std::filesystem::is_directory(value)) return false;
            args.dataDir = value;
        } else if (arg == "--seed") {
            auto seed = ParseNumber(value);
            if (!seed) return false;
            args.seed = *seed;
        } else {
            return false;
        }
    }
    return true;
}

// The shipped stages the arguments name, in type and id order.
std::vector<StageRef> ShippedStages(const Arguments& args) {
    if (!args.stages.empty()) return args.stages;
    std::vector<StageRef> stages;
    for (StageType type : kShippedTypes) {
        if (!args.types.empty() && std::find(args.types.begin(), args.types.end(), type) == args.types.end())
            continue;
        StageLoader loader;
        const auto list = loader.LoadStagesFromJson(type);
        if (!list) continue;
        for (const auto& stage : *list) {
            if (!stage ||
                (args.ids && (stage->StageID < args.ids->first || stage->StageID > args.ids->second)))
                continue;
            stages.push_back({type, stage->StageID});
        }
    }
    return stages;
}

// One line per stage: type, id, the verdict, shots, candidates, seconds and the winning shots.
std::string ReportLine(const StageReport& report) {
    std::string line = std::string(StageTypeName(report.type)) + " " + std::to_string(report.stageID) + " ";
    if (!report.skipped.empty()) return line + "skipped: " + report.skipped;
    char figures[160];
    std::snprintf(figures, sizeof figures, "%s shots %zu candidates %ld seconds %.1f%s",
                  report.won ? "won" : "NOT WON", report.shots.size(), report.simulated, report.seconds,
                  report.mismatches ? " (a played shot differed from its simulation)" : "");
    line += figures;
    for (const solver::SolverShot& shot : report.shots)
        line += "\n    " + solver::ShotText(shot);
    return line;
}

struct Worker {
    solver::ForkedWork forked;
    size_t index;
};

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: stage-solver [--type T] [--ids A-B] [--stages T:ID,...] [--jobs N] [--seed S] "
                     "[--data-dir DIR]\n");
        return 2;
    }
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    if (!args.dataDir.empty())
        solver::HeadlessGame::savedStagesFrom = std::filesystem::absolute(args.dataDir);
    const std::vector<StageRef> stages = ShippedStages(args);
    if (stages.empty()) {
        std::fprintf(stderr, "stage-solver: no shipped stage matches\n");
        return 2;
    }
    solver::SolverOptions options;
    options.seed = args.seed;
    // Every search may play as many copies side by side as there are jobs; the pool keeps the copies
    // of all the searches running at once to that number, so that the cores a finished stage leaves
    // go to the stages still searching.
    const solver::CorePool cores(args.jobs);
    options.parallel = args.jobs;
    options.cores = &cores;
    const int concurrent = std::min(args.jobs, static_cast<int>(stages.size()));

    std::vector<std::string> lines(stages.size());
    std::vector<bool> won(stages.size(), false);
    std::vector<Worker> running;
    size_t next = 0;
    auto collect = [&](const Worker& worker) {
        const std::string text = solver::FinishForked(worker.forked);
        const StageRef& stage = stages[worker.index];
        won[worker.index] = text.rfind("1 ", 0) == 0;
        lines[worker.index] = text.size() > 2 ? text.substr(2)
                                              : std::string(StageTypeName(stage.type)) + " " +
                                                    std::to_string(stage.id) + " the solver's process died";
        std::fprintf(stderr, "%s\n", lines[worker.index].substr(0, lines[worker.index].find('\n')).c_str());
    };
    while (next < stages.size() || !running.empty()) {
        while (next < stages.size() && static_cast<int>(running.size()) < concurrent) {
            const StageRef stage = stages[next];
            running.push_back({solver::StartForked([&options, stage] {
                                   // The stage's own log lines would drown the table; its verdict says
                                   // what went wrong.
                                   engine::Log::SetStderrEnabled(false);
                                   const StageReport report =
                                       solver::SolveStage(stage.type, stage.id, options);
                                   return std::string(report.won ? "1 " : "0 ") + ReportLine(report);
                               }),
                               next++});
        }
        // Whichever stage reports first (a copy writes its text only when it is done).
        std::vector<pollfd> fds;
        for (const Worker& worker : running)
            fds.push_back({worker.forked.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        const auto ready =
            std::find_if(fds.begin(), fds.end(), [](const pollfd& fd) { return fd.revents != 0; });
        const size_t done = ready == fds.end() ? 0 : static_cast<size_t>(ready - fds.begin());
        collect(running[done]);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(done));
    }

    int wins = 0;
    std::printf("stage-solver: %zu stages, seed %d\n", stages.size(), args.seed);
    for (size_t i = 0; i < stages.size(); ++i) {
        std::printf("%s\n", lines[i].c_str());
        wins += won[i] ? 1 : 0;
    }
    const size_t skipped =
        static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find(" skipped: ") != std::string::npos;
        }));
    std::printf("won %d of %zu (%zu skipped)\n", wins, stages.size() - skipped, skipped);
    return wins == static_cast<int>(stages.size() - skipped) ? 0 : 1;
}
