// A store that lives only as long as the process: for unit tests of game logic and
// for runs that must not touch the disk. Same answers as the SQLite store.
#pragma once

#include "platform/store/PrefTable.h"
#include "platform/store/PreferenceStore.h"

#include <mutex>

namespace zd {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    int getInt(std::string_view key, int def = 0) const override;
    float getFloat(std::string_view key, float def = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view def = {}) const override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;

private:
    mutable std::mutex _mutex;
    PrefTable _table;
};

} // namespace zd
