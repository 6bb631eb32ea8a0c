// A graphics quality preset: applying it selects one of the engine's quality
// levels. The game data asset holds the three presets, Low to High.
#pragma once

namespace ZantorGames {

class IQualityFactory {
public:
    virtual ~IQualityFactory() = default;
    virtual void setQuality() = 0;
};

/// Level 1.
class LowQuality final : public IQualityFactory {
public:
    void setQuality() override;
};

/// Level 2.
class MediumQuality final : public IQualityFactory {
public:
    void setQuality() override;
};

/// Level 3.
class HighQuality final : public IQualityFactory {
public:
    void setQuality() override;
};

} // namespace ZantorGames
