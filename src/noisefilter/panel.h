#pragma once

#include <string>

#include "support/panel.h"

namespace satchel::noisefilter {

class NoiseFilterService;

/// The settings, and beneath them the service's preview.
class NoisePanel {
public:
    /// Throws when the host refuses the panel or a control.
    explicit NoisePanel(NoiseFilterService& service);
    NoisePanel(const NoisePanel&) = delete;
    NoisePanel& operator=(const NoisePanel&) = delete;

    /// A panel that is open already shows the current settings.
    void Open();
    void Close() { panel_.Close(); }

    void Draw();
    void Place(int width, int height);
    void Closed() { isOpen_ = false; }
    void MouseButton(int state, int x, int y);
    void MouseMove(int x, int y);
    void HandleEvent(const HostControl* control);

    int ChoiceCount() const;
    const char* ChoiceName(int index) const;

private:
    static constexpr int kMinWidth = 350;
    static constexpr int kMinHeight = 450;

    void RefreshControls();
    void EnableTolerances();
    void ReadSetting(const HostControl* control);
    /// Answers whether the panel is to be brought up to date.
    bool Act(const HostControl* control);
    void SendToViewer() const;
    /// Names the capture and the settings that the sent pixels were filtered from and with.
    std::string ViewerTitle() const;

    NoiseFilterService& service_;
    Panel panel_;
    bool isOpen_ = false;
    bool wasOpened_ = false;
    int width_ = kMinWidth;
    int height_ = kMinHeight;

    Control filterSize_;
    Control tolerance_;
    Control geometricTolerance_;
    Control normalTolerance_;
    Control geometrySwitch_;
    Control normalSwitch_;
    Control send_;
    Control blend_;
    Control zoom_;
    Control imageChoice_;
    Control upperDivider_;
    Control lowerDivider_;
};

}  // namespace satchel::noisefilter
