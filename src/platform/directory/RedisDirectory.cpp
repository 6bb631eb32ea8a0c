/*
 * Runs the directory's calls as pipelined Redis commands over one connection, opened when first
 * needed. Commands are queued with append() and their replies read with next() in the same order,
 * one reply for each command. On any failed reply the connection is dropped, because unread
 * replies would otherwise be taken for answers to the next call. Public methods hold the mutex
 * throughout; ensure(), run() and drop() rely on that and do not lock.
 */
#include "platform/directory/RedisDirectory.h"

#include "platform/directory/DirectoryEntries.h"

#include <hiredis/hiredis.h>

#include <fmt/format.h>

#include <memory>
#include <sys/time.h>

namespace zd::directory {
namespace {

constexpr int kConnectTimeoutMs = 200;
constexpr int kCommandTimeoutMs = 500;

// timeval takes seconds and microseconds: 200 ms becomes {0, 200000}, and 1500 ms would become {1,
// 500000}.
timeval ms(int n) { return timeval{n / 1000, (n % 1000) * 1000}; }

struct ReplyDeleter {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

// Only queues the command; nothing needs to reach Redis before a reply is asked for. The lengths
// are passed along, so an argument may hold spaces or zero bytes. The pointers refer into args,
// which is enough because hiredis formats the command into its own buffer before returning.
void append(redisContext* ctx, const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    for (const auto& a : args) {
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    redisAppendCommandArgv(ctx, static_cast<int>(argv.size()), argv.data(), lens.data());
}

// Sends whatever is still queued, then waits for the oldest outstanding reply. A broken connection
// and an error reply from Redis both come back as an Error, so callers only see usable replies.
Result<Reply> next(redisContext* ctx) {
    void* raw = nullptr;
    if (redisGetReply(ctx, &raw) != REDIS_OK || !raw)
        return Error{fmt::format("redis: {}", ctx->errstr[0] ? ctx->errstr : "no reply")};
    Reply r(static_cast<redisReply*>(raw));
    if (r->type == REDIS_REPLY_ERROR) return Error{fmt::format("redis: {}", std::string(r->str, r->len))};
    return r;
}

// A null reply or one without a string, such as nil, gives an empty string.
std::string text(const redisReply* r) { return r && r->str ? std::string(r->str, r->len) : std::string(); }

} // namespace

RedisDirectory::RedisDirectory(RedisAddress address, std::string prefix)
    : _address(std::move(address)), _prefix(std::move(prefix)) {}

RedisDirectory::~RedisDirectory() { drop(); }

// Clearing _ctx is what makes the next ensure() connect again.
void RedisDirectory::drop() {
    if (_ctx) redisFree(_ctx);
    _ctx = nullptr;
}

Result<void> RedisDirectory::ensure() {
    if (_ctx) return {};
    redisContext* c = _address.socketPath.empty()
                          ? redisConnectWithTimeout(_address.host.c_str(), _address.port, ms(kConnectTimeoutMs))
                          : redisConnectUnixWithTimeout(_address.socketPath.c_str(), ms(kConnectTimeoutMs));
    if (!c) return Error{"redis: out of memory"};
    // hiredis reports a failed connection through a context that still has to be freed, and the
    // message lives inside it, so the text is copied out first.
    if (c->err) {
        std::string why = fmt::format("redis at {}: {}", _address.text(), c->errstr);
        redisFree(c);
        return Error{why};
    }
    // The connect timeout covers connecting only. This one bounds later reads and writes, during
    // which the mutex is held and other callers wait.
    redisSetTimeout(c, ms(kCommandTimeoutMs));
    _ctx = c;
    ++_connects;
    return {};
}

Result<void> RedisDirectory::run(std::initializer_list<std::vector<std::string>> commands) {
    if (auto up = ensure(); !up) return up;
    for (const auto& c : commands) append(_ctx, c);
    _commands += commands.size();
    // The values of the replies are not needed, but each one must be read to keep the connection
    // in step.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        auto r = next(_ctx);
        if (!r) {
            // The connection is in an unknown state: start over on the next call.
            drop();
            return Error{r.error()};
        }
    }
    return {};
}

Result<bool> RedisDirectory::putServer(const ServerEntry& server, std::uint32_t ttlMs) {
    std::lock_guard lock(_mutex);
    if (auto up = ensure(); !up) return Error{up.error()};
    std::string ttl = std::to_string(ttlMs);
    append(_ctx, {"SADD", _prefix + "servers", server.id});
    append(_ctx, {"SET", _prefix + "server:" + server.id, toText(server), "PX", ttl});
    // Renews the rooms together with their server. If the server has no rooms table, Redis changes
    // nothing and answers 0, which is not an error.
    append(_ctx, {"PEXPIRE", _prefix + "rooms:" + server.id, ttl});
    _commands += 3;
    bool added = false;
    for (int i = 0; i < 3; ++i) {
        auto r = next(_ctx);
        if (!r) {
            drop();
            return Error{r.error()};
        }
        // SADD answers 1 when the id was not in the set: the directory had forgotten the server.
        if (i == 0) added = r.value()->type == REDIS_REPLY_INTEGER && r.value()->integer == 1;
    }
    return added;
}

Result<void> RedisDirectory::removeServer(const std::string& serverId) {
    std::lock_guard lock(_mutex);
    return run({{"SREM", _prefix + "servers", serverId},
                {"DEL", _prefix + "server:" + serverId, _prefix + "rooms:" + serverId}});
}

Result<void> RedisDirectory::putRoom(const RoomEntry& room, std::uint32_t ttlMs) {
    std::lock_guard lock(_mutex);
    // The expiry again: a room written first makes the table, which must not outlive its server.
    return run({{"HSET", _prefix + "rooms:" + room.server, room.key, toText(room)},
                {"PEXPIRE", _prefix + "rooms:" + room.server, std::to_string(ttlMs)}});
}

Result<void> RedisDirectory::removeRoom(const std::string& serverId, const std::string& roomKey) {
    std::lock_guard lock(_mutex);
    return run({{"HDEL", _prefix + "rooms:" + serverId, roomKey}});
}

// Takes up to three round trips: the ids, then the entry and rooms of each id in one batch, then
// the removal of stale ids. The steps are not one transaction, so a server may change between
// them.
Result<Snapshot> RedisDirectory::snapshot() {
    std::lock_guard lock(_mutex);
    if (auto up = ensure(); !up) return Error{up.error()};
    auto fail = [&](const std::string& why) -> Result<Snapshot> {
        drop();
        return Error{why};
    };
    append(_ctx, {"SMEMBERS", _prefix + "servers"});
    ++_commands;
    auto members = next(_ctx);
    if (!members) return fail(members.error());
    std::vector<std::string> ids;
    if (members.value()->type == REDIS_REPLY_ARRAY)
        for (std::size_t i = 0; i < members.value()->elements; ++i) ids.push_back(text(members.value()->element[i]));
    for (const auto& id : ids) {
        append(_ctx, {"GET", _prefix + "server:" + id});
        append(_ctx, {"HGETALL", _prefix + "rooms:" + id});
    }
    // Two commands for each id: three servers add 6.
    _commands += 2 * ids.size();
    Snapshot snap;
    std::vector<std::string> stale;
    for (const auto& id : ids) {
        auto entry = next(_ctx);
        if (!entry) return fail(entry.error());
        // Both replies are read before either is judged. Skipping to the next id in between would
        // pair its entry with this server's rooms.
        auto rooms = next(_ctx);
        if (!rooms) return fail(rooms.error());
        // GET answers nil once the key has expired, while the id stays in the set because set
        // members have no expiry of their own.
        if (entry.value()->type != REDIS_REPLY_STRING) {
            stale.push_back(id);
            continue;
        }
        auto server = serverFromText(text(entry.value().get()));
        if (!server) continue; // written by something else under our prefix: not a server to send players to
        snap.servers.push_back(*server);
        const redisReply* r = rooms.value().get();
        if (r->type != REDIS_REPLY_ARRAY) continue;
        // HGETALL answers a flat list of field, value, field, value, so four elements are two
        // rooms with their texts at 1 and 3. A room that does not parse is left out without
        // failing the snapshot.
        for (std::size_t i = 0; i + 1 < r->elements; i += 2)
            if (auto room = roomFromText(text(r->element[i + 1]), id)) snap.rooms.push_back(*room);
    }
    // Servers whose entry expired: they died without saying goodbye.
    for (const auto& id : stale) append(_ctx, {"SREM", _prefix + "servers", id});
    _commands += stale.size();
    for (std::size_t i = 0; i < stale.size(); ++i)
        if (auto r = next(_ctx); !r) return fail(r.error());
    return snap;
}

std::uint64_t RedisDirectory::commands() const {
    std::lock_guard lock(_mutex);
    return _commands;
}

std::uint64_t RedisDirectory::connects() const {
    std::lock_guard lock(_mutex);
    return _connects;
}

} // namespace zd::directory
