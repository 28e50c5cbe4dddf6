#pragma once

#include <memory>
#include <string>
#include <vector>

#include "morphmixer/morph_table.h"
#include "support/parameter.h"
#include "support/subscription.h"

namespace satchel::morphmixer {

struct MixerPanel;

/// Holds the channels of morphs whose names have no separator.
inline constexpr const char* kDefaultChannelGroup = "MorphGroup";

/// Which morphs have sliders: those of the current group, all, or the active ones.
enum class ViewMode { Normal, AllAsOne, ActiveOnly };

/// What a copy takes over of the panel.
struct PanelSettings {
    std::int32_t PanelX = 0;
    std::int32_t PanelY = 0;
    std::int32_t PanelWidth = 620;
    std::int32_t PanelHeight = 317;
    float SliderLow = -100;  ///< In percent.
    float SliderHigh = 100;
};

/// A morph that moves points at present.
struct Contribution {
    MarrowVertexMap* map;
    double weight;
};

/// A time that no frame has.
inline constexpr double kNever = -10000000000.1;

struct MorphMixerInstance {
    /// The mixer has no morphs until `BuildMorphList`.
    explicit MorphMixerInstance(QZItemID deformed);
    MorphMixerInstance(const MorphMixerInstance&) = delete;
    MorphMixerInstance& operator=(const MorphMixerInstance&) = delete;
    ~MorphMixerInstance();

    std::string ObjectName() const;

    /// Makes a morph of every map that has values in the object's layer, and groups them by their names. Channels
    /// outlast this and are found again by name, so keys survive it.
    void BuildMorphList();

    /// The morph's envelope, which is found or made if it has none. Null when the host refuses.
    Envelope* MakeMorphChannel(MorphEntry& morph);
    /// For old scene data, which names channels and not maps.
    Envelope* FindOrCreateOldChannel(const std::string& groupName, const std::string& channelName);

    /// Must follow every change of a weight or of the order of the morphs.
    void CollectContributions();
    void RefreshActiveFlags();
    /// Asks the host to deform the object again.
    void RequestUpdate();

    QZItemID Object;
    MorphTable table;
    std::vector<Contribution> contributions;  ///< In the order of the morphs.
    std::vector<EnvelopeGroup> CreatedGroups;
    Subscription groupEvents;
    double LastTime = kNever;

    ViewMode view = ViewMode::Normal;
    PanelSettings settings;
    std::unique_ptr<MixerPanel> panel;  ///< Null until it is first opened.

    // What the host was last handed.
    std::string description;
    QZItemID usedItems[2]{};
};

/// All mixers, the oldest first. [main thread]
inline std::vector<MorphMixerInstance*> MorphMixerInstanceList;

/// The latest new time of any mixer, at which the panels write their keys. [main thread]
inline double CurrentMixerTime = 0;

}  // namespace satchel::morphmixer
