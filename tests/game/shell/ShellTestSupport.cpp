/*
 * Turns calls on test scenes and tasks into lines of text. The scene handlers go through Record,
 * which puts the scene's own id in front, while a task adds its line itself. They share one global
 * list, so the order across several scenes can be checked. Nothing here empties the list, so lines
 * stay until a test clears it.
 */
#include "ShellTestSupport.h"

#include <stdio.h>

std::vector<std::string> gShellEvents;

namespace
{
void Record(const RecordingScene* scene, const char* format, double a = 0, double b = 0, double c = 0, double d = 0)
{
    char line[160];
    // n is the prefix length, so the second call starts on the first one's terminator.
    int n = snprintf(line, sizeof(line), "%s ", scene->mStrId.CStr());
    snprintf(line + n, sizeof(line) - n, format, a, b, c, d);
    gShellEvents.push_back(line);
}
} // namespace

RecordingScene::RecordingScene(const char* name)
{
    mStrId = IGString(name);
}

bool RecordingScene::OnTouchBegan(float x, float y, int)
{
    Record(this, "began %g %g", x, y);
    return false;
}

bool RecordingScene::OnTouchEnded(float x, float y, int)
{
    Record(this, "ended %g %g", x, y);
    return false;
}

void RecordingScene::OnTouchMoved(float x, float y, int)
{
    Record(this, "moved %g %g", x, y);
}

void RecordingScene::OnTap(float x, float y)
{
    Record(this, "tap %g %g", x, y);
}

void RecordingScene::OnDoubleTap(float x, float y)
{
    Record(this, "double %g %g", x, y);
}

void RecordingScene::OnDrag(const IGVec2f& pos, const IGVec2f& prevPos, int)
{
    Record(this, "drag %g %g from %g %g", pos.x, pos.y, prevPos.x, prevPos.y);
}

void RecordingScene::OnDragEnd(IGVector<SPosTime>* samples)
{
    // -1 tells a null list from an empty one, which gives 0.
    Record(this, "dragend %g", samples ? samples->Count() : -1);
}

void RecordingScene::OnRemove()
{
    Record(this, "removed");
}

void RecordingScene::OnFullscreenChanged(bool on)
{
    Record(this, "fullscreen %g", on ? 1 : 0);
}

void RecordingTask::Execute(GWindow*)
{
    gShellEvents.push_back("task " + mLabel);
}
