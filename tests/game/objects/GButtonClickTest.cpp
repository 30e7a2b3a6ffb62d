#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/online/IGFlurryAPI.h"
#include "game/shell/GButton.h"
#include "game/shell/GButtonHendler.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

namespace
{
std::vector<std::string> gClickEvents;

struct RecordingAnalytics : IGFlurryAPI
{
    void LogEvent(const IGString& event) override { gClickEvents.push_back(std::string("event ") + event.CStr()); }
    // Forwards to the simple overload, so an event is recorded alike with or without parameters.
    void LogEvent(const IGString& event, IGVector<IGString>&, IGVector<IGString>&) override { LogEvent(event); }
};

struct RecordingHandler : GButtonHendler
{
    void OnClick() override { gClickEvents.push_back("handler"); }
};
} // namespace

TEST(GButtonClick, LogsTheLayoutEventThenRunsTheHandler)
{
    // The list is global to the file, so it has to be emptied before each sequence that is
    // compared.
    gClickEvents.clear();
    GWindow window;
    window.mAnalytics = new RecordingAnalytics();
    window.mLargeLayout = true;
    GGameScene scene;
    scene.mOwnerWindow = &window;
    GButton* withHandler = new GButton();
    GButton* without = new GButton();
    FWSceneObject::AddChild(&scene, withHandler);
    FWSceneObject::AddChild(&scene, without);
    withHandler->SetHandler(new RecordingHandler());

    withHandler->Click();
    without->Click(); // no handler: still the event
    window.mLargeLayout = false;
    without->Click();
    EXPECT_EQ(gClickEvents, (std::vector<std::string>{"event iPad_ButtonTouch", "handler", "event iPad_ButtonTouch",
                                                      "event iPod_ButtonTouch"}));

    // Outside a game scene there is no window to report to; the handler still runs.
    gClickEvents.clear();
    GButton loose;
    loose.SetHandler(new RecordingHandler());
    loose.Click();
    EXPECT_EQ(gClickEvents, std::vector<std::string>{"handler"});
}
