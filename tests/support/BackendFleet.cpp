/*
 * Launches several backend processes on one database and data folder and collects the address each
 * announces. All are started before the first is waited for, so their startups overlap. The first
 * failure sets error_ and ends the wait, leaving only the earlier addresses in urls_.
 */
#include "support/BackendFleet.h"

namespace test {

BackendFleet::BackendFleet(const std::string& program, const std::string& database, const std::string& key,
                           int processes, const std::filesystem::path& dataFolder,
                           int connectionsPerAddress) {
    // Inherited values are dropped first, so the caller's environment can't compete with the
    // settings added below.
    auto env = ChildProcess::EnvironmentWithout(
        {"BILLIARDS_SETTING_PASSWORD=", "BILLIARDS_DATA_DIR=", "BILLIARDS_SETTING_BACKENDDATABASE=",
         "BILLIARDS_SETTING_BACKENDCONNECTIONSPERADDRESS="});
    env.push_back("BILLIARDS_SETTING_PASSWORD=" + key);
    env.push_back("BILLIARDS_SETTING_BACKENDCONNECTIONSPERADDRESS=" + std::to_string(connectionsPerAddress));
    for (int i = 0; i < processes; ++i)
        processes_.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{program, "--db", database, "--data-dir", dataFolder.string()}, env));
    const std::string prefix = "billiards-backend: listening on ";
    for (auto& process : processes_) {
        // A process that did not start yields an empty line and so takes the same error path.
        std::string line = process->Started() ? process->ReadLine(60000) : "";
        if (!line.starts_with(prefix)) {
            error_ = "a backend process did not start: '" + line + "'";
            return;
        }
        urls_.push_back(line.substr(prefix.size()));
    }
}

}  // namespace test
