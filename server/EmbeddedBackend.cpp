/*
 * Runs the backend server inside the game process and tells the client code where to find it.
 * Running holds the one server, which is stored only after it was created and is listening. Stop
 * undoes this in turn: server first, then the published address.
 */
#include "server/EmbeddedBackend.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/res/Settings.h"
#include "engine/storage/DataFolder.h"
#include "protocol/BackendAddress.h"
#include "protocol/BackendKey.h"
#include "server/BackendServer.h"

namespace {

std::unique_ptr<backend::BackendServer>& Running() {
    static std::unique_ptr<backend::BackendServer> server;
    return server;
}

}  // namespace

bool EmbeddedBackend::StartIfConfigured() {
    // True here means there is nothing to do, not that a server is running: another address may be
    // configured.
    if (!BackendAddress::IsEmbedded() || IsRunning()) return true;
    auto key = BackendKey::Embedded();
    if (!key) {
        engine::Log::Error("Embedded backend: no signing key; not started");
        return false;
    }
    std::string database = engine::DataFolder::FullPath(DatabaseFileName).string();
    try {
        auto server = std::make_unique<backend::BackendServer>(database, *key);
        if (!server->Start()) {
            engine::Log::Error("Embedded backend: cannot listen on loopback; not started");
            return false;
        }
        engine::Log::Infof("Embedded backend: listening on {} with database {}", server->BaseUrl(), database);
        // Published only after Start, when the server listens and its address is known.
        BackendAddress::PublishEmbedded(server->BaseUrl());
        Running() = std::move(server);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Errorf("Embedded backend: cannot open {}: {}", database, e.what());
        return false;
    }
}

void EmbeddedBackend::Stop() {
    if (!Running()) return;
    Running()->Stop();
    Running().reset();
    // Withdraws the address, so that the client is not left with that of a stopped server.
    BackendAddress::PublishEmbedded({});
    engine::Log::Info("Embedded backend: stopped");
}

bool EmbeddedBackend::IsRunning() {
    return Running() && Running()->IsRunning();
}

std::string EmbeddedBackend::BaseUrl() {
    return IsRunning() ? Running()->BaseUrl() : std::string();
}
