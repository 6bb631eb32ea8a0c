// The game's persistent key-value store: integers, floats and strings by key.
// Everything the player owns or sets lives here; every property of the profile and
// of the cars reads and writes it directly, so each call must be cheap and final.
#pragma once

#include <string>
#include <string_view>

namespace zd {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    /// The stored int, or `def` when the key is missing or holds another type.
    virtual int getInt(std::string_view key, int def = 0) const = 0;
    /// The stored float, or `def` when the key is missing or holds another type.
    virtual float getFloat(std::string_view key, float def = 0.0f) const = 0;
    /// The stored string, or `def` when the key is missing or holds another type.
    virtual std::string getString(std::string_view key, std::string_view def = {}) const = 0;

    /// Each set replaces the key's value and type, and is saved before it returns.
    virtual void setInt(std::string_view key, int value) = 0;
    /// NaN cannot be saved: the call logs a warning and leaves the key as it was.
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;

    /// False while some values could not be written to disk (a full disk, a read-only
    /// file): the store keeps them in memory, answers reads with them and retries.
    virtual bool allSaved() const { return true; }
    /// Tries again to write what could not be written; true when all of it is on disk now.
    virtual bool retrySaving() { return true; }

    /// Booleans are ints: 0 is false, anything else true; true is written as 1.
    bool getBool(std::string_view key, bool def = false) const { return getInt(key, def ? 1 : 0) != 0; }
    void setBool(std::string_view key, bool value) { setInt(key, value ? 1 : 0); }
};

} // namespace zd
