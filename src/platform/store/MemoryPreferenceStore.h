// A store that lives only as long as the process: for unit tests of game logic and
// for runs that must not touch the disk. Same answers as the SQLite store.
#pragma once

#include "platform/store/TablePreferenceStore.h"

namespace zd {

class MemoryPreferenceStore final : public TablePreferenceStore {
public:
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
};

} // namespace zd
