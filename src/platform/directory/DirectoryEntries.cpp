/*
 * Turns server and room entries into JSON text and back. Writers and readers share the field
 * names, and the readers demand each field they look up, so a field added to one side has to be
 * added to the other. JSON failures come back as an Error that names the kind of entry.
 */
#include "platform/directory/DirectoryEntries.h"

#include <nlohmann/json.hpp>

namespace zd::directory {

using nlohmann::json;

std::string toText(const ServerEntry& e) {
    return json{{"id", e.id}, {"address", e.address}, {"region", e.region}, {"capacity", e.capacity}, {"load", e.load}}
        .dump();
}

// The owning server's id is not in the text; roomFromText takes it from its caller instead.
std::string toText(const RoomEntry& e) {
    return json{{"key", e.key},         {"name", e.name}, {"lobby", e.lobby},     {"players", e.players},
                {"max", e.maxPlayers}, {"open", e.open}, {"visible", e.visible}, {"order", e.order}}
        .dump();
}

Result<ServerEntry> serverFromText(std::string_view text) {
    try {
        // Malformed text throws here, a missing field in at() and a wrong type in get(). These
        // exceptions all derive from json::exception, so one handler covers them.
        json j = json::parse(text);
        ServerEntry e;
        e.id = j.at("id").get<std::string>();
        e.address = j.at("address").get<std::string>();
        e.region = j.at("region").get<std::string>();
        e.capacity = j.at("capacity").get<std::int32_t>();
        e.load = j.at("load").get<std::int32_t>();
        return e;
    } catch (const json::exception& ex) {
        return Error{std::string("server entry: ") + ex.what()};
    }
}

Result<RoomEntry> roomFromText(std::string_view text, const std::string& server) {
    try {
        json j = json::parse(text);
        RoomEntry e;
        e.server = server;
        e.key = j.at("key").get<std::string>();
        e.name = j.at("name").get<std::string>();
        e.lobby = j.at("lobby").get<std::string>();
        e.players = j.at("players").get<std::int32_t>();
        e.maxPlayers = j.at("max").get<std::int32_t>();
        e.open = j.at("open").get<bool>();
        e.visible = j.at("visible").get<bool>();
        e.order = j.at("order").get<std::uint64_t>();
        return e;
    } catch (const json::exception& ex) {
        return Error{std::string("room entry: ") + ex.what()};
    }
}

} // namespace zd::directory
