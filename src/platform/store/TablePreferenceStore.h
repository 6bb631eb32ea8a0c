// The read side shared by both stores: a PrefTable behind a mutex. The memory store
// is only this; the SQLite store keeps it as its write-through cache.
#pragma once

#include "platform/store/PrefTable.h"
#include "platform/store/PreferenceStore.h"

#include <mutex>

namespace zd {

class TablePreferenceStore : public PreferenceStore {
public:
    int getInt(std::string_view key, int def = 0) const final;
    float getFloat(std::string_view key, float def = 0.0f) const final;
    std::string getString(std::string_view key, std::string_view def = {}) const final;
    bool hasKey(std::string_view key) const final;

protected:
    /// False, with a warning, for the floats no store keeps (NaN).
    static bool storable(std::string_view key, float value);

    mutable std::mutex _mutex;
    PrefTable _table;
};

} // namespace zd
